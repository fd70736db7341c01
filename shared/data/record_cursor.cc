// The record cursor (see record_cursor.h).
//
// A line-record file is read a line at a time (read_record_line) and each
// line parsed by the record parsers of records.h, so the cursor and every
// record reader agree on what a record is. A block file is cut into units
// as the block readers walk it: the text up to a "|" is the text between
// blocks; a "|" opens a block, whose opening line runs to the line end (or
// to a "|" that closes the block at once) and whose text runs to the next
// "|", its closing one. The bytes of every unit are kept, so a unit written
// back unchanged is written exactly as it was read.
#include "shared/data/record_cursor.h"

#include <cstring>

#include "shared/data/configuration.h"

namespace {

bool dropped(unsigned char c) { return c < 32 || c == 255; }

// The field reader's value of `raw` in a buffer of `size` bytes.
void field_value(const std::string& raw, char* buffer, int size) {
  int n = 0;
  for (char c : raw) {
    if (n >= size - 1) break;
    if (!dropped(static_cast<unsigned char>(c))) buffer[n++] = c;
  }
  buffer[n] = '\0';
}

std::string text_without_dropped(const std::string& raw) {
  std::string out;
  for (char c : raw) {
    if (!dropped(static_cast<unsigned char>(c))) out.push_back(c);
  }
  return out;
}

}  // namespace

// One walk: reads units from `in`, asks the job, writes to `out`.
class CursorRun {
 public:
  CursorRun(DosFile* in, DosFile* out, DataFileKind kind) : in_(in), out_(out) {
    cursor_.kind_ = kind;
  }

  int run(const CursorJob& each, const CursorJob& at_end) {
    while (next()) {
      const int verdict = each(cursor_);
      if (verdict != 0) return verdict;
      emit();
    }
    cursor_ = fresh(cursor_.kind_);
    cursor_.at_end_ = true;
    if (at_end) {
      const int verdict = at_end(cursor_);
      if (verdict != 0) return verdict;
      put_inserted();
    }
    return 0;
  }

 private:
  static RecordCursor fresh(DataFileKind kind) {
    RecordCursor c;
    c.kind_ = kind;
    return c;
  }

  // Reads the next unit into the cursor; false at the end of the file.
  bool next() {
    if (in_ == nullptr || finished_) return false;
    const long index = cursor_.index_ + (cursor_.is_record_ ? 1 : 0);
    const DataFileKind kind = cursor_.kind_;
    cursor_ = fresh(kind);
    cursor_.index_ = index;
    cursor_.offset_ = dos_tell(in_);
    if (kind == DataFileKind::kBlocks) return next_block_unit();
    RecordLine& line = cursor_.line_;
    if (read_record_line(in_, &line) == DOS_EOF) {
      finished_ = true;
      if (line.bytes.empty()) return false;
    }
    switch (kind) {
      case DataFileKind::kNames:
        cursor_.is_record_ = parse_name_record(line, &cursor_.name_);
        break;
      case DataFileKind::kGenealogy:
        cursor_.is_record_ = parse_genealogy_record(line, &cursor_.genealogy_);
        break;
      case DataFileKind::kAddresses:
        cursor_.is_record_ = parse_address_record(line, &cursor_.address_);
        break;
      case DataFileKind::kBlocks:
        break;
    }
    return true;
  }

  // The text up to the next "|", or the block that "|" opens.
  bool next_block_unit() {
    std::string& bytes = cursor_.line_.bytes;
    if (pending_bar_) {
      pending_bar_ = false;
      cursor_.offset_ = bar_offset_;
      read_block(&bytes);
      return true;
    }
    for (;;) {
      const int c = dos_getc(in_);
      if (c == DOS_EOF) {
        finished_ = true;
        return !bytes.empty();
      }
      if (c == '|') {
        if (!bytes.empty()) {  // the text between blocks first
          pending_bar_ = true;
          bar_offset_ = dos_tell(in_) - 1;
          return true;
        }
        read_block(&bytes);
        return true;
      }
      bytes.push_back(static_cast<char>(c));
    }
  }

