// Records of the person files, read and written in their fixed layouts.
//
// A line record is read from one line: the stream readers read the line
// whole (read_record_line) and the parsers split it at "|", keeping each
// field as the field reader would keep it. So a damaged line (too few
// fields) never borrows fields from the next one, and a blank line is no
// record at all: the next record is read from its own line, as it stands.
// A record whose line was cut short by the end of the file is still used
// when its person number was read and holds text (a hand-edited file often
// lacks its last line end, and dropping that person would lose him at the
// next rewrite); its missing fields read as empty.
//
// Blocks ("|" number, text lines, "|") are read a line at a time; everything
// outside a block except "|" is skipped.
#include "shared/data/records.h"

#include <cctype>
#include <cstdint>
#include <cstring>

#include "shared/data/field_reader.h"
#include "shared/data/tree_change.h"

namespace {

bool dropped(unsigned char c) { return c < 32 || c == 255; }

// A field of a layout: where its value goes and its buffer size.
struct FieldSlot {
  char* buffer;
  int size;
};

// Fills `slots` from the fields of `line` from field `first` on; the slot
// `optional` (-1: none) is read only when the line has a separator before
// it. Returns the number of fields the line has from `first` on.
int fill_fields(std::string_view bytes, int first, FieldSlot* slots, int count, int optional) {
  int index = 0;
  int have = 0;
  size_t at = 0;
  // Skip to field `first`.
  for (int skipped = 0; skipped < first; ++skipped) {
    size_t bar = bytes.find('|', at);
    if (bar == std::string_view::npos) {
      at = std::string_view::npos;
      break;
    }
    at = bar + 1;
  }
  for (; index < count; ++index) slots[index].buffer[0] = '\0';
  if (at == std::string_view::npos) return 0;
  for (index = 0; index < count; ++index) {
    size_t bar = bytes.find('|', at);
    std::string_view field = bytes.substr(at, bar == std::string_view::npos ? std::string_view::npos : bar - at);
    if (index != optional || have > 0) {
      int n = 0;
      for (char ch : field) {
        if (n >= slots[index].size - 1) break;
        if (!dropped(static_cast<unsigned char>(ch))) slots[index].buffer[n++] = ch;
      }
      slots[index].buffer[n] = '\0';
    }
    ++have;
    if (bar == std::string_view::npos) break;
    at = bar + 1;
  }
  return have;
}

// Whether a line with `fields` fields (from the record's first) and
// `number_value` as its number field is a record.
bool is_record(const RecordLine& line, int fields, int number_field, const char* number) {
  if (blank_line(line.bytes)) return false;
  if (line.ended) return true;
  return fields > number_field && number[0] != '\0';
}

// Reads lines until one parses as a record; 0, or DOS_EOF.
template <class Record, class Parse>
int read_next(DosFile* file, Record* record, Parse parse) {
  RecordLine line;
  for (;;) {
    int end = read_record_line(file, &line);
    if (parse(line, record)) return 0;
    if (end == DOS_EOF) return DOS_EOF;
  }
}

}  // namespace

int read_record_line(DosFile* file, RecordLine* line) {
  line->bytes.clear();
  for (;;) {
    int c = dos_getc(file);
    if (c == '\n' || c == DOS_EOF) {
      line->ended = c == '\n';
      return c;
    }
    line->bytes.push_back(static_cast<char>(c));
  }
}

