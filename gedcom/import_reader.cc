// The GEDCOM line reader and the text routines of the import (see
// import_reader.h).
#include "gedcom/import_reader.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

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

}  // namespace

void single_at_signs(char* text) {
  char* at = std::strchr(text, '@');
  if (at == nullptr) return;
  char* out = at;
  for (const char* in = at; *in != '\0'; ++in) {
    *out++ = *in;
    if (in[0] == '@' && in[1] == '@') ++in;
  }
  *out = '\0';
}

namespace {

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

// Where the parts of a line are: views of the line and the fields made of
// them.
struct LineParts {
  size_t xref_at = 0, xref_length = 0;
  size_t tag_at = 0, tag_length = 0;
  size_t value_at = 0;
};

LineParts parts_of(std::string_view line) {
  LineParts parts;
  size_t p = 0;
  while (p < line.size() && above_blank(line[p])) ++p;
  if (p < line.size()) ++p;
  // A tag after more than the one blank is the tag still.
  while (p < line.size() && line[p] == ' ') ++p;
  if (p < line.size() && line[p] == '@') {
    size_t close = line.find('@', p + 1);
    if (close == std::string_view::npos) close = line.size();
    parts.xref_at = p + 1;
    parts.xref_length = close - p - 1;
    p = close < line.size() ? close + 1 : close;
    while (p < line.size() && line[p] == ' ') ++p;
  }
  size_t tag_end = p;
  while (tag_end < line.size() && above_blank(line[tag_end])) ++tag_end;
  parts.tag_at = p;
  parts.tag_length = tag_end - p;
  parts.value_at = tag_end < line.size() ? tag_end + 1 : tag_end;
  return parts;
}

// The current line's value field from its whole value.
void put_value_field(std::string_view value) {
  if (has_escapes(value)) {
    put_field(gedcom_line.value, GEDCOM_VALUE_SIZE, plain_value(value));
  } else {
    put_field(gedcom_line.value, GEDCOM_VALUE_SIZE, value);
  }
  single_at_signs(gedcom_line.value);
}

// Splits the line into level, identifier, tag and value, whole and as fields.
void split_line(std::string_view line) {
  const LineParts parts = parts_of(line);
  gedcom_text = GedcomText{line, line.substr(parts.xref_at, parts.xref_length),
                           line.substr(parts.tag_at, parts.tag_length), line.substr(parts.value_at)};
  gedcom_line.level = level_of(line);
  put_field(gedcom_line.xref, GEDCOM_XREF_SIZE, gedcom_text.xref);
  put_field(gedcom_line.tag, GEDCOM_TAG_SIZE, gedcom_text.tag);
  put_value_field(gedcom_text.value);
}

// The index of a text: each line as split_line splits it, its fields ready
// where they are plain copies of the line's text.
// Twenty bytes a line: the index of a large file is written once, and
// every byte of it is memory the import touches.
struct IndexedLine {
  uint32_t start;       // the line's offset in the text
  uint16_t length;      // without its line end
  uint16_t xref_at, xref_length, tag_at, tag_length, value_at;
  short level;
  char ended_by;        // '\n' or '\r'
  bool plain;           // tag, identifier and value fields are copies of their text
};
static_assert(sizeof(IndexedLine) == 20);
struct GedcomIndex {
  const std::string* text = nullptr;
  size_t size = 0;
  std::vector<IndexedLine> lines;
};
GedcomIndex gedcom_index;

// True when a field made of `text` is a plain copy of it (cut to its size).
bool plain_field(std::string_view text) {
  return !holds_bar_or_control(text.data(), text.size()) && text.find("@@") == std::string_view::npos &&
         !has_escapes(text);
}

// Fills the current line from its index entry; returns the length of the
// value field.
size_t take_indexed_line(const IndexedLine& entry) {
  const std::string_view line(gedcom_index.text->data() + entry.start, entry.length);
  gedcom_text = GedcomText{line, line.substr(entry.xref_at, entry.xref_length),
                           line.substr(entry.tag_at, entry.tag_length), line.substr(entry.value_at)};
  gedcom_line.level = entry.level;
  if (!entry.plain) {
    put_field(gedcom_line.tag, GEDCOM_TAG_SIZE, gedcom_text.tag);
    put_field(gedcom_line.xref, GEDCOM_XREF_SIZE, gedcom_text.xref);
    put_value_field(gedcom_text.value);
    return std::strlen(gedcom_line.value);
  }
  const size_t tag = std::min<size_t>(gedcom_text.tag.size(), GEDCOM_TAG_SIZE - 1);
  std::memcpy(gedcom_line.tag, gedcom_text.tag.data(), tag);
  gedcom_line.tag[tag] = '\0';
  const size_t xref = std::min<size_t>(gedcom_text.xref.size(), GEDCOM_XREF_SIZE - 1);
  std::memcpy(gedcom_line.xref, gedcom_text.xref.data(), xref);
  gedcom_line.xref[xref] = '\0';
  const size_t value = std::min<size_t>(gedcom_text.value.size(), GEDCOM_VALUE_SIZE - 1);
  std::memcpy(gedcom_line.value, gedcom_text.value.data(), value);
  gedcom_line.value[value] = '\0';
  return value;
}

// The index entry of the line that a read at `source` gives, or nullptr
// when the text has no more lines.
const IndexedLine* indexed_line(GedcomSource* source) {
  const std::vector<IndexedLine>& lines = gedcom_index.lines;
  size_t at = source->line;
  // A source that moved by itself (a record read from its start) is found again.
  if (at > lines.size() || (at < lines.size() && lines[at].start < source->position) ||
      (at > 0 && at <= lines.size() && lines[at - 1].start >= source->position)) {
    at = static_cast<size_t>(std::lower_bound(lines.begin(), lines.end(), source->position,
                                              [](const IndexedLine& l, size_t p) { return l.start < p; }) -
                             lines.begin());
  }
  if (at >= lines.size()) return nullptr;
  source->line = at + 1;
  return &lines[at];
}

// True when the tag field holds `tag` (its bytes and its end compared at
// once: a tag field is never shorter than a tag the reader names).
template <size_t N>
bool tag_is(const char* field, const char (&tag)[N]) {
  static_assert(N <= GEDCOM_TAG_SIZE);
  return std::memcmp(field, tag, N) == 0;
}

// What every read does once the line is split: continuations and biography
// notes, the value's blanks. `length`: the value's length.
int finish_line(int ended_by, size_t length) {
  char* tag = gedcom_line.tag;
  // A continuation line counts as a further line of the line it continues.
  if (tag_is(tag, "CONT") || tag[0] == '+') std::memcpy(tag, gedcom_previous_tag, GEDCOM_TAG_SIZE);
  char* value = gedcom_line.value;
  const bool note = tag_is(tag, "NOTE");
  if (note && std::strncmp(value, "BIO:", 4) == 0) {
    std::memcpy(tag, "BIO", 4);
    std::memmove(value, value + 4, length - 3);
    length -= 4;
  }
  if (value[0] == ' ' && !note && !tag_is(tag, "BIO")) {
    size_t lead = std::strspn(value, " ");
    std::memmove(value, value + lead, length - lead + 1);
    length -= lead;
  }
  while (length > 0 && value[length - 1] == ' ') value[--length] = '\0';
  return ended_by;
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

bool in_indi_record(const RecordContext* context) { return tag_is(context->tags[0], "INDI"); }

void reset_gedcom_line() {
  gedcom_line = GedcomLine{};
  gedcom_previous_tag[0] = '\0';
  plain_values.clear();
}

int read_gedcom_line(GedcomSource* source) {
  // A CONC line goes on with the line before it; a CONT after it is a
  // further line of that line, not of the CONC.
  if (!tag_is(gedcom_line.tag, "CONC")) std::memcpy(gedcom_previous_tag, gedcom_line.tag, GEDCOM_TAG_SIZE);
  gedcom_line.tag[0] = '\0';
  gedcom_line.value[0] = '\0';
  gedcom_line.xref[0] = '\0';
  gedcom_text = GedcomText{};

  const std::string& text = *source->text;
  if (gedcom_index.text == source->text && gedcom_index.size == text.size()) {
    int ended_by = -1;
    size_t length = 0;
    if (const IndexedLine* entry = indexed_line(source)) {
      length = take_indexed_line(*entry);
      ended_by = entry->ended_by;
      source->position = entry->start + entry->length + 1;
    } else {
      source->position = text.size();
    }
    return finish_line(ended_by, length);
  }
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
  return finish_line(ended_by, std::strlen(gedcom_line.value));
}

void index_gedcom_text(const std::string& text) {
  forget_gedcom_index();
  gedcom_index.text = &text;
  gedcom_index.size = text.size();
  std::vector<IndexedLine>& lines = gedcom_index.lines;
  // Room for every line at once: a text has no more lines than line ends.
  size_t line_ends = 0;
  for (char c : text) line_ends += (c == '\n') | (c == '\r');
  lines.reserve(line_ends);
  size_t at = 0;
  const size_t size = text.size();
  for (;;) {
    while (at < size && (text[at] == '\n' || text[at] == '\r')) ++at;
    const char* begin = text.data() + at;
    const char* lf = static_cast<const char*>(std::memchr(begin, '\n', size - at));
    const size_t limit = lf != nullptr ? static_cast<size_t>(lf - begin) : size - at;
    const char* cr = static_cast<const char*>(std::memchr(begin, '\r', limit));
    const size_t end = at + (cr != nullptr ? static_cast<size_t>(cr - begin) : limit);
    if (end >= size) break;  // a last line without its line end is not read
    const std::string_view line(begin, end - at);
    const LineParts parts = parts_of(line);
    IndexedLine entry{};
    if (line.size() > 0xFFFF || at > 0xFFFFFFFFu) {
      forget_gedcom_index();  // beyond what an entry holds: read as without an index
      return;
    }
    entry.start = static_cast<uint32_t>(at);
    entry.length = static_cast<uint16_t>(line.size());
    entry.xref_at = static_cast<uint16_t>(parts.xref_at);
    entry.xref_length = static_cast<uint16_t>(parts.xref_length);
    entry.tag_at = static_cast<uint16_t>(parts.tag_at);
    entry.tag_length = static_cast<uint16_t>(parts.tag_length);
    entry.value_at = static_cast<uint16_t>(parts.value_at);
    entry.level = level_of(line);
    entry.ended_by = text[end];
    entry.plain = plain_field(line.substr(parts.tag_at, parts.tag_length)) &&
                  plain_field(line.substr(parts.xref_at, parts.xref_length)) && plain_field(line.substr(parts.value_at));
    lines.push_back(entry);
    at = end + 1;
  }
}

void forget_gedcom_index() { gedcom_index = GedcomIndex{}; }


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