  // Reads a block whose "|" was just read: the opening line, then the text
  // through the closing "|".
  void read_block(std::string* bytes) {
    bytes->push_back('|');
    std::string number;
    int c;
    while ((c = dos_getc(in_)) != DOS_EOF && c != '\n' && c != '|') number.push_back(static_cast<char>(c));
    *bytes += number;
    BlockText& block = cursor_.block_;
    field_value(number, block.number, NUMBER_SIZE);
    cursor_.number_end_ = bytes->size();
    // "|" at the very end of the file opens no block.
    cursor_.is_record_ = !(c == DOS_EOF && block.number[0] == '\0');
    if (c == DOS_EOF) {
      finished_ = true;
      return;
    }
    bytes->push_back(static_cast<char>(c));
    if (c == '|') return;  // "|42|": closed at once, no text
    std::string line;
    while ((c = dos_getc(in_)) != DOS_EOF && c != '|') {
      bytes->push_back(static_cast<char>(c));
      if (c == '\n') {
        block.lines.push_back(text_without_dropped(line));
        line.clear();
      } else {
        line.push_back(static_cast<char>(c));
      }
    }
    if (!text_without_dropped(line).empty()) block.lines.push_back(text_without_dropped(line));
    if (c == DOS_EOF) {
      finished_ = true;
    } else {
      bytes->push_back('|');
    }
  }

  void put(const std::string& text) {
    if (out_ == nullptr || text.empty()) return;
    dos_write(out_, text.data(), text.size());
    last_ = text.back();
  }

  // What the job answered for the unit under the cursor.
  void emit() {
    const bool lines = cursor_.kind_ != DataFileKind::kBlocks;
    switch (cursor_.answer_) {
      case RecordCursor::Answer::kKeep:
        put(cursor_.line_.bytes);
        if (lines && cursor_.line_.ended) put("\n");
        break;
      case RecordCursor::Answer::kDrop:
        break;
      case RecordCursor::Answer::kReplace:
        put(cursor_.replacement_);
        break;
    }
    put_inserted();
  }

  // What was inserted after the unit (or at the end), on a line of its own.
  void put_inserted() {
    if (cursor_.end_line_ && last_ != '\n') put("\n");
    if (cursor_.inserted_.empty()) return;
    if (last_ != '\n') put("\n");
    put(cursor_.inserted_);
  }

  DosFile* in_;
  DosFile* out_;
  RecordCursor cursor_;
  bool finished_ = false;
  bool pending_bar_ = false;  // a "|" read that opens the next block
  long bar_offset_ = 0;       // where that "|" stands
  char last_ = '\n';          // the last byte written
};

bool RecordCursor::whole() const {
  switch (kind_) {
    case DataFileKind::kNames:
      return is_record_ && whole_name_line(line_);
    case DataFileKind::kGenealogy:
      return is_record_ && whole_genealogy_line(line_);
    case DataFileKind::kAddresses:
      return is_record_ && whole_address_line(line_);
    case DataFileKind::kBlocks:
      return is_record_;
  }
  return false;
}

const char* RecordCursor::number() const {
  if (!is_record_) return "";
  switch (kind_) {
    case DataFileKind::kNames:
      return name_.number;
    case DataFileKind::kGenealogy:
      return genealogy_.number;
    case DataFileKind::kAddresses:
      return address_.number;
    case DataFileKind::kBlocks:
      return block_.number;
  }
  return "";
}

std::string RecordCursor::bytes_with_field(int index, const std::string& value) const {
  const std::string& bytes = line_.bytes;
  size_t start = 0;
  for (int k = 0; k < index; ++k) {
    size_t bar = bytes.find('|', start);
    if (bar == std::string::npos) return bytes;  // the line has no such field
    start = bar + 1;
  }
  size_t end = bytes.find('|', start);
  if (end == std::string::npos) end = bytes.size();
  return bytes.substr(0, start) + value + bytes.substr(end);
}

