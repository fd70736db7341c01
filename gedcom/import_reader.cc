// The GEDCOM line reader and the text routines of the import (see
// import_reader.h).
#include "gedcom/import_reader.h"

#include <cstdlib>
#include <cstring>

#include "shared/data/number_reader.h"

GedcomLine gedcom_line;
char gedcom_previous_tag[GEDCOM_TAG_SIZE];

namespace {

bool equal(const char* a, const char* b) { return std::strcmp(a, b) == 0; }

bool above_blank(char c) { return static_cast<unsigned char>(c) > ' '; }

// atoi's reading of the level (absurd levels stay absurd, without overflow).
short level_of(const char* text) { return static_cast<short>(read_number(text)); }

// Splits a collected line into level, identifier, tag and value.
void split_line(const char* line) {
  gedcom_line.level = level_of(line);
  const char* p = line;
  while (above_blank(*p)) ++p;
  if (*p != '\0') ++p;
  if (*p == '@') {
    ++p;
    int n = 0;
    while (*p != '\0' && *p != '@') {
      if (n < GEDCOM_XREF_SIZE - 1) gedcom_line.xref[n++] = *p;
      ++p;
    }
    gedcom_line.xref[n] = '\0';
    if (*p == '@') ++p;
    while (*p == ' ') ++p;
  }
  int n = 0;
  while (above_blank(*p)) {
    if (n < GEDCOM_TAG_SIZE - 1) gedcom_line.tag[n++] = *p;
    ++p;
  }
  gedcom_line.tag[n] = '\0';
  if (*p != '\0') ++p;
  size_t length = strnlen(p, GEDCOM_VALUE_SIZE - 1);
  std::memcpy(gedcom_line.value, p, length);
  gedcom_line.value[length] = '\0';
}

}  // namespace

void clear_record_context(RecordContext* context) {
  for (auto& tag : context->tags) tag[0] = '\0';
}

void update_record_context(RecordContext* context) {
  if (gedcom_line.level >= 0 && gedcom_line.level <= 2) {
    std::strcpy(context->tags[gedcom_line.level], gedcom_line.tag);
  }
}

bool in_indi_record(const RecordContext* context) { return equal(context->tags[0], "INDI"); }

void reset_gedcom_line() {
  gedcom_line = GedcomLine{};
  gedcom_previous_tag[0] = '\0';
}

int read_gedcom_line(GedcomSource* source) {
  std::strcpy(gedcom_previous_tag, gedcom_line.tag);
  gedcom_line.tag[0] = '\0';
  gedcom_line.value[0] = '\0';
  gedcom_line.xref[0] = '\0';

  char line[GEDCOM_LINE_LIMIT + 1];
  int collected = 0;
  int ended_by = -1;
  const std::string& text = *source->text;
  size_t at = source->position;
  const size_t size = text.size();
  while (at < size) {
    char c = text[at++];
    if (c == '\n' || c == '\r') {
      if (collected == 0) continue;  // blank lines, the LF of a CR LF pair
      ended_by = c;
      break;
    }
    if (c == '|' || static_cast<unsigned char>(c) < ' ') continue;
    line[collected++] = c;
    if (collected == GEDCOM_LINE_LIMIT) {
      ended_by = static_cast<unsigned char>(c);
      break;
    }
  }
  source->position = at;
  if (ended_by != -1) {
    line[collected] = '\0';
    split_line(line);
  }

  // A continuation line counts as a further line of the line it continues.
  if (equal(gedcom_line.tag, "CONT") || gedcom_line.tag[0] == '+') {
    std::strcpy(gedcom_line.tag, gedcom_previous_tag);
  }
  if (equal(gedcom_line.tag, "NOTE") && std::strncmp(gedcom_line.value, "BIO:", 4) == 0) {
    std::strcpy(gedcom_line.tag, "BIO");
    std::memmove(gedcom_line.value, gedcom_line.value + 4, std::strlen(gedcom_line.value + 4) + 1);
  }
  char* value = gedcom_line.value;
  if (!equal(gedcom_line.tag, "BIO") && !equal(gedcom_line.tag, "NOTE") && value[0] != '\0') {
    size_t lead = std::strspn(value, " ");
    if (lead > 0) std::memmove(value, value + lead, std::strlen(value + lead) + 1);
  }
  size_t length = std::strlen(value);
  while (length > 0 && value[length - 1] == ' ') value[--length] = '\0';
  return ended_by;
}

