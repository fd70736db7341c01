// A person's text in a block file.
//
// Blocks open with "|" and the person number on a line of their own and
// close with a line holding "|". Reading takes every block of the person in
// file order and joins their lines. Writing goes through the record cursor:
// text outside blocks and other persons' blocks keep every byte; the
// person's first block becomes the new block and the others are left out,
// so the text lands where it stood.
#include "menu/block_text.h"

#include <strings.h>

#include <cstring>

#include "shared/names/window_rewrite.h"
#include "shared/data/record_cursor.h"
#include "shared/data/tree_change.h"

std::vector<std::string> read_person_text(const char* file, const char* number) {
  std::vector<std::string> lines;
  walk_data_file(file, DataFileKind::kBlocks, [&](RecordCursor& cursor) {
    if (!cursor.is_record() || std::strcmp(cursor.number(), number) != 0) return 0;
    for (const std::string& line : cursor.block().lines) {
      if (line.size() <= BLOCK_TEXT_WIDTH) {
        lines.push_back(line);
        continue;
      }
      for (size_t at = 0; at < line.size(); at += BLOCK_TEXT_WIDTH) lines.push_back(line.substr(at, BLOCK_TEXT_WIDTH));
    }
    return 0;
  });
  return lines;
}

int save_person_text(const char* file, const char* temporary_name, const char* number,
                     const std::vector<std::string>& text) {
  BlockText block;
  std::snprintf(block.number, sizeof block.number, "%s", number);
  block.lines = text;
  while (!block.lines.empty() && block.lines.back().empty()) block.lines.pop_back();
  bool written = block.lines.empty();  // an empty text is written nowhere
  auto each = [&](RecordCursor& cursor) {
    if (!cursor.is_record() || std::strcmp(cursor.number(), number) != 0) return 0;
    if (written) {
      cursor.drop();
    } else {
      cursor.replace(block);
      written = true;
    }
    return 0;
  };
  auto at_end = [&](RecordCursor& end) {
    if (!written) end.insert_after(block);  // on a line of its own, after an empty line
    return 0;
  };
  const char* extension = std::strrchr(file, '.');
  const bool biography = extension != nullptr && ::strcasecmp(extension, ".BIO") == 0;
  TreeChange change(std::string(biography ? "BIOGRAPHY: SAVE " : "REFERENCES: SAVE ") + number);
  return rewrite_from_window("TEXT NOT SAVED:", file, temporary_name,
                             cursor_step(file, temporary_name, DataFileKind::kBlocks, each, at_end).filter,
                             {.missing_ok = true});
}
