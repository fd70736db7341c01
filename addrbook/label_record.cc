// Reading the lines of ADDRBOOK.TMP (label_file.cc describes their forms).
#include "addrbook/label_record.h"

#include <iterator>

#include "shared/data/field_reader.h"

int read_label_record(DosFile* file, LabelRecord* record, LabelFields wanted) {
  struct Field {
    char* buffer;
    int size;
  } fields[] = {
      {record->key, LABEL_KEY_SIZE},     {record->number, NUMBER_SIZE},
      {record->name, ADDRESS_LINE_SIZE}, {record->street, ADDRESS_LINE_SIZE},
      {record->city, ADDRESS_LINE_SIZE}, {record->zip, ADDRESS_LINE_SIZE},
      {record->home_phone, PHONE_SIZE},  {record->work_phone, PHONE_SIZE},
      {record->memo, LABEL_MEMO_KEPT},
  };
  constexpr int kThroughZip = 6;
  const int all = static_cast<int>(std::size(fields));
  const int count = wanted == LabelFields::all ? all : kThroughZip;
  int end = '|';
  for (int i = 0; i < count; ++i) {
    if (end != '|') {
      fields[i].buffer[0] = '\0';  // a short line: the missing fields are empty
      continue;
    }
    end = read_field(fields[i].buffer, fields[i].size, file);
    if (end == DOS_EOF) return DOS_EOF;
  }
  for (int i = count; i < all; ++i) fields[i].buffer[0] = '\0';
  if (end == '|') skip_line(file);
  return 0;
}