int squeeze_copy(char* destination, const char* source, int size) {
  int n = 0;
  while (*source == ' ') ++source;
  while (*source != '\0' && n < size - 1) {
    char c = *source++;
    destination[n++] = c;
    if (c == ' ') {
      while (*source == ' ') ++source;
    }
  }
  if (size > 0) destination[n] = '\0';
  return n;
}

void clean_name(char* name) {
  for (char* p = name; *p != '\0'; ++p) {
    if (*p == '/') *p = ' ';
  }
  // Blanks: none leading, one between words, none before a comma.
  const char* from = name;
  while (*from == ' ') ++from;
  char* to = name;
  while (*from != '\0') {
    if (*from == ' ') {
      if (from[1] == ',') {
        *to++ = ',';
        from += 2;
        continue;
      }
      *to++ = ' ';
      while (*from == ' ') ++from;
      continue;
    }
    *to++ = *from++;
  }
  *to = '\0';
  while (to > name && to[-1] == ' ') *--to = '\0';

  int length = static_cast<int>(to - name);
  if (length <= 31) return;
  // Keep the last word (with a suffix after a comma, the word before it too)
  // and as much of the start as 25 characters allow, joined by "... ".
  int budget = 25;
  int at = length - 1;
  while (at >= 0 && above_blank(name[at]) && budget > 0) {
    --at;
    --budget;
  }
  if (at > 0 && name[at] == ' ' && name[at - 1] == ',') {
    --at;
    while (at >= 0 && above_blank(name[at]) && budget > 0) {
      --at;
      --budget;
    }
  }
  if (at < 0) at = 0;
  char kept_end[GEDCOM_VALUE_SIZE];
  std::strcpy(kept_end, name + at);
  std::strcpy(name + budget, "... ");
  std::strcat(name, kept_end);
  name[31] = '\0';
}

bool misc_label(const char* value, int* item) {
  if (std::strncmp(value, "LABEL", 5) != 0 || value[5] < '1' || value[5] > '5' || value[6] != ':') {
    return false;
  }
  *item = value[5] - '0';
  return true;
}

bool is_known_line(const RecordContext* context) {
  const char* tag = gedcom_line.tag;
  if (equal(tag, "INDI")) return true;
  if (!in_indi_record(context)) return false;
  if (gedcom_line.level == 1) {
    static const char* const kLevelOne[] = {"ADDR", "ALIA", "BIRT", "DEAT", "FAMC", "FAMS", "FATH",
                                            "INFO", "MARR", "MISC", "MOTH", "NAME", "BIO",  "PHON",
                                            "FAMI", "PARE", "SIBL", "TITL", "SEX"};
    for (const char* known : kLevelOne) {
      if (equal(tag, known)) return true;
    }
    return false;
  }
  if (gedcom_line.level == 2) {
    if (equal(tag, "RFN")) return true;
    const char* above = context->tags[1];
    static const char* const kLevelTwo[][2] = {
        {"SIBL", "OLD"},  {"ADDR", "ADDR"}, {"BIRT", "DATE"}, {"BIRT", "PLAC"}, {"DEAT", "DATE"},
        {"DEAT", "PLAC"}, {"MARR", "SPOU"}, {"MARR", "DATE"}, {"MARR", "PLAC"}, {"MISC", "MISC"},
        {"BIO", "BIO"}};
    for (const auto& pair : kLevelTwo) {
      if (equal(above, pair[0]) && equal(tag, pair[1])) return true;
    }
  }
  return false;
}
