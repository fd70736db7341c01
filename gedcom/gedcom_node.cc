// Writing a GEDCOM record tree as lines (see gedcom_node.h).
//
// A value goes out in pieces: its text lines (split at "\n") become the
// line itself and CONT lines under it; a text line wider than a line can
// hold is cut into CONC pieces. A piece never ends at a blank before a word
// or starts with the blank after one, since readers drop blanks at the ends
// of a line: the cut falls inside a word, or between two blanks. Under a tag
// that the standard gives no CONT or CONC lines (a place, a name), the
// pieces go into "_CONT" and "_CONC" lines, so that nothing is cut off. A
// cut never falls inside the bytes of one UTF-8 character.
#include "gedcom/gedcom_node.h"

#include <algorithm>

#include "gedcom/gedcom_tags.h"
#include "shared/console/code_page_437.h"
#include "shared/data/number_reader.h"

namespace {

// True at the start of a character (not a UTF-8 continuation byte).
bool starts_character(const std::string& text, size_t at) {
  return at >= text.size() || (static_cast<unsigned char>(text[at]) & 0xC0) != 0x80;
}

// A text line as a GEDCOM value: control characters become blanks, "@"
// doubles (except in a date, whose "@#DJULIAN@" is an escape), and the
// blanks at its end go.
std::string line_text(const std::string& text, bool date) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    const unsigned char u = static_cast<unsigned char>(c);
    if (u < ' ' || u == 0x7F) {
      out.push_back(' ');
    } else if (c == '@' && !date) {
      out.append("@@");
    } else {
      out.push_back(c);
    }
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

// Where to cut `text` (from `from`) so that the piece is at most `width`
// bytes: inside a word, else between two blanks, else at the width; always
// between two characters.
size_t cut_at(const std::string& text, size_t from, size_t width) {
  if (text.size() - from <= width) return text.size();
  const size_t end = from + width;
  for (size_t at = end; at > from + 1; --at) {
    if (starts_character(text, at) && text[at - 1] != ' ' && text[at] != ' ') return at;
  }
  for (size_t at = end; at > from + 1; --at) {
    if (text[at - 1] == ' ' && text[at] == ' ') return at;
  }
  // Single blanks between one-letter words: a blank may lead the next piece.
  for (size_t at = end; at > from + 1; --at) {
    if (starts_character(text, at) && text[at - 1] != ' ') return at;
  }
  size_t at = end;
  while (at > from + 1 && !starts_character(text, at)) --at;
  return at;
}

size_t digits(int level) {
  size_t n = 1;
  while (level >= 10) {
    level /= 10;
    ++n;
  }
  return n;
}

void append_line(std::string& out, int level, const std::string* xref, const std::string& tag,
                 const std::string& value) {
  if (level < 10) {
    out.push_back(static_cast<char>('0' + level));
  } else {
    out.append(std::to_string(level));
  }
  out.push_back(' ');
  if (xref != nullptr && !xref->empty()) {
    out.push_back('@');
    out.append(*xref);
    out.append("@ ");
  }
  out.append(tag);
  if (!value.empty()) {
    out.push_back(' ');
    out.append(value);
  }
  out.push_back('\n');
}

// One text line of a value: on the line itself (`first`) or a CONT line,
// cut into CONC pieces that fit.
void append_text_line(std::string& out, int level, const std::string* xref, const std::string& tag,
                      const std::string& text, bool first, bool standard_cont, bool standard_conc) {
  const std::string cont = standard_cont ? "CONT" : "_CONT";
  const std::string conc = standard_conc ? "CONC" : "_CONC";
  const std::string& own_tag = first ? tag : cont;
  const int own_level = first ? level : level + 1;
  size_t head = digits(own_level) + 1 + own_tag.size() + 1;
  if (first && xref != nullptr && !xref->empty()) head += xref->size() + 3;
  const size_t conc_head = digits(level + 1) + 1 + conc.size() + 1;
  size_t width = std::min<size_t>(GEDCOM_CONC_WIDTH, GEDCOM_LINE_WIDTH > head ? GEDCOM_LINE_WIDTH - head : 1);
  size_t at = 0;
  size_t end = cut_at(text, at, width);
  append_line(out, own_level, first ? xref : nullptr, own_tag, text.substr(at, end - at));
  width = std::min<size_t>(GEDCOM_CONC_WIDTH, GEDCOM_LINE_WIDTH - conc_head);
  while (end < text.size()) {
    at = end;
    end = cut_at(text, at, width);
    append_line(out, level + 1, nullptr, conc, text.substr(at, end - at));
  }
}

// A line without text whose tag asserts nothing alone (not an event, not an
// extension).
bool says_nothing_alone(const GedcomNode& node, const std::string& tag) {
  return node.value.empty() && !is_extension_gedcom_tag(tag) && !is_gedcom_event_tag(tag);
}

// A tag that written_gedcom_tag leaves as it is.
bool written_as_it_is(const std::string& tag) {
  if (is_standard_gedcom_tag(tag)) return true;
  if (!is_extension_gedcom_tag(tag)) return false;
  for (char c : tag) {
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) return false;
  }
  return true;
}

