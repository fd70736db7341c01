// The tree settings, name list and address book makers of the GEDCOM
// import, and the steps every maker shares (see import_makers.h).
#include "gedcom/import_makers.h"

#include <cstdio>
#include <cstring>

#include "gedcom/import_dates.h"
#include "gedcom/import_identifiers.h"
#include "gedcom/import_kinfolio.h"
#include "gedcom/import_reader.h"
#include "gedcom/kept_values.h"
#include "shared/console/screen.h"
#include "shared/data/configuration.h"
#include "shared/data/records.h"

bool import_cancelled = false;
bool import_too_many_persons = false;

namespace {

bool equal(const char* a, const char* b) { return std::strcmp(a, b) == 0; }

constexpr unsigned kPollEvery = 256;  // persons between looks at the keyboard

int finish_output(DosFile* out) {
  if (import_cancelled) return -1;
  return dos_flush(out) == 0 ? 0 : -1;
}

}  // namespace

namespace {

// The number in decimal at `out`; returns the end.
char* decimal(unsigned number, char* out) {
  char digits[12];
  int n = 0;
  do {
    digits[n++] = static_cast<char>('0' + number % 10);
    number /= 10;
  } while (number != 0);
  while (n > 0) *out++ = digits[--n];
  return out;
}

}  // namespace

void show_person_progress(unsigned number, const char* name, bool blank_after_number) {
  // "\t\t#%-5u %-31.30s\r" (without the blank after the number on request),
  // put together here: the import shows one for every person six times.
  char line[64] = "\t\t#";
  char* end = decimal(number, line + 3);
  while (end < line + 8) *end++ = ' ';
  if (blank_after_number) *end++ = ' ';
  const size_t length = strnlen(name, 30);
  std::memcpy(end, name, length);
  end += length;
  for (size_t pad = length; pad < 31; ++pad) *end++ = ' ';
  *end++ = '\r';
  *end = '\0';
  console_write(line);
}

bool next_person(unsigned* person) {
  // Each maker counts the INDI records from 0; the number it gets is the
  // import's number of that record (import_kinfolio.h).
  static unsigned ordinal = 0;
  static unsigned last = 0;
  ordinal = (*person == 0 || *person != last) ? 1 : ordinal + 1;
  *person = last = import_person_number(ordinal);
  if (ordinal % kPollEvery == 0 && poll_key() == KEY_CODE_ESC) import_cancelled = true;
  return !import_cancelled;
}

void put_person_number(char* field, unsigned number) {
  char text[16];
  *decimal(number, text) = '\0';
  size_t length = strnlen(text, NUMBER_SIZE - 1);
  std::memcpy(field, text, length);
  field[length] = '\0';
}

void shown_name(char* shown, const char* value) {
  char name[GEDCOM_VALUE_SIZE];
  std::strcpy(name, value);
  clean_name(name);
  const size_t length = strnlen(name, 30);
  std::memcpy(shown, name, length);
  shown[length] = '\0';
}

int make_tree_settings(const std::string& text, const char* file_name, DosFile* out) {
  console_printf("\n\tMaking '%s'\n", file_name);
  GedcomSource source{&text, 0};
  RecordContext context;
  clear_record_context(&context);
  bool written = false;
  auto write_settings = [&] {
    // Our own export carries the tree's two flags; any other file gives a
    // name list in number order, numeric dates month first.
    const KinfolioSettings& carried = kinfolio_settings();
    set_name_list_order(carried.name_order_given && carried.name_order[0] == '\0' ? "" : "N");
    std::strcpy(usa_date_format, carried.usa_dates_given ? carried.usa_dates : "Y");
    for (const auto& heading : item_headings) dos_printf(out, "%s\n", heading);
    dos_printf(out, "%s\n%s\n", name_list_order, usa_date_format);
    written = true;
  };
  while (read_gedcom_line(&source) != -1) {
    if (gedcom_line.level == 0 && equal(context.tags[0], "HEAD")) {
      write_settings();
      break;
    }
    int item = 0;
    if (gedcom_line.level == 1 && equal(context.tags[0], "HEAD") && equal(gedcom_line.tag, "MISC") &&
        misc_label(gedcom_line.value, &item)) {
      const char* heading = std::strlen(gedcom_line.value) > 8 ? gedcom_line.value + 8 : "";
      squeeze_copy(item_headings[item - 1], heading, CONFIG_TEXT_SIZE);
    }
    update_record_context(&context);
  }
  // A file without a header, or with nothing after it, still gets its settings.
  if (!written) write_settings();
  return finish_output(out);
}

