// The name list window's reading position.
//
// In memory the window keeps the file's text (as read in text mode, so line
// ends are single line feeds) and an offset into it. Otherwise the file stays
// open in binary mode: offsets are then plain byte positions, the list ends
// at a Ctrl-Z as it does in memory, carriage returns are dropped by the field
// reader like any control character, and
// walking backwards finds every line feed whether the file ends its lines
// with CR LF or with LF alone.
#include "addrbook/name_list_source.h"

#include <cstring>

#include "shared/data/field_reader.h"
#include "shared/data/name_lookup.h"

namespace {

// Memory the rest of the program keeps free besides the text copy.
constexpr unsigned long kMemoryReserve = 50000;

bool load_text(NameListSource* source, const char* file_name) {
  long length = dos_file_length(file_name);
  if (length < 0) return false;
  unsigned long free_bytes = free_memory_bytes();
  if (free_bytes < kMemoryReserve ||
      free_bytes - kMemoryReserve < static_cast<unsigned long>(length) + 1) {
    return false;
  }
  DosFile* file = dos_open(file_name, "r");
  if (file == nullptr) return false;
  source->text.assign(static_cast<size_t>(length), '\0');
  size_t got = dos_read(file, source->text.data(), static_cast<size_t>(length));
  bool failed = dos_read_error(file);
  dos_close(file);
  if (failed) {
    source->text.clear();
    return false;
  }
  source->text.resize(got);  // text mode drops CRs and stops at Ctrl-Z
  source->length = static_cast<long>(got);
  return true;
}

// A field of the text copy, by the field reader's rules: up to "|", a line
// feed or the end; keeps at most size - 1 characters of code 32 and above.
int read_text_field(NameListSource* source, char* buffer, int size) {
  int n = 0;
  while (source->position < source->length) {
    unsigned char c = static_cast<unsigned char>(source->text[source->position++]);
    if (c == '|' || c == '\n') {
      buffer[n] = '\0';
      return c;
    }
    if (n < size - 1 && c >= 32 && c != 255) buffer[n++] = static_cast<char>(c);
  }
  buffer[n] = '\0';
  return DOS_EOF;
}

void skip_text_line(NameListSource* source) {
  while (source->position < source->length) {
    if (source->text[source->position++] == '\n') return;
  }
}

// A record whose line the end of the file cuts short still counts when its
// person number was read, as with every reader of the name list.
int cut_short(const NameRecord* record) { return record->number[0] != '\0' ? 0 : DOS_EOF; }

int read_memory_record(NameListSource* source, NameRecord* record) {
  record->number[0] = record->birth_date[0] = record->flag[0] = '\0';
  if (read_text_field(source, record->name, NAME_SIZE) == DOS_EOF) return DOS_EOF;
  if (read_text_field(source, record->number, NUMBER_SIZE) == DOS_EOF) return cut_short(record);
  int end = read_text_field(source, record->birth_date, DATE_SIZE);
  if (end == DOS_EOF) return cut_short(record);
  if (end == '|') {
    end = read_text_field(source, record->flag, FLAG_SIZE);
    if (end == DOS_EOF) return cut_short(record);
    if (end == '|') skip_text_line(source);
  }
  return 0;
}

int read_file_record(NameListSource* source, NameRecord* record) {
  DosFile* file = source->file;
  if (file == nullptr) return DOS_EOF;
  if (dos_tell(file) != source->position) dos_seek(file, source->position);
  record->number[0] = record->birth_date[0] = record->flag[0] = '\0';
  int result = 0;
  if (read_field(record->name, NAME_SIZE, file) == DOS_EOF) {
    result = DOS_EOF;
  } else if (read_field(record->number, NUMBER_SIZE, file) == DOS_EOF) {
    result = cut_short(record);
  } else {
    int end = read_field(record->birth_date, DATE_SIZE, file);
    if (end == DOS_EOF) {
      result = cut_short(record);
    } else if (end == '|') {
      end = read_field(record->flag, FLAG_SIZE, file);
      if (end == DOS_EOF) result = cut_short(record);
      else if (end == '|') skip_line(file);
    }
  }
  long here = dos_tell(file);
  source->position = here < 0 ? source->length : here;
  return result;
}

// Offset of the line feed before `position` in the open file, or -1.
long previous_line_feed(DosFile* file, long position) {
  char chunk[512];
  while (position > 0) {
    long start = position > static_cast<long>(sizeof chunk)
                     ? position - static_cast<long>(sizeof chunk) : 0;
    if (dos_seek(file, start) != 0) return -1;
    size_t got = dos_read(file, chunk, static_cast<size_t>(position - start));
    for (long i = static_cast<long>(got) - 1; i >= 0; --i) {
      if (chunk[i] == '\n') return start + i;
    }
    if (got == 0) return -1;
    position = start;
  }
  return -1;
}

// Where the list ends in the open file: at its first Ctrl-Z, as the text
// mode reading of the copy in memory ends, or at its length.
long list_end_in_file(DosFile* file, long length) {
  char chunk[4096];
  long offset = 0;
  while (offset < length) {
    size_t got = dos_read(file, chunk, sizeof chunk);
    if (got == 0) break;
    const void* stop = std::memchr(chunk, 0x1A, got);
    if (stop != nullptr) return offset + (static_cast<const char*>(stop) - chunk);
    offset += static_cast<long>(got);
  }
  return length;
}

}  // namespace

void name_list_source_open(NameListSource* source, const char* file_name) {
  name_list_source_close(source);
  if (load_text(source, file_name)) {
    source->in_memory = true;
    return;
  }
  source->file = dos_open(file_name, "rb");
  long length = source->file != nullptr ? dos_file_length(file_name) : 0;
  source->length = length > 0 ? list_end_in_file(source->file, length) : 0;
  if (source->file != nullptr) dos_seek(source->file, 0);
}

void name_list_source_close(NameListSource* source) {
  if (source->file != nullptr) dos_close(source->file);
  source->file = nullptr;
  source->text.clear();
  source->text.shrink_to_fit();
  source->in_memory = false;
  source->position = 0;
  source->length = 0;
}

int name_list_source_read(NameListSource* source, NameRecord* record) {
  if (source->position >= source->length) {
    record->name[0] = record->number[0] = record->birth_date[0] = record->flag[0] = '\0';
    return DOS_EOF;
  }
  return source->in_memory ? read_memory_record(source, record)
                           : read_file_record(source, record);
}

void name_list_source_rewind(NameListSource* source) { source->position = 0; }

void name_list_source_to_end(NameListSource* source) { source->position = source->length; }

void name_list_source_move_back(NameListSource* source, int count) {
  long position = source->position;
  for (int passed = 0; passed < count && position > 0; ++passed) {
    // Step onto the end of the record before, then back to its first byte.
    position -= 1;
    if (source->in_memory) {
      while (position > 0 && source->text[position - 1] != '\n') --position;
    } else {
      long feed = previous_line_feed(source->file, position);
      position = feed < 0 ? 0 : feed + 1;
    }
  }
  source->position = position;
}
