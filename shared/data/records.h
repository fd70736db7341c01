// Records of the five person files of a tree, read and written in their exact
// layouts, so that no screen ever parses a record by hand.
//
// Field buffers are sized as the field reader wants them: the field's
// maximum number of characters plus one. A read fills a record and returns
// 0, or DOS_EOF when the file has no further record. A last line that lacks
// its line end is still a record when its person number (for the name list:
// the name and the number) was reached and holds text; its missing fields
// are empty. A last line that ends earlier, such as an empty one, is none. Writers produce the layouts byte for byte (the file
// layer adds the CR on disk) and return 0, or -1 on a write error.
#pragma once

#include "shared/data/dos_file.h"

constexpr int NAME_SIZE = 31;
constexpr int NUMBER_SIZE = 6;
constexpr int DATE_SIZE = 12;
constexpr int FLAG_SIZE = 2;
constexpr int PLACE_SIZE = 25;
constexpr int MISC_ITEM_SIZE = 32;
constexpr int ADDRESS_LINE_SIZE = 31;
constexpr int PHONE_SIZE = 25;
constexpr int MEMO_SIZE = 65;
constexpr int BLOCK_LINE_SIZE = 80;

// Name list file: name|number|birth date|flag
struct NameRecord {
  char name[NAME_SIZE];
  char number[NUMBER_SIZE];
  char birth_date[DATE_SIZE];
  char flag[FLAG_SIZE];  // read only when the date ended with '|'
};
int read_name_record(DosFile* file, NameRecord* record);
int write_name_record(DosFile* file, const NameRecord* record);
// Appends a record to the name list file `file_name` (created when missing),
// on a line of its own even when the file's last line lacks its line end.
// 0, or -1 when the file could not be opened or written, or the tree may
// not be changed (tree_change.h: the user has been told). The file as it
// was is kept in the tree's history.
int append_name_record(const char* file_name, const NameRecord* record);

struct Marriage {
  char spouse[NUMBER_SIZE];
  char place[PLACE_SIZE];
  char date[DATE_SIZE];
};

// Genealogy file: 24 fields each followed by '|', then the sex.
struct GenealogyRecord {
  char number[NUMBER_SIZE];
  char birth_date[DATE_SIZE];
  char birth_place[PLACE_SIZE];
  char death_date[DATE_SIZE];
  char death_place[PLACE_SIZE];
  char father[NUMBER_SIZE];
  char mother[NUMBER_SIZE];
  Marriage marriages[4];
  char misc[5][MISC_ITEM_SIZE];
  char sex[FLAG_SIZE];  // read only when field 24 ended with '|'
};
int read_genealogy_record(DosFile* file, GenealogyRecord* record);
int write_genealogy_record(DosFile* file, const GenealogyRecord* record);
// The fields after the person number (birth date to sex), for readers that
// read the number themselves. Strict: returns '\n' when the record ended
// with its line end, DOS_EOF when the file ended first (the record is then
// incomplete and not to be used, a last line without its line end too).
// The sex is empty unless the last item ended with '|'.
int read_genealogy_fields(DosFile* file, GenealogyRecord* record);
// Writes the fields after the person number, each but the sex followed by
// "|", and the line end; 0 or -1.
int write_genealogy_fields(DosFile* file, const GenealogyRecord* record);

// Address book file: 8 fields, no separator after the memo.
struct AddressRecord {
  char number[NUMBER_SIZE];
  char label_name[ADDRESS_LINE_SIZE];
  char street[ADDRESS_LINE_SIZE];
  char city[ADDRESS_LINE_SIZE];
  char zip[ADDRESS_LINE_SIZE];
  char home_phone[PHONE_SIZE];
  char work_phone[PHONE_SIZE];
  char memo[MEMO_SIZE];  // read only when the work phone ended with '|'
};
// `memo_size` lets a reader keep fewer memo characters (56 keeps 55).
int read_address_record(DosFile* file, AddressRecord* record, int memo_size = MEMO_SIZE);
int write_address_record(DosFile* file, const AddressRecord* record);

// The one reading of a person number as a value: leading blanks skipped, an
// optional sign, then the digits up to the first other character; 0 when
// there are none (no person). A negative number gives its negative value,
// and a long run of digits stops growing at PERSON_NUMBER_SATURATION, so no
// text wraps round to a small number; callers check the range they handle
// (1 to HIGHEST_PERSON_NUMBER for a person).
constexpr long HIGHEST_PERSON_NUMBER = 65535;
constexpr long PERSON_NUMBER_SATURATION = 1000000;
long person_number_value(const char* text);
// The same value with a negative one read as 0 (no person), for the jobs that
// write numbers into sorted keys or renumber them.
unsigned person_number_or_none(const char* text);
// The value when it names a person (1 to HIGHEST_PERSON_NUMBER), else 0.
unsigned person_number_in_range(const char* text);

// Reads the number field of the next line record and leaves the file after
// it (for finding a person's record); returns its terminator.
int read_record_number(DosFile* file, char number[NUMBER_SIZE]);

// Blocks of the biography and reference files: "|" number, text lines, "|".
// Moves to the next block and reads its number; returns 0, or DOS_EOF.
int read_block_start(DosFile* file, char number[NUMBER_SIZE]);
// Reads one text line of the current block into `line` (`size` bytes);
// returns '\n' for a text line, '|' when the block's closing "|" was reached,
// DOS_EOF at the end of the file.
int read_block_line(DosFile* file, char* line, int size);
// Skips the rest of the current block up to and including its closing "|".
int skip_block(DosFile* file);
// Writes "\n|<number>\n", the lines (each ended by "\n") and "|\n".
int write_block(DosFile* file, const char* number, const char* const* lines, int line_count);
