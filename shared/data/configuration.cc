// The configuration: KINFO.DAT for the installation, <base>.DAT for the tree.
//
// Both files are lists of values, one per line, read with the field reader
// and written whole with "%s\n" per value. KINFO.DAT is found by the drive
// rule (with two floppy drives, the data disk is the other drive); <base>.DAT
// follows the current tree and overrides the tree's own settings. The values
// are plain buffers that the setup screen edits in place.
#include "shared/data/configuration.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

#include "shared/data/disk_guard.h"
#include "shared/data/field_reader.h"
#include "shared/data/safe_rewrite.h"

// Built-in values, which a program keeps when there is no configuration file.
namespace {
char base_name_text[CONFIG_TEXT_SIZE] = "SAMPLE10";
char name_list_order_text[CONFIG_FLAG_SIZE];
}  // namespace
const char (&base_name)[CONFIG_TEXT_SIZE] = base_name_text;
const char (&name_list_order)[CONFIG_FLAG_SIZE] = name_list_order_text;
char printer_type[CONFIG_FLAG_SIZE];
char item_headings[5][CONFIG_TEXT_SIZE];
char printer_adds_newlines[CONFIG_FLAG_SIZE];
char usa_date_format[CONFIG_FLAG_SIZE];
char monochrome[CONFIG_FLAG_SIZE] = "N";
char print_destination[CONFIG_TEXT_SIZE] = "LPT1";

char name_file[DATA_FILE_NAME_SIZE] = "SAMPLE10.NAM";
char genealogy_file[DATA_FILE_NAME_SIZE] = "SAMPLE10.GEN";
char address_file[DATA_FILE_NAME_SIZE] = "SAMPLE10.ADR";
char biography_file[DATA_FILE_NAME_SIZE] = "SAMPLE10.BIO";
char reference_file[DATA_FILE_NAME_SIZE] = "SAMPLE10.REF";

char current_drive = 'C';

namespace {

// Built-in values, so that a program without any configuration file still
// has a tree and a destination.
void set_text(char* target, int size, const char* value) {
  std::snprintf(target, static_cast<size_t>(size), "%s", value);
}

void upper_case(char* text) {
  for (; *text; ++text) *text = static_cast<char>(std::toupper(static_cast<unsigned char>(*text)));
}

// One value per line. A "|" ends the value and the rest of its line is
// skipped, so a stray separator cannot shift the values that follow.
void read_value(char* buffer, int size, DosFile* file) {
  if (read_field(buffer, size, file) == '|') skip_line(file);
}

// The tree settings file of the current base name: "<base>.DAT".
void tree_settings_name(char* out, size_t size) { std::snprintf(out, size, "%s.DAT", base_name); }

void read_tree_settings(DosFile* file) {
  for (auto& heading : item_headings) read_value(heading, CONFIG_TEXT_SIZE, file);
  read_value(name_list_order_text, CONFIG_FLAG_SIZE, file);
  read_value(usa_date_format, CONFIG_FLAG_SIZE, file);
}

// Writes a settings file whole through a temporary file beside it, so that a
// full disk leaves the old file in place instead of a half-written one. When
// it cannot be written the old file stays, nothing is left behind, and the
// user is told which file it was.
void write_settings_file(const char* name, void (*write_values)(DosFile*)) {
  std::string temporary = std::string(name) + ".NEW";
  rewrite_data_file(name, temporary.c_str(),
                    [write_values](DosFile*, DosFile* out) {
                      write_values(out);
                      return dos_write_error(out) ? -1 : 0;
                    },
                    {.missing_ok = true});
}

void write_configuration_values(DosFile* file) {
  dos_printf(file, "%s\n", base_name);
  dos_printf(file, "%s\n", printer_type);
  for (auto& heading : item_headings) dos_printf(file, "%s\n", heading);
  dos_printf(file, "%s\n", printer_adds_newlines);
  dos_printf(file, "%s\n", usa_date_format);
  dos_printf(file, "%s\n", monochrome);
  dos_printf(file, "%s\n", print_destination);
}

void write_tree_settings(DosFile* file) {
  for (auto& heading : item_headings) dos_printf(file, "%s\n", heading);
  dos_printf(file, "%s\n", name_list_order);
  dos_printf(file, "%s\n", usa_date_format);
}

}  // namespace