// "I12" as 12 in `letter`'s table; -1 for another identifier.
long numbered(std::string_view xref, char letter) {
  if (xref.size() < 2 || xref.size() > 7 || xref[0] != letter || xref[1] == '0') return -1;
  size_t used = 0;
  const long n = read_number(xref.substr(1), &used);
  // Digits only: no blank, sign or other character before or after them.
  return used == xref.size() - 1 && xref[1] >= '1' && xref[1] <= '9' ? n : -1;
}

// A value that goes out on one line as it is: no line break, no "@", no
// control character, no blank at its end, and short enough.
bool plain_value(const std::string& value, size_t width) {
  if (value.size() > width || (!value.empty() && value.back() == ' ')) return false;
  for (char c : value) {
    const unsigned char u = static_cast<unsigned char>(c);
    if (u < ' ' || u == 0x7F || c == '@') return false;
  }
  return true;
}

}  // namespace

void GedcomXrefs::insert(std::string_view xref) {
  for (auto [letter, table] : {std::pair{'I', &persons_}, std::pair{'F', &families_}}) {
    const long n = numbered(xref, letter);
    if (n < 0) continue;
    if (static_cast<size_t>(n) >= table->size()) table->resize(static_cast<size_t>(n) + 1, false);
    (*table)[static_cast<size_t>(n)] = true;
    return;
  }
  others_.emplace(xref);
}

bool GedcomXrefs::contains(std::string_view xref) const {
  for (auto [letter, table] : {std::pair{'I', &persons_}, std::pair{'F', &families_}}) {
    const long n = numbered(xref, letter);
    if (n >= 0) return static_cast<size_t>(n) < table->size() && (*table)[static_cast<size_t>(n)];
  }
  return others_.count(std::string(xref)) != 0;
}

GedcomNode& GedcomNode::add(std::string child_tag, std::string child_value) {
  children.push_back(GedcomNode{{}, std::move(child_tag), std::move(child_value), {}});
  return children.back();
}

GedcomNode* GedcomNode::last(const std::string& child_tag) {
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    if (it->tag == child_tag) return &*it;
  }
  return nullptr;
}

const GedcomNode* GedcomNode::first(const std::string& child_tag) const {
  for (const GedcomNode& child : children) {
    if (child.tag == child_tag) return &child;
  }
  return nullptr;
}

bool is_gedcom_pointer(const std::string& value) {
  if (value.size() < 3 || value.front() != '@' || value.back() != '@' || value[1] == '#') return false;
  return value.find('@', 1) == value.size() - 1;
}

void write_gedcom_node(std::string& out, const GedcomNode& node, int level, const GedcomXrefs& present) {
  // Most lines need none of the work below: a tag as it stands, a short
  // plain value, no continuation lines kept under them.
  const bool tag_as_is = written_as_it_is(node.tag);
  if (tag_as_is && level > 0 && !node.value.empty() && node.value[0] != '@' && node.tag != "DATE") {
    bool continued = false;
    for (const GedcomNode& child : node.children) continued = continued || child.tag == "CONT" || child.tag == "CONC";
    const size_t head = (level < 10 ? 2 : 3) + node.tag.size() + 1;
    if (!continued && plain_value(node.value, std::min<size_t>(GEDCOM_CONC_WIDTH, GEDCOM_LINE_WIDTH - head))) {
      append_line(out, level, nullptr, node.tag, node.value);
      for (const GedcomNode& child : node.children) write_gedcom_node(out, child, level + 1, present);
      return;
    }
  }
  const std::string tag = tag_as_is ? node.tag : written_gedcom_tag(node.tag);
  // CONT and CONC lines kept under the line go into its value, which is
  // then cut again by this tag's rules.
  bool continued = false;
  for (const GedcomNode& child : node.children) continued = continued || child.tag == "CONT" || child.tag == "CONC";
  if (continued) {
    GedcomNode joined{node.xref, node.tag, node.value, {}};
    for (const GedcomNode& child : node.children) {
      if (child.tag == "CONC") {
        joined.value += child.value;
      } else if (child.tag == "CONT") {
        joined.value += "\n" + child.value;
      } else {
        joined.children.push_back(child);
      }
    }
    write_gedcom_node(out, joined, level, present);
    return;
  }
  if (level > 0 && says_nothing_alone(node, tag)) {
    // A line without text says something only through the lines under it
    // that are written (a record says something by being there).
    std::string under;
    for (const GedcomNode& child : node.children) write_gedcom_node(under, child, level + 1, present);
    if (under.empty()) return;
    append_line(out, level, nullptr, tag, "");
    out += under;
    return;
  }
  const std::string* xref = level == 0 ? &node.xref : nullptr;
  if (is_gedcom_pointer(node.value)) {
    if (!present.contains(std::string_view(node.value).substr(1, node.value.size() - 2))) return;
    append_line(out, level, xref, tag, node.value);
  } else {
    const bool standard_cont = gedcom_tag_takes_cont(tag);
    const bool standard_conc = gedcom_tag_takes_conc(tag);
    const bool date = tag == "DATE";
    size_t start = 0;
    bool first = true;
    for (;;) {
      const size_t end = node.value.find('\n', start);
      const std::string text =
          line_text(node.value.substr(start, end == std::string::npos ? std::string::npos : end - start), date);
      append_text_line(out, level, xref, tag, text, first, standard_cont, standard_conc);
      first = false;
      if (end == std::string::npos) break;
      start = end + 1;
    }
  }
  for (const GedcomNode& child : node.children) write_gedcom_node(out, child, level + 1, present);
}