int make_name_list(const std::string& text, const char* file_name, DosFile* out,
                   DosFile* identifier_file) {
  console_printf("\tMaking '%s'\n", file_name);
  // A person takes some hundreds of bytes of a file.
  begin_identifier_table(identifier_file, text.size() / 256);
  GedcomSource source{&text, 0};
  RecordContext context;
  clear_record_context(&context);
  NameRecord record{};
  char identifier[GEDCOM_XREF_SIZE] = "";
  // The first NAME and the first TITL (whole, as the file has them); later
  // ones are kept as reference lines.
  std::string_view name, title;
  bool named = false, titled = false;
  int births = 0;
  bool birth_dated = false;
  unsigned person = 0;
  auto finish_person = [&] {
    add_identifier(identifier);
    if (named || titled) name_list_name(name, title, record.name);
    put_person_number(record.number, person);
    std::snprintf(record.flag, FLAG_SIZE, "%s", kinfolio_flag(person));
    write_name_record(out, &record);
    show_person_progress(person, record.name, true);
  };
  while (read_gedcom_line(&source) != -1) {
    if (gedcom_line.level == 0) {
      if (in_indi_record(&context)) finish_person();
      record = NameRecord{};
      identifier[0] = '\0';
      name = title = {};
      named = titled = birth_dated = false;
      births = 0;
      if (equal(gedcom_line.tag, "INDI")) {
        std::strcpy(identifier, gedcom_line.xref);
        if (!next_person(&person)) return -1;
        if (person > IMPORT_PERSON_LIMIT) {
          import_too_many_persons = true;
          return -1;
        }
      }
    } else if (in_indi_record(&context)) {
      if (gedcom_line.level == 1 && equal(gedcom_line.tag, "NAME") && !named) {
        name = gedcom_text.value;
        named = true;
      } else if (gedcom_line.level == 1 && equal(gedcom_line.tag, "TITL") && !titled) {
        title = gedcom_text.value;
        titled = true;
      } else if (gedcom_line.level == 1 && equal(gedcom_line.tag, "BIRT")) {
        ++births;
      } else if (gedcom_line.level == 2 && equal(context.tags[1], "BIRT") && equal(gedcom_line.tag, "DATE") &&
                 births == 1 && !birth_dated) {
        convert_gedcom_date();
        squeeze_copy(record.birth_date, gedcom_line.value, DATE_SIZE);
        birth_dated = true;
      }
    }
    update_record_context(&context);
  }
  if (in_indi_record(&context)) finish_person();
  return finish_output(out);
}

int make_address_book(const std::string& text, const char* file_name, DosFile* out) {
  console_printf("\n\tMaking '%s'\n", file_name);
  GedcomSource source{&text, 0};
  RecordContext context;
  clear_record_context(&context);
  AddressRecord record{};
  char shown[NAME_SIZE] = "";
  int taken = 0;
  bool named = false;
  int addresses = 0;      // ADDR lines: the first is the address, later ones are kept lines
  bool aliased = false;   // a text ALIA taken (an ALIA that points to a person is a kept line)
  int infos = 0;
  unsigned person = 0;
  auto finish_person = [&] {
    if (const AddressRecord* entry = kinfolio_address(person)) {
      record = *entry;
      taken = 1;
    }
    if (taken == 0) return;
    put_person_number(record.number, person);
    write_address_record(out, &record);
    show_person_progress(person, shown, true);
  };
  while (read_gedcom_line(&source) != -1) {
    const char* tag = gedcom_line.tag;
    if (gedcom_line.level == 0) {
      if (in_indi_record(&context)) finish_person();
      record = AddressRecord{};
      shown[0] = '\0';
      taken = 0;
      named = aliased = false;
      addresses = infos = 0;
      if (equal(tag, "INDI") && !next_person(&person)) return -1;
    } else if (in_indi_record(&context) && gedcom_line.level == 1) {
      if (equal(tag, "NAME") && !named) {
        shown_name(shown, gedcom_line.value);
        clean_name(gedcom_line.value);
        squeeze_copy(record.label_name, gedcom_line.value, ADDRESS_LINE_SIZE);
        named = true;
      } else if (equal(tag, "ALIA") && !aliased && !is_pointer_value(gedcom_text.value)) {
        clean_name(gedcom_line.value);
        squeeze_copy(record.label_name, gedcom_line.value, ADDRESS_LINE_SIZE);
        aliased = true;
        ++taken;
      } else if (equal(tag, "ADDR")) {
        if (++addresses == 1) {
          squeeze_copy(record.street, gedcom_line.value, ADDRESS_LINE_SIZE);
          ++taken;
        }
      } else if (equal(tag, "PHON")) {
        if (record.home_phone[0] == '\0') {
          squeeze_copy(record.home_phone, gedcom_line.value, PHONE_SIZE);
        } else if (record.work_phone[0] == '\0') {
          squeeze_copy(record.work_phone, gedcom_line.value, PHONE_SIZE);
        }
        ++taken;
      } else if (equal(tag, "INFO")) {
        if (++infos == 1) squeeze_copy(record.memo, gedcom_line.value, 56);
        ++taken;
      }
    } else if (in_indi_record(&context) && gedcom_line.level == 2 && equal(context.tags[1], "ADDR") &&
               equal(tag, "ADDR") && addresses == 1) {
      if (record.city[0] == '\0') {
        squeeze_copy(record.city, gedcom_line.value, ADDRESS_LINE_SIZE);
      } else if (record.zip[0] == '\0') {
        squeeze_copy(record.zip, gedcom_line.value, ADDRESS_LINE_SIZE);
      }
      ++taken;
    }
    update_record_context(&context);
  }
  if (in_indi_record(&context)) finish_person();
  return finish_output(out);
}

bool is_pointer_value(std::string_view value) {
  return value.size() >= 3 && value.front() == '@' && value.back() == '@' && value[1] != '@' &&
         value.find('@', 1) == value.size() - 1;
}