const char* configuration_file_name() {
  if (current_drive == 'A') return "B:KINFO.DAT";
  if (current_drive == 'B') return "A:KINFO.DAT";
  return "KINFO.DAT";
}

const char* default_base_name() {
  if (current_drive == 'A') return "B:SAMPLE10";
  if (current_drive == 'B') return "A:SAMPLE10";
  return "SAMPLE10";
}

void derive_data_file_names() {
  std::snprintf(name_file, sizeof name_file, "%s.NAM", base_name);
  std::snprintf(genealogy_file, sizeof genealogy_file, "%s.GEN", base_name);
  std::snprintf(address_file, sizeof address_file, "%s.ADR", base_name);
  std::snprintf(biography_file, sizeof biography_file, "%s.BIO", base_name);
  std::snprintf(reference_file, sizeof reference_file, "%s.REF", base_name);
}

void reset_configuration() {
  current_drive = 'C';
  set_text(base_name_text, CONFIG_TEXT_SIZE, default_base_name());
  printer_type[0] = '\0';
  for (auto& heading : item_headings) heading[0] = '\0';
  printer_adds_newlines[0] = '\0';
  usa_date_format[0] = '\0';
  set_text(monochrome, CONFIG_FLAG_SIZE, "N");
  set_text(print_destination, CONFIG_TEXT_SIZE, "LPT1");
  name_list_order_text[0] = '\0';
  derive_data_file_names();
}

void load_configuration() {
  name_list_order_text[0] = '\0';
  if (DosFile* file = dos_open(configuration_file_name(), "r")) {
    read_value(base_name_text, CONFIG_TEXT_SIZE, file);
    read_value(printer_type, CONFIG_FLAG_SIZE, file);
    for (auto& heading : item_headings) read_value(heading, CONFIG_TEXT_SIZE, file);
    read_value(printer_adds_newlines, CONFIG_FLAG_SIZE, file);
    read_value(usa_date_format, CONFIG_FLAG_SIZE, file);
    read_value(monochrome, CONFIG_FLAG_SIZE, file);
    read_value(print_destination, CONFIG_TEXT_SIZE, file);
    dos_close(file);
  }
  // An empty base name would name the files ".NAM" and so on: the drive
  // rule's default tree stands in for it.
  if (base_name[0] == '\0') set_text(base_name_text, CONFIG_TEXT_SIZE, default_base_name());
  if (std::strcmp(printer_type, "Y") == 0) set_text(printer_type, CONFIG_FLAG_SIZE, "1");
  if (std::strcmp(printer_type, "N") == 0) set_text(printer_type, CONFIG_FLAG_SIZE, "0");

  char settings[DATA_FILE_NAME_SIZE];
  tree_settings_name(settings, sizeof settings);
  if (DosFile* file = dos_open(settings, "r")) {
    read_tree_settings(file);
    dos_close(file);
  }
  for (auto& heading : item_headings) upper_case(heading);
  derive_data_file_names();
  if (std::strcmp(monochrome, "Y") != 0) set_text(monochrome, CONFIG_FLAG_SIZE, "N");
}

void save_configuration() {
  upper_case(base_name_text);
  char settings[DATA_FILE_NAME_SIZE];
  tree_settings_name(settings, sizeof settings);
  write_settings_file(settings, write_tree_settings);
  write_settings_file(configuration_file_name(), write_configuration_values);
  derive_data_file_names();
  if (std::strlen(printer_type) != 1 || printer_type[0] < '0' || printer_type[0] > '4') {
    set_text(printer_type, CONFIG_FLAG_SIZE, "0");
  }
}

void set_base_name(const char* name) {
  set_text(base_name_text, CONFIG_TEXT_SIZE, name);
  derive_data_file_names();
}

void set_name_list_order(const char* order) { set_text(name_list_order_text, CONFIG_FLAG_SIZE, order); }

char* base_name_field() { return base_name_text; }
char* name_list_order_field() { return name_list_order_text; }
