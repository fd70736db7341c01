// The family reports: a family group sheet, a pedigree chart, an ancestor
// list and a descendant list of one person, printed to the output device
// set up for the tree, chosen in a small window (F9 on the family records
// screen).
#pragma once

// The window "1 FAMILY GROUP SHEET" ... "4 DESCENDANTS" for the person, then
// the chosen report (ancestors and descendants first ask for a number of
// generations, preset 5 and 3, at most 99). 0 when a report was printed,
// -1 when none was (ESC, no such person, the genealogy file not held).
// The current genealogy record is as it was before the call; the screen is
// not: the caller draws its own again.
int print_family_reports(const char* person_number);
// The same window (the number given as a person number's value).
int print_family_report_window(unsigned person);

// Each report to the output device, which the caller has opened; the store
// and the name-list cache loaded (family_report_load). A generation count
// counts the person as the first generation.
void print_family_group_sheet(unsigned person);
void print_pedigree_chart(unsigned person);
void print_ancestor_report(unsigned person, int generations);
void print_descendant_report(unsigned person, int generations);