bool blank_line(std::string_view bytes) {
  for (char c : bytes) {
    if (!dropped(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

bool line_field(std::string_view bytes, int index, char* buffer, int size) {
  FieldSlot slot{buffer, size};
  return fill_fields(bytes, index, &slot, 1, -1) > 0;
}

int line_field_count(std::string_view bytes) {
  int count = 1;
  for (char c : bytes) count += c == '|';
  return count;
}

bool parse_name_record(const RecordLine& line, NameRecord* record, int first) {
  FieldSlot slots[] = {{record->name, NAME_SIZE},
                       {record->number, NUMBER_SIZE},
                       {record->birth_date, DATE_SIZE},
                       {record->flag, FLAG_SIZE}};
  int fields = fill_fields(line.bytes, first, slots, 4, 3);
  return is_record(line, fields, 1, record->number);
}

bool parse_genealogy_record(const RecordLine& line, GenealogyRecord* record) {
  FieldSlot slots[25] = {{record->number, NUMBER_SIZE},       {record->birth_date, DATE_SIZE},
                         {record->birth_place, PLACE_SIZE},   {record->death_date, DATE_SIZE},
                         {record->death_place, PLACE_SIZE},   {record->father, NUMBER_SIZE},
                         {record->mother, NUMBER_SIZE}};
  int k = 7;
  for (Marriage& m : record->marriages) {
    slots[k++] = {m.spouse, NUMBER_SIZE};
    slots[k++] = {m.place, PLACE_SIZE};
    slots[k++] = {m.date, DATE_SIZE};
  }
  for (auto& item : record->misc) slots[k++] = {item, MISC_ITEM_SIZE};
  slots[k] = {record->sex, FLAG_SIZE};
  int fields = fill_fields(line.bytes, 0, slots, 25, 24);
  return is_record(line, fields, 0, record->number);
}

bool parse_address_record(const RecordLine& line, AddressRecord* record, int memo_size, int first) {
  if (memo_size < 1 || memo_size > MEMO_SIZE) memo_size = MEMO_SIZE;
  FieldSlot slots[] = {{record->number, NUMBER_SIZE},      {record->label_name, ADDRESS_LINE_SIZE},
                       {record->street, ADDRESS_LINE_SIZE}, {record->city, ADDRESS_LINE_SIZE},
                       {record->zip, ADDRESS_LINE_SIZE},    {record->home_phone, PHONE_SIZE},
                       {record->work_phone, PHONE_SIZE},    {record->memo, memo_size}};
  int fields = fill_fields(line.bytes, first, slots, 8, 7);
  return is_record(line, fields, 0, record->number);
}

bool whole_name_line(const RecordLine& line) { return line.ended && line_field_count(line.bytes) >= 3; }
bool whole_genealogy_line(const RecordLine& line) {
  return line.ended && line_field_count(line.bytes) >= 24;
}
bool whole_address_line(const RecordLine& line) {
  return line.ended && line_field_count(line.bytes) >= 7;
}

int read_name_record(DosFile* file, NameRecord* record) {
  return read_next(file, record,
                   [](const RecordLine& line, NameRecord* r) { return parse_name_record(line, r); });
}

std::string name_record_text(const NameRecord& r) {
  return std::string(r.name) + "|" + r.number + "|" + r.birth_date + "|" + r.flag + "\n";
}

int write_name_record(DosFile* file, const NameRecord* record) {
  const std::string text = name_record_text(*record);
  return dos_write(file, text.data(), text.size());
}

int append_name_record(const char* file_name, const NameRecord* record) {
  // The last byte of the text, the closing Ctrl-Z bytes aside.
  int last = '\n';
  if (DosFile* in = dos_open(file_name, "rb")) {
    long end = dos_file_length(file_name);
    while (end > 0) {
      dos_seek(in, end - 1);
      last = dos_getc(in);
      if (last != 0x1A) break;
      last = '\n';
      --end;
    }
    dos_close(in);
  }
  // The name list as it was goes into the tree's history first.
  int kept = history_before_append(file_name);
  DosFile* out = kept == 0 ? dos_open(file_name, "a") : nullptr;
  int r = out != nullptr ? 0 : -1;
  if (out != nullptr) {
    if (last != '\n' && last != '\r') r |= dos_putc('\n', out) == DOS_EOF ? -1 : 0;
    r |= write_name_record(out, record);
    if (dos_close(out) != 0) r = -1;
  }
  history_after_write();
  return r == 0 ? 0 : -1;
}

int read_genealogy_record(DosFile* file, GenealogyRecord* record) {
  return read_next(file, record, [](const RecordLine& line, GenealogyRecord* r) {
    return parse_genealogy_record(line, r);
  });
}

std::string genealogy_record_text(const GenealogyRecord& r) {
  std::string text = std::string(r.number) + "|" + r.birth_date + "|" + r.birth_place + "|" +
                     r.death_date + "|" + r.death_place + "|" + r.father + "|" + r.mother + "|";
  for (const Marriage& m : r.marriages) text += std::string(m.spouse) + "|" + m.place + "|" + m.date + "|";
  for (const auto& item : r.misc) text += std::string(item) + "|";
  return text + r.sex + "\n";
}

int write_genealogy_record(DosFile* file, const GenealogyRecord* record) {
  const std::string text = genealogy_record_text(*record);
  return dos_write(file, text.data(), text.size());
}

void tidy_genealogy_record(GenealogyRecord* r) {
  char* numbers[] = {r->father, r->mother, r->marriages[0].spouse, r->marriages[1].spouse,
                     r->marriages[2].spouse, r->marriages[3].spouse};
  for (char* n : numbers) {
    // Read as a decimal number taken as an unsigned 16-bit value.
    if (static_cast<uint16_t>(read_number(n)) == 0) n[0] = '\0';
  }
  for (char* c = r->sex; *c != '\0'; ++c) *c = static_cast<char>(std::toupper(static_cast<unsigned char>(*c)));
}

int read_address_record(DosFile* file, AddressRecord* record, int memo_size) {
  return read_next(file, record, [memo_size](const RecordLine& line, AddressRecord* r) {
    return parse_address_record(line, r, memo_size);
  });
}

std::string address_record_text(const AddressRecord& r) {
  return std::string(r.number) + "|" + r.label_name + "|" + r.street + "|" + r.city + "|" + r.zip +
         "|" + r.home_phone + "|" + r.work_phone + "|" + r.memo + "\n";
}

int write_address_record(DosFile* file, const AddressRecord* record) {
  const std::string text = address_record_text(*record);
  return dos_write(file, text.data(), text.size());
}

long person_number_value(const char* text) { return read_number(text); }

unsigned person_number_or_none(const char* text) {
  const long value = person_number_value(text);
  return value > 0 ? static_cast<unsigned>(value) : 0;
}

unsigned person_number_in_range(const char* text) {
  const long value = person_number_value(text);
  return value >= 1 && value <= HIGHEST_PERSON_NUMBER ? static_cast<unsigned>(value) : 0;
}

bool plain_person_number(const char* text) {
  return text[0] != '0' && std::strlen(text) <= 5 && only_digits(text) &&
         read_number(text) <= HIGHEST_PERSON_NUMBER;
}

int read_record_number(DosFile* file, char number[NUMBER_SIZE]) {
  return read_field(number, NUMBER_SIZE, file);
}

int read_block_start(DosFile* file, char number[NUMBER_SIZE]) {
  number[0] = '\0';
  for (;;) {
    int c = dos_getc(file);
    if (c == DOS_EOF) return DOS_EOF;
    if (c == '|') break;
  }
  // "|42" at the very end of the file still opens a (textless) block.
  if (read_field(number, NUMBER_SIZE, file) == DOS_EOF && number[0] == '\0') return DOS_EOF;
  return 0;
}

int read_block_line(DosFile* file, char* line, int size) {
  return read_field(line, size, file);
}

int read_whole_block_line(DosFile* file, std::string* line) {
  line->clear();
  for (;;) {
    const int c = dos_getc(file);
    if (c == '\n' || c == '|' || c == DOS_EOF) return c;
    if (c >= ' ' && c != 255) line->push_back(static_cast<char>(c));
  }
}

int skip_block(DosFile* file) {
  for (;;) {
    int c = dos_getc(file);
    if (c == '|' || c == DOS_EOF) return c;
  }
}

int write_block(DosFile* file, const char* number, const char* const* lines, int line_count) {
  int r = dos_printf(file, "\n|%s\n", number);
  for (int i = 0; i < line_count; ++i) r |= dos_printf(file, "%s\n", lines[i]);
  r |= dos_puts("|\n", file);
  return r == 0 ? 0 : -1;
}

std::string block_text(const char* number, const std::vector<std::string>& lines) {
  std::string text = std::string("|") + number + "\n";
  for (const std::string& line : lines) text += line + "\n";
  return text + "|";
}
