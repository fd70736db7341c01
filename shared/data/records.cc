// Records of the person files, read and written in their fixed layouts.
//
// Line records are read field by field with the field reader, in table
// order; a trailing field (flag, sex, memo) is read only when the field
// before it ended with "|", and whatever else stands on the line is skipped.
// A record whose line was cut short by the end of the file is still used
// when its person number was read and holds text (a hand-edited file
// often lacks its last line end, and dropping that person would lose him at
// the next rewrite); its missing fields read as empty. A record that ends
// before its number (an empty last line) is not used.
//
// Blocks ("|" number, text lines, "|") are read a line at a time; everything
// outside a block except "|" is skipped.
#include "shared/data/records.h"

#include <cstring>

#include "shared/data/field_reader.h"
#include "shared/data/tree_change.h"

namespace {

// Reads the fields of one line record in order. Stops at the end of the
// file, leaving the remaining fields empty; remembers whether the end came
// after the person-number field had been read.
class LineReader {
 public:
  LineReader(DosFile* file, int number_field) : file_(file), number_field_(number_field) {}

  // Reads the next field; once the file has ended, only empties buffers.
  int field(char* buffer, int size) {
    if (ended_) {
      buffer[0] = '\0';
      return DOS_EOF;
    }
    last_ = read_field(buffer, size, file_);
    if (count_ == number_field_) number_ = buffer;
    if (last_ == DOS_EOF) {
      ended_ = true;
      usable_ = number_ != nullptr && number_[0] != '\0';
    }
    ++count_;
    return last_;
  }
  // Reads an optional trailing field only when the previous one ended with
  // "|"; otherwise it is empty.
  void optional_field(char* buffer, int size) {
    if (!ended_ && last_ == '|') {
      field(buffer, size);
    } else {
      buffer[0] = '\0';
    }
  }
  // Skips the rest of the line and says whether the record is used.
  int finish() {
    if (!ended_ && last_ == '|') skip_line(file_);
    return !ended_ || usable_ ? 0 : DOS_EOF;
  }

 private:
  DosFile* file_;
  int number_field_;  // 0-based position of the person number
  const char* number_ = nullptr;  // the number once read
  int count_ = 0;
  int last_ = '\n';
  bool ended_ = false;
  bool usable_ = false;
};

int put_field(DosFile* file, const char* text, char separator) {
  return dos_printf(file, "%s%c", text, separator);
}

}  // namespace

int read_name_record(DosFile* file, NameRecord* record) {
  LineReader reader(file, 1);
  reader.field(record->name, NAME_SIZE);
  reader.field(record->number, NUMBER_SIZE);
  reader.field(record->birth_date, DATE_SIZE);
  reader.optional_field(record->flag, FLAG_SIZE);
  return reader.finish();
}

int write_name_record(DosFile* file, const NameRecord* record) {
  return dos_printf(file, "%s|%s|%s|%s\n", record->name, record->number, record->birth_date,
                    record->flag);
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
  LineReader reader(file, 0);
  reader.field(record->number, NUMBER_SIZE);
  reader.field(record->birth_date, DATE_SIZE);
  reader.field(record->birth_place, PLACE_SIZE);
  reader.field(record->death_date, DATE_SIZE);
  reader.field(record->death_place, PLACE_SIZE);
  reader.field(record->father, NUMBER_SIZE);
  reader.field(record->mother, NUMBER_SIZE);
  for (Marriage& m : record->marriages) {
    reader.field(m.spouse, NUMBER_SIZE);
    reader.field(m.place, PLACE_SIZE);
    reader.field(m.date, DATE_SIZE);
  }
  for (auto& item : record->misc) reader.field(item, MISC_ITEM_SIZE);
  reader.optional_field(record->sex, FLAG_SIZE);
  return reader.finish();
}

