// The four letter-case rules of CONVERT NAMES, applied to one name of the
// name list ("John Henry SMITH, Jr.": given names, the surname last, an
// optional suffix after a comma).
#pragma once

enum NameRule {
  NAME_RULE_MIXED_CASE = 1,        // John Henry Smith
  NAME_RULE_ALL_UPPER = 2,         // JOHN HENRY SMITH
  NAME_RULE_UPPER_SURNAMES = 3,    // John Henry SMITH
  NAME_RULE_SELECTED_SURNAME = 4,  // SMITH upper case where it begins with the typed surname
};

// Converts `name` in place by `rule`, then applies the suffix step. For rule
// 4, `selected` is the typed surname (compared without regard to case over
// its own length); it is ignored by the other rules.
void convert_name_case(char* name, int rule, const char* selected);
