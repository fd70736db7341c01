// The items' GEDCOM forms (see gedcom_items.h). A heading names a standard
// attribute when it holds one of the words of kAttributes; headings are
// compared in upper case, as the tree keeps them.
#include "gedcom/gedcom_items.h"

#include <cctype>
#include <cstring>

namespace {

struct Attribute {
  const char* tag;
  const char* words[4];  // any of them in the heading (nullptr ends the list)
};

// Ordered: the first row whose word the heading holds decides.
constexpr Attribute kAttributes[] = {
    {"CAUS", {"CAUSE OF DEATH", "DEATH CAUSE", nullptr}},
    {"OCCU", {"OCCUPATION", "PROFESSION", "TRADE", nullptr}},
    {"RELI", {"RELIGION", "CHURCH", "FAITH", "DENOMINATION"}},
    {"EDUC", {"EDUCATION", "SCHOOLING", nullptr}},
    {"NATI", {"NATIONALITY", nullptr}},
    {"SSN", {"SOCIAL SECURITY", nullptr}},
    {"CAST", {"CASTE", nullptr}},
    {"DSCR", {"PHYSICAL DESCRIPTION", nullptr}},
    {"PROP", {"PROPERTY", "POSSESSIONS", nullptr}},
    {"NCHI", {"NUMBER OF CHILDREN", nullptr}},
    {"NMR", {"NUMBER OF MARRIAGES", nullptr}},
    {"TITL", {"NOBILITY", nullptr}},
};

std::string upper(const char* text) {
  std::string out;
  for (const char* p = text; *p != '\0'; ++p) out.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(*p))));
  return out;
}

const char* attribute_of(const std::string& heading) {
  for (const Attribute& a : kAttributes) {
    for (const char* word : a.words) {
      if (word != nullptr && heading.find(word) != std::string::npos) return a.tag;
    }
  }
  return nullptr;
}

}  // namespace

void item_forms(const char (*headings)[32], ItemForm forms[5]) {
  bool used[sizeof kAttributes / sizeof kAttributes[0]] = {};
  for (int i = 0; i < 5; ++i) {
    const std::string heading = upper(headings[i]);
    forms[i] = ItemForm{"FACT", heading.empty() ? "ITEM " + std::to_string(i + 1) : headings[i]};
    const char* tag = heading.empty() ? nullptr : attribute_of(heading);
    if (tag == nullptr) continue;
    for (size_t a = 0; a < sizeof kAttributes / sizeof kAttributes[0]; ++a) {
      if (std::strcmp(kAttributes[a].tag, tag) != 0 || used[a]) continue;
      used[a] = true;
      forms[i] = ItemForm{tag, ""};
    }
  }
}