int write_genealogy_record(DosFile* file, const GenealogyRecord* record) {
  int r = put_field(file, record->number, '|');
  r |= write_genealogy_fields(file, record);
  return r == 0 ? 0 : -1;
}

int read_genealogy_fields(DosFile* file, GenealogyRecord* record) {
  record->sex[0] = '\0';
  struct Field {
    char* buffer;
    int size;
  };
  const Field fields[] = {
      {record->birth_date, DATE_SIZE},
      {record->birth_place, PLACE_SIZE},
      {record->death_date, DATE_SIZE},
      {record->death_place, PLACE_SIZE},
      {record->father, NUMBER_SIZE},
      {record->mother, NUMBER_SIZE},
  };
  int last = '\n';
  auto read = [&](char* buffer, int size) {
    last = read_field(buffer, size, file);
    return last != DOS_EOF;
  };
  for (const Field& f : fields) {
    if (!read(f.buffer, f.size)) return DOS_EOF;
  }
  for (Marriage& m : record->marriages) {
    if (!read(m.spouse, NUMBER_SIZE) || !read(m.place, PLACE_SIZE) || !read(m.date, DATE_SIZE)) {
      return DOS_EOF;
    }
  }
  for (auto& item : record->misc) {
    if (!read(item, MISC_ITEM_SIZE)) return DOS_EOF;
  }
  if (last == '|' && !read(record->sex, FLAG_SIZE)) return DOS_EOF;
  if (last != '\n') return skip_line(file);
  return '\n';
}

int write_genealogy_fields(DosFile* file, const GenealogyRecord* record) {
  int r = dos_printf(file, "%s|%s|%s|%s|%s|%s|", record->birth_date, record->birth_place,
                     record->death_date, record->death_place, record->father, record->mother);
  for (const Marriage& m : record->marriages) {
    r |= dos_printf(file, "%s|%s|%s|", m.spouse, m.place, m.date);
  }
  for (const auto& item : record->misc) r |= put_field(file, item, '|');
  r |= dos_printf(file, "%s\n", record->sex);
  return r == 0 ? 0 : -1;
}

int read_address_record(DosFile* file, AddressRecord* record, int memo_size) {
  if (memo_size < 1 || memo_size > MEMO_SIZE) memo_size = MEMO_SIZE;
  LineReader reader(file, 0);
  reader.field(record->number, NUMBER_SIZE);
  reader.field(record->label_name, ADDRESS_LINE_SIZE);
  reader.field(record->street, ADDRESS_LINE_SIZE);
  reader.field(record->city, ADDRESS_LINE_SIZE);
  reader.field(record->zip, ADDRESS_LINE_SIZE);
  reader.field(record->home_phone, PHONE_SIZE);
  reader.field(record->work_phone, PHONE_SIZE);
  reader.optional_field(record->memo, memo_size);
  return reader.finish();
}

int write_address_record(DosFile* file, const AddressRecord* record) {
  return dos_printf(file, "%s|%s|%s|%s|%s|%s|%s|%s\n", record->number, record->label_name,
                    record->street, record->city, record->zip, record->home_phone,
                    record->work_phone, record->memo);
}

long person_number_value(const char* text) {
  while (*text == ' ') ++text;
  bool negative = false;
  if (*text == '+' || *text == '-') negative = *text++ == '-';
  long value = 0;
  for (; *text >= '0' && *text <= '9'; ++text) {
    value = value * 10 + (*text - '0');
    if (value >= PERSON_NUMBER_SATURATION) value = PERSON_NUMBER_SATURATION;
  }
  return negative ? -value : value;
}

unsigned person_number_or_none(const char* text) {
  const long value = person_number_value(text);
  return value > 0 ? static_cast<unsigned>(value) : 0;
}

unsigned person_number_in_range(const char* text) {
  const long value = person_number_value(text);
  return value >= 1 && value <= HIGHEST_PERSON_NUMBER ? static_cast<unsigned>(value) : 0;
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
