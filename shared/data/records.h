// Records of the five person files of a tree, read and written in their exact
// layouts, so that no screen ever parses a record by hand.
//
// A line record is read from its own line: the line is split at "|" and each
// field is kept as the field reader keeps it (characters below a blank and
// byte 255 dropped, at most the field's size - 1 characters). A trailing
// field (flag, sex, memo) is read only when the line holds a separator
// before it; fields the line lacks are empty, and a record never takes
// fields from the next line. A blank line (nothing but control characters)
// is no record: it is passed over by readers and passed through by the
// record cursor (record_cursor.h). A last line that lacks its line end is a
// record only when its person number was reached and holds text.
//
// Field buffers are sized as the field reader wants them: the field's
// maximum number of characters plus one. The stream readers fill a record
// and return 0, or DOS_EOF when the file has no further record. Writers
// produce the layouts byte for byte (the file layer adds the CR on disk) and
// return 0, or -1 on a write error.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "shared/data/dos_file.h"
#include "shared/data/number_reader.h"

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
// The line a writer writes for a record, line end included.
std::string name_record_text(const NameRecord& record);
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
std::string genealogy_record_text(const GenealogyRecord& record);
// Makes a record ready to be written as the suite writes genealogy records:
// a father, mother or spouse field whose value, taken as an unsigned 16-bit
// number, is 0 (empty, "0", "00000", text without digits) is emptied, and
// the sex is upper-cased.
void tidy_genealogy_record(GenealogyRecord* record);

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
std::string address_record_text(const AddressRecord& record);

// The one reading of a person number as a value (number_reader.h): leading
// blanks skipped, an optional sign, then the digits up to the first other
// character; 0 when there are none (no person). A negative number gives its
// negative value, and a long run of digits stops growing at
// PERSON_NUMBER_SATURATION; callers check the range they handle (1 to
// HIGHEST_PERSON_NUMBER for a person).
constexpr long HIGHEST_PERSON_NUMBER = 65535;
constexpr long PERSON_NUMBER_SATURATION = NUMBER_SATURATION;
long person_number_value(const char* text);
// The same value with a negative one read as 0 (no person), for the jobs that
// write numbers into sorted keys or renumber them.
unsigned person_number_or_none(const char* text);
// The value when it names a person (1 to HIGHEST_PERSON_NUMBER), else 0.
unsigned person_number_in_range(const char* text);
// Whether `text` is a person number as data files write it: digits without
// a leading zero, 1 to 65,535.
bool plain_person_number(const char* text);

// One line of a line-record file and how it reads as a record.
struct RecordLine {
  std::string bytes;   // the line as read (text mode), without its line end
  bool ended = false;  // the line end was there (a last line may lack it)
};
// Reads the next line; returns '\n', or DOS_EOF when the file ended before a
// line end (`line->bytes` then holds what stood before the end, empty at the
// very end).
int read_record_line(DosFile* file, RecordLine* line);
// True when the line holds nothing but characters the field reader drops.
bool blank_line(std::string_view bytes);
// Field `index` (0-based) of a line as the field reader keeps it in a
// buffer of `size` bytes; empty when the line has fewer fields. Returns
// true when the line has that field.
bool line_field(std::string_view bytes, int index, char* buffer, int size);
// The number of fields of the line ("|" count + 1).
int line_field_count(std::string_view bytes);

// Reads a line as a record of each layout, starting at field `first` (a
// temporary file may put a sort key before the record). Returns true when
// the line is a record (see the rules at the top of this file).
bool parse_name_record(const RecordLine& line, NameRecord* record, int first = 0);
bool parse_genealogy_record(const RecordLine& line, GenealogyRecord* record);
bool parse_address_record(const RecordLine& line, AddressRecord* record, int memo_size = MEMO_SIZE,
                          int first = 0);
// True when a record line holds every field its layout requires (the
// optional trailing one aside) and its line end: nothing of it was cut.
bool whole_name_line(const RecordLine& line);
bool whole_genealogy_line(const RecordLine& line);
bool whole_address_line(const RecordLine& line);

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
// Reads one text line of the current block whole, however long, into `line`
// (characters below a blank and byte 255 dropped, as the field reader drops
// them); returns what ended it as read_block_line does.
int read_whole_block_line(DosFile* file, std::string* line);
// Skips the rest of the current block up to and including its closing "|".
int skip_block(DosFile* file);
// Writes "\n|<number>\n", the lines (each ended by "\n") and "|\n".
int write_block(DosFile* file, const char* number, const char* const* lines, int line_count);
// A block as it stands in the file: "|<number>\n", the lines (each ended
// by "\n") and "|", without the empty line before it and the line end after.
std::string block_text(const char* number, const std::vector<std::string>& lines);
