// The full-screen text window of the FAMILY RECORDS screen (F4 biography,
// F5 references): all of a person's blocks of a block file, joined, edited
// as lines of up to 78 characters.
#pragma once

// Edits the text of person `number` in block file `file`; F8 saves through
// the temporary file `temporary_name`, ESC leaves (asking "Save changes?"
// when the text changed). `title` and `name` head the window.
void run_block_text_editor(const char* title, const char* file, const char* temporary_name,
                           const char* number, const char* name);
