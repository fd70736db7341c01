// The GEDCOM line reader and the text routines of the import (see
// import_reader.h).
#include "gedcom/import_reader.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unordered_map>

#include "gedcom/kept_text.h"
#include "shared/data/number_reader.h"

GedcomLine gedcom_line;
char gedcom_previous_tag[GEDCOM_TAG_SIZE];
GedcomText gedcom_text;

namespace {

bool equal(const char* a, const char* b) { return std::strcmp(a, b) == 0; }

bool above_blank(char c) { return static_cast<unsigned char>(c) > ' '; }

// atoi's reading of the level, within the line (absurd levels stay absurd,
// without overflow).
short level_of(std::string_view text) { return static_cast<short>(read_number(text)); }

// True when `text` holds "|" or a character below a blank; eight bytes at a
// time (a byte equal to "|", a byte below 0x20: the word tests of the bits).
bool holds_bar_or_control(const char* text, size_t length) {
  constexpr uint64_t kOnes = 0x0101010101010101ull;
  constexpr uint64_t kHighs = 0x8080808080808080ull;
  size_t i = 0;
  for (; i + 8 <= length; i += 8) {
    uint64_t word;
    std::memcpy(&word, text + i, 8);
    const uint64_t bars = word ^ (kOnes * '|');
    const uint64_t bar = (bars - kOnes) & ~bars & kHighs;
    const uint64_t below_blank = (word - kOnes * ' ') & ~word & kHighs;
    if ((bar | below_blank) != 0) return true;
  }
  for (; i < length; ++i) {
    if (text[i] == '|' || static_cast<unsigned char>(text[i]) < ' ') return true;
  }
  return false;
}

// Copies at most size - 1 characters of `text` into `field`, without "|"
// and control characters (a text that was not decoded may hold them).
void put_field(char* field, int size, std::string_view text) {
  const size_t length = text.size() < static_cast<size_t>(size - 1) ? text.size() : static_cast<size_t>(size - 1);
  std::memcpy(field, text.data(), length);
  field[length] = '\0';
  if (!holds_bar_or_control(field, length)) return;  // decoded text holds none
  // Rare: the characters dropped make room for more of the text.
  size_t n = 0;
  for (char c : text) {
    if (n == static_cast<size_t>(size - 1)) break;
    if (c == '|' || static_cast<unsigned char>(c) < ' ') continue;
    field[n++] = c;
  }
  field[n] = '\0';
}

// The plain forms of the values that hold letters kept aside, by value:
// every maker reads the file again, and this spares converting a value each
// time. Emptied by reset_gedcom_line and when it grows large.
std::unordered_map<std::string, std::string> plain_values;
constexpr size_t kPlainValuesKept = 200000;

const std::string& plain_value(std::string_view value) {
  auto found = plain_values.find(std::string(value));
  if (found != plain_values.end()) return found->second;
  if (plain_values.size() >= kPlainValuesKept) plain_values.clear();
  return plain_values.emplace(std::string(value), plain_text(value)).first->second;
}

// Splits the line into level, identifier, tag and value, whole and as fields.
void split_line(std::string_view line) {
  gedcom_text = GedcomText{line, {}, {}, {}};
  gedcom_line.level = level_of(line);
  size_t p = 0;
  while (p < line.size() && above_blank(line[p])) ++p;
  if (p < line.size()) ++p;
  if (p < line.size() && line[p] == '@') {
    size_t close = line.find('@', p + 1);
    if (close == std::string_view::npos) close = line.size();
    gedcom_text.xref = line.substr(p + 1, close - p - 1);
    p = close < line.size() ? close + 1 : close;
    while (p < line.size() && line[p] == ' ') ++p;
  }
  size_t tag_end = p;
  while (tag_end < line.size() && above_blank(line[tag_end])) ++tag_end;
  gedcom_text.tag = line.substr(p, tag_end - p);
  p = tag_end < line.size() ? tag_end + 1 : tag_end;
  gedcom_text.value = line.substr(p);
  put_field(gedcom_line.xref, GEDCOM_XREF_SIZE, gedcom_text.xref);
  put_field(gedcom_line.tag, GEDCOM_TAG_SIZE, gedcom_text.tag);
  if (has_escapes(gedcom_text.value)) {
    put_field(gedcom_line.value, GEDCOM_VALUE_SIZE, plain_value(gedcom_text.value));
  } else {
    put_field(gedcom_line.value, GEDCOM_VALUE_SIZE, gedcom_text.value);
  }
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
  plain_values.clear();
}

int read_gedcom_line(GedcomSource* source) {
  // A CONC line goes on with the line before it; a CONT after it is a
  // further line of that line, not of the CONC.
  if (!equal(gedcom_line.tag, "CONC")) std::strcpy(gedcom_previous_tag, gedcom_line.tag);
  gedcom_line.tag[0] = '\0';
  gedcom_line.value[0] = '\0';
  gedcom_line.xref[0] = '\0';
  gedcom_text = GedcomText{};

  const std::string& text = *source->text;
  size_t at = source->position;
  const size_t size = text.size();
  while (at < size && (text[at] == '\n' || text[at] == '\r')) ++at;  // blank lines, the LF of CR LF
  // The line ends at the first LF or CR.
  const char* begin = text.data() + at;
  const char* lf = static_cast<const char*>(std::memchr(begin, '\n', size - at));
  const size_t limit = lf != nullptr ? static_cast<size_t>(lf - begin) : size - at;
  const char* cr = static_cast<const char*>(std::memchr(begin, '\r', limit));
  size_t end = at + (cr != nullptr ? static_cast<size_t>(cr - begin) : limit);
  int ended_by = -1;
  if (end < size) {
    ended_by = text[end];
    split_line(std::string_view(text).substr(at, end - at));
    source->position = end + 1;
  } else {
    source->position = size;  // a last line without its line end is not read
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
  // A field never ends in a blank, also where the cut falls after one.
  while (n > 0 && destination[n - 1] == ' ') --n;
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
