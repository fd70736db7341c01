// Address labels: single labels, the label and address book questions with
// ADDRBOOK.TMP, and the labels' second phase.
#include "addrbook/labels.h"

void print_individual_labels() {}
void ask_label_questions(bool) {}
void print_multiple_labels() {}
void write_surname_first_key(DosFile*, const char*) {}
