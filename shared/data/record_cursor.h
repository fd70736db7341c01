// The record cursor: the one way a job walks or rewrites a person file.
//
// A job never reads the bytes of a data file itself. It gives the cursor a
// function that is called for each unit of the file in order: a line of a
// line-record file (name list, genealogy, address book), or a block of a
// block file (biography, references) and the text between blocks. The
// function sees the unit's bytes as they stand and, for a record, the record
// as the record readers (records.h) read it, and answers what becomes of it:
// keep (the default: its bytes are written back unchanged), drop, replace
// (by a record written in its layout, or by other bytes) or insert after
// (records or bytes added after it). A function called once more at the end
// may add records at the end of the file. A unit the job does not change
// keeps every byte, damaged or not.
//
// A rewrite goes through the one safe rewrite (safe_rewrite.h): the result
// is written into a temporary file that replaces the data file only when it
// is complete. Several files of one user action go together, through
// cursor_step and rewrite_data_files. Without an output (walk_data_file) the
// cursor only reads.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "shared/data/dos_file.h"
#include "shared/data/records.h"
#include "shared/data/safe_rewrite.h"

enum class DataFileKind { kNames, kGenealogy, kAddresses, kBlocks };

// A block of the biography or reference file: "|" and the person number on
// the opening line, text lines, and a closing "|".
struct BlockText {
  char number[NUMBER_SIZE] = "";  // as the field reader reads the opening line
  // The text lines, characters below a blank and byte 255 dropped (as the
  // field reader drops them), not cut to any width.
  std::vector<std::string> lines;
};

class RecordCursor {
 public:
  // What the unit under the cursor is.
  DataFileKind kind() const { return kind_; }
  // The unit's bytes as read (text mode, CR LF read as one line feed): a
  // line without its line end, or a block from its opening "|" through its
  // closing "|", or the text between two blocks.
  const std::string& bytes() const { return line_.bytes; }
  // A line-record file: whether the line had its line end (a last line may
  // lack it).
  bool ended() const { return line_.ended; }
  // A record (a line that reads as a record; a block, opened by "|"), as
  // opposed to a blank line or the text between blocks.
  bool is_record() const { return is_record_; }
  // A line record that holds every field of its layout and its line end.
  bool whole() const;
  // The position of the record among the file's records (0 for the first);
  // -1 for a unit that is no record.
  long index() const { return is_record_ ? index_ : -1; }
  // Where the unit starts in the file (a raw offset, as dos_tell gives it).
  long offset() const { return offset_; }
  // At the end: called once more after the last unit, with no unit.
  bool at_end() const { return at_end_; }

  // The record under the cursor, of the file's kind.
  const NameRecord& name() const { return name_; }
  const GenealogyRecord& genealogy() const { return genealogy_; }
  const AddressRecord& address() const { return address_; }
  const BlockText& block() const { return block_; }
  // The person number of the record ("" for a unit that is no record).
  const char* number() const;
  // The line's bytes with field `index` (0-based) replaced by `value`, every
  // other byte as it stands (the line unchanged when it has no such field).
  std::string bytes_with_field(int index, const std::string& value) const;
  // The block's bytes with the number of its opening line replaced.
  std::string bytes_with_block_number(const char* number) const;
  // The block's bytes with the number of its opening line and its text (what
  // block_body gives) replaced: "|number", the line end, `body`, and the
  // closing "|" when the block had one. A block without text ("|42|", or cut
  // short on its opening line) keeps having none.
  std::string bytes_with_block(const char* number, const std::string& body) const;
  // A block's text as it stands: the bytes after its opening line, up to
  // (not including) its closing "|".
  std::string block_body() const;

  // Answers. The last of keep, drop and replace counts; insert_after adds
  // to what is written after the unit (at the end: appends to the file).
  void keep();
  void drop();
  void replace(const NameRecord& record);
  void replace(const GenealogyRecord& record);  // written as it stands
  void replace(const AddressRecord& record);
  void replace(const BlockText& block);  // "|number", its lines, "|"
  // The unit replaced by `bytes`; a line keeps its line end as it stood.
  void replace_bytes(const std::string& bytes);
  void insert_after(const NameRecord& record);
  void insert_after(const GenealogyRecord& record);
  void insert_after(const AddressRecord& record);
  // A block after the unit, on lines of its own and after an empty line
  // ("\n|number\n", its lines, "|\n").
  void insert_after(const BlockText& block);
  // At the end: makes the file end with a line end (so that text written
  // after it starts a line of its own).
  void end_line() { end_line_ = true; }

 private:
  friend class CursorRun;
  enum class Answer { kKeep, kDrop, kReplace };

  DataFileKind kind_ = DataFileKind::kNames;
  RecordLine line_;
  bool is_record_ = false;
  bool at_end_ = false;
  long index_ = 0;
  long offset_ = 0;
  size_t number_end_ = 0;  // a block: where its opening line's number ends
  NameRecord name_{};
  GenealogyRecord genealogy_{};
  AddressRecord address_{};
  BlockText block_;
  Answer answer_ = Answer::kKeep;
  std::string replacement_;  // the bytes written for kReplace
  std::string inserted_;     // the bytes written after the unit
  bool end_line_ = false;    // the output is to end with a line end
};

// A job's function: 0 to go on, non-zero to abandon the walk (and the
// rewrite: the data file stays as it is).
using CursorJob = std::function<int(RecordCursor& cursor)>;

// Walks `in` (nullptr: an empty file) unit by unit through `each`, then once
// through `at_end` (when given), writing the result to `out` (nullptr: the
// walk only reads). Returns 0, or what the job returned to stop the walk.
int walk_records(DosFile* in, DosFile* out, DataFileKind kind, const CursorJob& each,
                 const CursorJob& at_end = nullptr);
// Walks the data file `file` only reading it. Returns 0, -1 when it exists
// but cannot be opened or read, or what the job returned to stop. A missing
// file is walked as an empty one.
int walk_data_file(const char* file, DataFileKind kind, const CursorJob& each);

// The rewrite of data file `target` through `temporary_name` by a cursor
// job, as one step of rewrite_data_files (a missing target reads as an
// empty file when `options.missing_ok`).
RewriteStep cursor_step(const char* target, const char* temporary_name, DataFileKind kind,
                        CursorJob each, CursorJob at_end = nullptr, RewriteOptions options = {});
// Rewrites one data file by a cursor job; 0 when it holds the new text, -1
// when it is as it was (rewrite_data_file says why).
int rewrite_records(const char* target, const char* temporary_name, DataFileKind kind,
                    const CursorJob& each, const CursorJob& at_end = nullptr,
                    RewriteOptions options = {});
