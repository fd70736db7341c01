// The name list window's reading position.
//
// The file's bytes are kept as they are on disk, in memory or in the open
// file, and records are read from either with read_name_record over a file
// of the file layer (dos_open_memory for the copy), so both give the same
// records at the same raw offsets as every other reader of the name list:
// CR LF, LF and a lone CR end a line, the closing Ctrl-Z bytes end the list
// and a Ctrl-Z with text after it is dropped. Walking backwards looks at the
// raw bytes for the same line ends.
#include "shared/data/name_list_source.h"

#include "shared/data/name_lookup.h"

namespace {

// Memory the rest of the program keeps free besides the copy.
constexpr unsigned long kMemoryReserve = 50000;
constexpr long kChunkSize = 512;

bool load_bytes(NameListSource* source, const char* file_name) {
  long length = dos_file_length(file_name);
  if (length < 0) return false;
  unsigned long free_bytes = free_memory_bytes();
  if (free_bytes < kMemoryReserve ||
      free_bytes - kMemoryReserve < static_cast<unsigned long>(length) + 1) {
    return false;
  }
  DosFile* file = dos_open(file_name, "rb");
  if (file == nullptr) return false;
  source->bytes.assign(static_cast<size_t>(length), '\0');
  size_t got = dos_read(file, source->bytes.data(), static_cast<size_t>(length));
  bool failed = dos_read_error(file);
  dos_close(file);
  if (failed) {
    source->bytes.clear();
    return false;
  }
  source->bytes.resize(got);
  return true;
}

// Offset where the text ends: before the Ctrl-Z bytes that close the file.
long text_end(const std::string& bytes) {
  long end = static_cast<long>(bytes.size());
  while (end > 0 && bytes[end - 1] == '\x1A') --end;
  return end;
}

// The raw byte at `offset` (below the length), or -1.
int byte_at(NameListSource* source, long offset) {
  if (source->in_memory) return static_cast<unsigned char>(source->bytes[offset]);
  if (offset < source->chunk_start ||
      offset >= source->chunk_start + static_cast<long>(source->chunk.size())) {
    source->chunk_start = offset >= kChunkSize - 1 ? offset - (kChunkSize - 1) : 0;
    source->chunk.assign(static_cast<size_t>(kChunkSize), '\0');
    if (dos_seek(source->raw, source->chunk_start) != 0) return -1;
    source->chunk.resize(dos_read(source->raw, source->chunk.data(), source->chunk.size()));
    if (offset >= source->chunk_start + static_cast<long>(source->chunk.size())) return -1;
  }
  return static_cast<unsigned char>(source->chunk[offset - source->chunk_start]);
}

// True when a record can start at `offset`: the start of the list, or just
// after a line end (a LF, or a CR that no LF follows).
bool line_starts_at(NameListSource* source, long offset) {
  if (offset <= 0) return true;
  int before = byte_at(source, offset - 1);
  if (before == '\n') return true;
  return before == '\r' && byte_at(source, offset) != '\n';
}

}  // namespace

void name_list_source_open(NameListSource* source, const char* file_name) {
  name_list_source_close(source);
  if (load_bytes(source, file_name)) {
    source->in_memory = true;
    source->length = text_end(source->bytes);
    source->file = dos_open_memory(source->bytes.data(), source->bytes.size(), "r");
    return;
  }
  source->file = dos_open(file_name, "r");
  source->raw = source->file != nullptr ? dos_open(file_name, "rb") : nullptr;
  if (source->raw == nullptr) {
    if (source->file != nullptr) dos_close(source->file);
    source->file = nullptr;
    return;
  }
  // The end of the text: the file's length less its closing Ctrl-Z bytes.
  long end = dos_file_length(file_name);
  while (end > 0 && byte_at(source, end - 1) == 0x1A) --end;
  source->length = end < 0 ? 0 : end;
}

void name_list_source_close(NameListSource* source) {
  if (source->file != nullptr) dos_close(source->file);
  if (source->raw != nullptr) dos_close(source->raw);
  source->file = nullptr;
  source->raw = nullptr;
  source->bytes.clear();
  source->bytes.shrink_to_fit();
  source->chunk.clear();
  source->chunk_start = 0;
  source->in_memory = false;
  source->position = 0;
  source->length = 0;
  source->record_start = -1;
}

int name_list_source_read(NameListSource* source, NameRecord* record) {
  if (source->file == nullptr || source->position >= source->length) {
    record->name[0] = record->number[0] = record->birth_date[0] = record->flag[0] = '\0';
    return DOS_EOF;
  }
  if (dos_tell(source->file) != source->position) dos_seek(source->file, source->position);
  // A record's place is where its own line starts: blank lines before it
  // are passed over (as every reader passes them over).
  RecordLine line;
  int result = DOS_EOF;
  for (;;) {
    const long start = dos_tell(source->file);
    if (start >= source->length) break;
    const int end = read_record_line(source->file, &line);
    if (parse_name_record(line, record)) {
      source->record_start = start;
      result = 0;
      break;
    }
    if (end == DOS_EOF) break;
  }
  long here = dos_tell(source->file);
  source->position = here < 0 ? source->length : here;
  return result;
}

void name_list_source_rewind(NameListSource* source) { source->position = 0; }

void name_list_source_to_end(NameListSource* source) { source->position = source->length; }

void name_list_source_move_back(NameListSource* source, int count) {
  long position = source->position;
  for (int passed = 0; passed < count && position > 0; ++passed) {
    // Step onto the end of the record before, then back to its first byte.
    position -= 1;
    while (position > 0 && !line_starts_at(source, position)) --position;
  }
  source->position = position;
}
