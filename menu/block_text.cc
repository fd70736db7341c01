// A person's text in a block file.
//
// Blocks open with "|" and the person number on a line of their own and
// close with a line holding "|". Reading takes every block of the person in
// file order and joins their lines. Writing copies the file character by
// character, as the block readers walk it: text outside blocks and other
// persons' blocks stay as they are; the person's first block becomes the new
// block and the others are left out, so the text lands where it stood.
#include "menu/block_text.h"

#include <strings.h>

#include <cstring>

#include "addrbook/window_rewrite.h"
#include "shared/data/field_reader.h"
#include "shared/data/records.h"
#include "shared/data/tree_change.h"

namespace {

// Reads the rest of the current block up to its closing "|" as lines,
// characters below a blank and byte 255 dropped (as the field reader does).
void read_block_text(DosFile* in, std::vector<std::string>* lines) {
  std::string line;
  int c;
  while ((c = dos_getc(in)) != DOS_EOF && c != '|') {
    if (c == '\n') {
      lines->push_back(line);
      line.clear();
    } else if (c >= 32 && c != 255) {
      line.push_back(static_cast<char>(c));
    }
  }
  if (!line.empty()) lines->push_back(line);
}

}  // namespace

std::vector<std::string> read_person_text(const char* file, const char* number) {
  std::vector<std::string> lines;
  DosFile* in = dos_open(file, "r");
  if (in == nullptr) return lines;
  char person[NUMBER_SIZE];
  while (read_block_start(in, person) == 0) {
    if (std::strcmp(person, number) != 0) {
      skip_block(in);
      continue;
    }
    std::vector<std::string> block;
    read_block_text(in, &block);
    for (const std::string& line : block) {
      if (line.size() <= BLOCK_TEXT_WIDTH) {
        lines.push_back(line);
        continue;
      }
      for (size_t at = 0; at < line.size(); at += BLOCK_TEXT_WIDTH) lines.push_back(line.substr(at, BLOCK_TEXT_WIDTH));
    }
  }
  dos_close(in);
  return lines;
}

int save_person_text(const char* file, const char* temporary_name, const char* number,
                     const std::vector<std::string>& text) {
  std::vector<std::string> lines = text;
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  std::vector<const char*> pointers;
  for (const std::string& line : lines) pointers.push_back(line.c_str());

  auto filter = [&](DosFile* in, DosFile* out) {
    bool written = lines.empty();  // an empty text is written nowhere
    int c;
    int last = '\n';
    while (in != nullptr && (c = dos_getc(in)) != DOS_EOF) {
      if (c != '|') {
        dos_putc(c, out);
        last = c;
        continue;
      }
      char person[NUMBER_SIZE];
      int end = read_field(person, NUMBER_SIZE, in);
      if (std::strcmp(person, number) != 0) {
        // Another person's block (or a stray "|"): copied as it stands.
        dos_printf(out, "|%s", person);
        last = person[0] != '\0' ? person[std::strlen(person) - 1] : '|';
        if (end == DOS_EOF) break;
        dos_putc(end, out);
        last = end;
        if (end == '|') continue;
        while ((c = dos_getc(in)) != DOS_EOF) {
          dos_putc(c, out);
          last = c;
          if (c == '|') break;
        }
        continue;
      }
      if (end == '\n') skip_block(in);  // the block's text goes; "|42|" had none
      if (!written) {
        dos_printf(out, "|%s\n", number);
        for (const std::string& line : lines) dos_printf(out, "%s\n", line.c_str());
        dos_putc('|', out);
        last = '|';
        written = true;
      }
    }
    if (!written) {
      if (last != '\n') dos_putc('\n', out);  // the block starts on a line of its own
      write_block(out, number, pointers.data(), static_cast<int>(pointers.size()));
    }
    return dos_write_error(out) ? -1 : 0;
  };
  const char* extension = std::strrchr(file, '.');
  const bool biography = extension != nullptr && ::strcasecmp(extension, ".BIO") == 0;
  TreeChange change(std::string(biography ? "BIOGRAPHY: SAVE " : "REFERENCES: SAVE ") + number);
  return rewrite_from_window("TEXT NOT SAVED:", file, temporary_name, filter, {.missing_ok = true});
}
