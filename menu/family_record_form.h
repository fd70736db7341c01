// The FAMILY RECORDS form: where each field of a person's genealogy record
// stands on the screen, the picture drawn under it, and what is shown beside
// the fields (the names of the persons a number field names, dates that the
// date reader cannot read in the warning colour).
#pragma once

#include "shared/names/person_form.h"
#include "shared/data/records.h"

// Field indexes of the form, in the order ENTER moves through them.
enum FamilyField {
  FAMILY_NAME = 0,
  FAMILY_NUMBER,
  FAMILY_SEX,
  FAMILY_BIRTH_DATE,
  FAMILY_BIRTH_PLACE,
  FAMILY_DEATH_DATE,
  FAMILY_DEATH_PLACE,
  FAMILY_FATHER,
  FAMILY_MOTHER,
  FAMILY_SPOUSE_1,  // then place and date; marriage k at FAMILY_SPOUSE_1 + 3 * k
  FAMILY_ITEM_1 = FAMILY_SPOUSE_1 + 12,
  FAMILY_FIELD_COUNT = FAMILY_ITEM_1 + 5,
};

constexpr unsigned char FAMILY_WARNING_ATTR = 0x6E;  // an unreadable date: yellow on brown

// The form with the steps Up and Down take on it (ended by a column 0).
extern const FormField family_layout[FAMILY_FIELD_COUNT + 1];
// The same fields with every step 0: edit_form in boundary mode 1 then hands
// each ENTER, Up, Down, Home and End back, so the screen moves the cursor
// itself and shows the names beside number fields as soon as one is left.
const FormField* family_edit_table();

// Points `buffers` (FAMILY_FIELD_COUNT entries) at the fields of `record`,
// the first two at the current person's NAME and NUMBER.
void family_point_buffers(GenealogyRecord* record, char** buffers);
// True when one of the fields after NAME and NUMBER differs.
bool family_records_differ(const GenealogyRecord& a, const GenealogyRecord& b);
// True when the index is a field holding a person number (father, mother,
// a spouse).
bool family_is_person_field(int index);

// Draws the window, the item headings and the function-key bar.
void family_draw_window();
void family_show_key_bar();
// Shows every field, the names beside the number fields and the warning
// colour on unreadable dates.
void family_show_fields(char* const* buffers);
// The name shown beside a person-number field: "" for an empty field, the
// person's name, or "NO SUCH PERSON".
void family_name_for(const char* number, char name[NAME_SIZE]);
// True when `date` holds text of which the date reader finds nothing.
bool family_date_unreadable(const char* date);

// Asks `question` in the prompt box with a one-letter answer in upper case
// (`default_answer` "Y" or "N"); returns the letter, or 27 for ESC.
int family_ask(const char* question, const char* default_answer);
