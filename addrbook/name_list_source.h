// Where the name list window reads its records: a text copy of the name list
// file held in memory while the window is open, or the open file itself when
// memory is short. Both give the same records and the same reading position
// semantics, so the window never cares which one it has.
#pragma once

#include <string>

#include "shared/data/dos_file.h"
#include "shared/data/records.h"

struct NameListSource {
  bool in_memory = false;  // text copy in `text`, else `file`
  std::string text;        // the file as read in text mode (line feeds only)
  DosFile* file = nullptr; // opened in binary mode so offsets are raw bytes
  long position = 0;       // offset of the next record to read
  long length = 0;         // of `text`, or of the file
};

// Opens the name list file: into memory when the free memory, less the
// reserve kept for the rest of the program, holds it, otherwise as an open
// file. A missing file gives an empty list. Position at the start.
void name_list_source_open(NameListSource* source, const char* file_name);
void name_list_source_close(NameListSource* source);
// Reads the next record (flag emptied first, read only after a date that
// ended with "|"); 0, or DOS_EOF at the end of the list (a record cut short
// by the end counts only when its person number was read).
int name_list_source_read(NameListSource* source, NameRecord* record);
void name_list_source_rewind(NameListSource* source);
void name_list_source_to_end(NameListSource* source);
// Walks back over line ends until `count` record starts are passed, stopping
// at the start of the list.
void name_list_source_move_back(NameListSource* source, int count);
