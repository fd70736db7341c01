// Where the name list window reads its records: a copy of the name list file
// held in memory while the window is open, or the open file itself when
// memory is short. Both are read through the same record reader of the file
// layer, with raw byte offsets as reading positions, so the window never
// cares which one it has and each record it shows is known by its place in
// the file.
#pragma once

#include <string>

#include "shared/data/dos_file.h"
#include "shared/data/records.h"

struct NameListSource {
  bool in_memory = false;      // the copy in `bytes`, else the file
  std::string bytes;           // the file's bytes, as on disk
  DosFile* file = nullptr;     // records: the copy or the file, in text mode
  DosFile* raw = nullptr;      // the file in binary mode, for walking back
  long position = 0;           // raw offset of the next record to read
  long length = 0;             // where the text ends (closing Ctrl-Z bytes excluded)
  long record_start = -1;      // raw offset of the record read last
  long chunk_start = 0;        // bytes of the file held for walking back
  std::string chunk;
};

// Opens the name list file: into memory when the free memory, less the
// reserve kept for the rest of the program, holds it, otherwise as an open
// file. A missing file gives an empty list. Position at the start.
void name_list_source_open(NameListSource* source, const char* file_name);
void name_list_source_close(NameListSource* source);
// Reads the next record (read_name_record); 0, or DOS_EOF at the end of the
// list. Its raw offset in the file is left in record_start.
int name_list_source_read(NameListSource* source, NameRecord* record);
void name_list_source_rewind(NameListSource* source);
void name_list_source_to_end(NameListSource* source);
// Walks back over line ends (CR LF, LF or a lone CR) until `count` record
// starts are passed, stopping at the start of the list.
void name_list_source_move_back(NameListSource* source, int count);
