// The configuration: installation settings (KINFO.DAT) and the settings of
// the current tree (<base>.DAT), loaded at start and saved whole.
//
// The values are process-wide text buffers sized as their fields (characters
// + 1), because the setup screen edits them in place with the line editor.
// This file owns them; only load_configuration, save_configuration and the
// screens that edit a setting write them. The base name and the name list
// order are read-only elsewhere: jobs change them with set_base_name and
// set_name_list_order.
#pragma once

constexpr int CONFIG_TEXT_SIZE = 32;  // base name, headings, destination
constexpr int CONFIG_FLAG_SIZE = 2;   // one-character settings
constexpr int DATA_FILE_NAME_SIZE = CONFIG_TEXT_SIZE + 4;

extern const char (&base_name)[CONFIG_TEXT_SIZE];     // current tree: [drive][dir]NAME
extern char printer_type[CONFIG_FLAG_SIZE];           // "0".."4"
extern char item_headings[5][CONFIG_TEXT_SIZE];       // misc item headings, upper case
extern char printer_adds_newlines[CONFIG_FLAG_SIZE];  // "N": reports get CR LF
extern char usa_date_format[CONFIG_FLAG_SIZE];        // "N": numeric dates are D-M-Y
extern char monochrome[CONFIG_FLAG_SIZE];             // "Y" or "N"
extern char print_destination[CONFIG_TEXT_SIZE];      // CON, SCREEN, LPT1, NUL or a file
extern const char (&name_list_order)[CONFIG_FLAG_SIZE];  // "S", "B", "N" or empty

// The five person files of the current tree, derived from base_name.
extern char name_file[DATA_FILE_NAME_SIZE];       // <base>.NAM
extern char genealogy_file[DATA_FILE_NAME_SIZE];  // <base>.GEN
extern char address_file[DATA_FILE_NAME_SIZE];    // <base>.ADR
extern char biography_file[DATA_FILE_NAME_SIZE];  // <base>.BIO
extern char reference_file[DATA_FILE_NAME_SIZE];  // <base>.REF

// The current drive letter for the drive rule. Always 'C' on this platform;
// tests set it to see the floppy-drive rule at work.
extern char current_drive;

// Puts every setting back to its value before anything is loaded.
void reset_configuration();
// Loads KINFO.DAT (by the drive rule) and then <base>.DAT, which overrides the
// headings, the name list order and the date format; derives the file names.
void load_configuration();
// Writes <base>.DAT and KINFO.DAT whole; a file that cannot be created is
// skipped silently.
void save_configuration();
// Builds the five data file names from base_name.
void derive_data_file_names();
// Makes `name` (cut to 31 characters) the base name and derives the five
// data file names from it.
void set_base_name(const char* name);
// Sets the name list order ("S", "B", "N" or "").
void set_name_list_order(const char* order);
// The two settings' buffers, for the setup screen's form, which edits them
// in place.
char* base_name_field();
char* name_list_order_field();
// "KINFO.DAT", "B:KINFO.DAT" or "A:KINFO.DAT" by the drive rule.
const char* configuration_file_name();
// "SAMPLE10" (or "B:SAMPLE10", "A:SAMPLE10") by the drive rule.
const char* default_base_name();
