// Address labels: single labels, the questions of the multiple-label and
// address book printouts with ADDRBOOK.TMP, and the labels' second phase.
#pragma once

#include <string>

#include "shared/data/dos_file.h"
#include "shared/data/records.h"
#include "shared/names/surname_key.h"

void print_individual_labels();
// Asks the questions of menu item 3 (address_book false) or 4 (true) and
// writes ADDRBOOK.TMP unless the user leaves with ESC.
void ask_label_questions(bool address_book);
// The "LABELS" second phase: prints ADDRBOOK.TMP as labels.
void print_multiple_labels();

// Name of the file the label questions leave for the sort and second phase.
constexpr const char* LABEL_FILE_NAME = "ADDRBOOK.TMP";
// Writes ADDRBOOK.TMP from the address book file: the key, then the number,
// label name, street, city and zip; by zip code the key starts with the zip
// and the phones and memo are left out. Honours subgroup_selection. An older
// ADDRBOOK.TMP is replaced only once the new one is complete. Returns 0, or
// -1 when nothing new was written (address file or ADDRBOOK.TMP unusable).
int write_label_file(bool by_zip_code);

// Asks a one-character question of the second phases at the cursor, the
// answer "N" by default and typed in upper case. Returns 27 on ESC,
// otherwise the first character of the answer (0 when emptied).
int ask_yes_no(const char* question);

// Prints one six-line label (four lines and two empty ones) on report_out.
void print_label(const char* name, const char* street, const char* city, const char* zip);

// The person prompt of the single labels: edits `name` (31 bytes) and
// `number` (6 bytes) under `title`. Returns 27 on ESC, 0 when both are
// filled in (or the name was left empty), 1 otherwise.
int person_prompt(char* name, char* number, const char* title);