std::string RecordCursor::bytes_with_block_number(const char* number) const {
  return std::string("|") + number + line_.bytes.substr(number_end_);
}

std::string RecordCursor::bytes_with_block(const char* number, const std::string& body) const {
  const std::string& bytes = line_.bytes;
  if (number_end_ >= bytes.size() || bytes[number_end_] != '\n') return bytes_with_block_number(number);
  const bool closed = bytes.size() > number_end_ + 1 && bytes.back() == '|';
  return std::string("|") + number + "\n" + body + (closed ? "|" : "");
}

std::string RecordCursor::block_body() const {
  const std::string& bytes = line_.bytes;
  if (number_end_ >= bytes.size() || bytes[number_end_] != '\n') return "";
  size_t end = bytes.size();
  if (end > number_end_ + 1 && bytes.back() == '|') --end;
  return bytes.substr(number_end_ + 1, end - number_end_ - 1);
}

void RecordCursor::keep() { answer_ = Answer::kKeep; }
void RecordCursor::drop() { answer_ = Answer::kDrop; }

void RecordCursor::replace(const NameRecord& record) {
  answer_ = Answer::kReplace;
  replacement_ = name_record_text(record);
}
void RecordCursor::replace(const GenealogyRecord& record) {
  answer_ = Answer::kReplace;
  replacement_ = genealogy_record_text(record);
}
void RecordCursor::replace(const AddressRecord& record) {
  answer_ = Answer::kReplace;
  replacement_ = address_record_text(record);
}
void RecordCursor::replace(const BlockText& block) {
  answer_ = Answer::kReplace;
  replacement_ = block_text(block.number, block.lines);
}
void RecordCursor::replace_bytes(const std::string& bytes) {
  answer_ = Answer::kReplace;
  replacement_ = bytes;
  if (kind_ != DataFileKind::kBlocks && line_.ended) replacement_ += "\n";
}

void RecordCursor::insert_after(const NameRecord& record) { inserted_ += name_record_text(record); }
void RecordCursor::insert_after(const GenealogyRecord& record) {
  inserted_ += genealogy_record_text(record);
}
void RecordCursor::insert_after(const AddressRecord& record) { inserted_ += address_record_text(record); }
void RecordCursor::insert_after(const BlockText& block) {
  inserted_ += "\n" + block_text(block.number, block.lines) + "\n";
}

int walk_records(DosFile* in, DosFile* out, DataFileKind kind, const CursorJob& each,
                 const CursorJob& at_end) {
  CursorRun run(in, out, kind);
  return run.run(each, at_end);
}

int walk_data_file(const char* file, DataFileKind kind, const CursorJob& each) {
  DosFile* in = dos_open(file, "r");
  if (in == nullptr) return dos_exists(file) ? -1 : 0;
  int result = walk_records(in, nullptr, kind, each);
  if (dos_read_error(in)) result = -1;
  dos_close(in);
  return result;
}

RewriteStep cursor_step(const char* target, const char* temporary_name, DataFileKind kind,
                        CursorJob each, CursorJob at_end, RewriteOptions options) {
  return {target, temporary_name,
          [kind, each = std::move(each), at_end = std::move(at_end)](DosFile* in, DosFile* out) {
            const int verdict = walk_records(in, out, kind, each, at_end);
            if (verdict != 0) return verdict;
            return dos_write_error(out) ? -1 : 0;
          },
          options};
}

int rewrite_records(const char* target, const char* temporary_name, DataFileKind kind,
                    const CursorJob& each, const CursorJob& at_end, RewriteOptions options) {
  std::vector<RewriteStep> steps{cursor_step(target, temporary_name, kind, each, at_end, options)};
  return rewrite_data_files(steps);
}
