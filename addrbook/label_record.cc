// Reading the lines of ADDRBOOK.TMP (label_file.cc describes their forms):
// the sort key, then an address record, read by the record layer.
#include "addrbook/label_record.h"

#include <cstring>

// Reads lines until one parses as an address record from its second field onward, then fills the
// label record: the first field becomes the sort key, the address fields are copied, and the
// phones and memo are copied only when all fields are wanted.
int read_label_record(DosFile* file, LabelRecord* record, LabelFields wanted) {
  RecordLine line;
  AddressRecord address;
  for (;;) {
    const int end = read_record_line(file, &line);
    // Parsing comes before the end check, so a last line that has no line end is still returned
    // when it parses.
    if (parse_address_record(line, &address, LABEL_MEMO_KEPT, 1)) break;
    if (end == DOS_EOF) return DOS_EOF;
  }
  line_field(line.bytes, 0, record->key, LABEL_KEY_SIZE);
  std::memcpy(record->number, address.number, sizeof record->number);
  std::memcpy(record->name, address.label_name, sizeof record->name);
  std::memcpy(record->street, address.street, sizeof record->street);
  std::memcpy(record->city, address.city, sizeof record->city);
  std::memcpy(record->zip, address.zip, sizeof record->zip);
  const bool all = wanted == LabelFields::all;
  // When only the fields through the zip are wanted, copying the single byte of "" leaves the
  // field empty.
  std::memcpy(record->home_phone, all ? address.home_phone : "", all ? sizeof record->home_phone : 1);
  std::memcpy(record->work_phone, all ? address.work_phone : "", all ? sizeof record->work_phone : 1);
  std::memcpy(record->memo, all ? address.memo : "", all ? sizeof record->memo : 1);
  return 0;
}
