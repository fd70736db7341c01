// Address labels: single labels, the questions of the multiple-label and
// address book printouts with ADDRBOOK.TMP, and the labels' second phase.
#pragma once

#include "shared/data/dos_file.h"

void print_individual_labels();
// Asks the questions of menu item 3 (address_book false) or 4 (true) and
// writes ADDRBOOK.TMP unless the user leaves with ESC.
void ask_label_questions(bool address_book);
// The "LABELS" second phase: prints ADDRBOOK.TMP as labels.
void print_multiple_labels();
// Writes the surname-first key of `name` ("SMITH, John") to `file`.
void write_surname_first_key(DosFile* file, const char* name);
