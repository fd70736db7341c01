// A person's text in a block file (biography, references): all of the
// person's blocks read as one text, and written back as one block.
#pragma once

#include <string>
#include <vector>

constexpr size_t BLOCK_TEXT_WIDTH = 78;  // characters of an edited line

// The lines of all of person `number`'s blocks in `file`, in file order,
// each line longer than BLOCK_TEXT_WIDTH cut into lines of that width (so no
// character is lost). A missing file gives no lines.
std::vector<std::string> read_person_text(const char* file, const char* number);

// Replaces person `number`'s blocks in `file` by one block holding `lines`
// (trailing empty lines left out) where the first of them stood, or at the
// end; an empty text removes them. Everything else keeps its bytes. Goes
// through the one safe rewrite with `temporary_name`; 0 when saved, -1 when
// the file is as it was.
int save_person_text(const char* file, const char* temporary_name, const char* number,
                     const std::vector<std::string>& lines);
