// One line of ADDRBOOK.TMP as the second phases read it: the label printout
// wants the key and address fields, the address book the whole record.
#pragma once

#include "shared/data/dos_file.h"
#include "shared/data/records.h"

constexpr int LABEL_KEY_SIZE = 80;
constexpr int LABEL_MEMO_KEPT = 56;  // 55 memo characters reach the printout

struct LabelRecord {
  char key[LABEL_KEY_SIZE];
  char number[NUMBER_SIZE];
  char name[ADDRESS_LINE_SIZE];
  char street[ADDRESS_LINE_SIZE];
  char city[ADDRESS_LINE_SIZE];
  char zip[ADDRESS_LINE_SIZE];
  char home_phone[PHONE_SIZE];
  char work_phone[PHONE_SIZE];
  char memo[LABEL_MEMO_KEPT];
};

// How much of a line is read: up to the zip code (the rest of the line, the
// phones and memo of a full record, is skipped unread), or all of it.
enum class LabelFields { through_zip, all };

// Reads the fields `wanted` of the next line that holds a record; fields
// missing from a short line are empty, and so are those not wanted. Returns
// 0, or DOS_EOF when the file has no further record (a last line without
// its line end counts when its person number holds text).
int read_label_record(DosFile* file, LabelRecord* record, LabelFields wanted);
