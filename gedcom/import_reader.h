// The GEDCOM line reader of the import and the text routines its makers
// share: the current line, the record contexts, squeezed copies, personal
// names, and the table of lines that the data files hold in fields.
//
// The import decodes the GEDCOM file once into tree text in memory
// (charset.h, kept_text.h); every maker then reads that text from its start
// through its own GedcomSource, line by line with read_gedcom_line. The
// current line comes in two forms: gedcom_line, the fields as the makers of
// the data files take them (in plain letters, cut to their sizes), and
// gedcom_text, the whole line as the file has it, for the lines the
// import keeps.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

constexpr int GEDCOM_XREF_SIZE = 16;    // cross-reference identifier, 15 characters
constexpr int GEDCOM_TAG_SIZE = 7;      // tag, 6 characters
constexpr int GEDCOM_VALUE_SIZE = 256;  // value, 255 characters

// The current GEDCOM line, filled by read_gedcom_line.
struct GedcomLine {
  short level;                  // the decimal number at the start of the line
  char xref[GEDCOM_XREF_SIZE];  // text between "@" signs after the level, or ""
  char tag[GEDCOM_TAG_SIZE];
  char value[GEDCOM_VALUE_SIZE];
};
extern GedcomLine gedcom_line;                     // the current line
extern char gedcom_previous_tag[GEDCOM_TAG_SIZE];  // tag of the line before, for continuations

// The current line whole, in tree text: views into the decoded file, valid
// until the text changes.
struct GedcomText {
  std::string_view line;   // the line without its line end
  std::string_view xref;   // the identifier between "@" signs, however long
  std::string_view tag;    // the tag as written (CONT stays CONT), however long
  std::string_view value;  // everything after the tag and one blank
};
extern GedcomText gedcom_text;  // the current line, whole

// A maker's read position in the decoded GEDCOM text.
struct GedcomSource {
  const std::string* text;
  size_t position;
  size_t line = 0;  // where an indexed text's next line is likely to be in the index
};

// Splits every line of `text` once and keeps where its parts are, so that
// read_gedcom_line takes them from there whenever it reads this text (the
// makers read the whole text six times). Reading is the same with and
// without the index. Forgotten by forget_gedcom_index or the next index.
void index_gedcom_text(const std::string& text);
void forget_gedcom_index();

// Record contexts of one maker: the tags of the last lines of level 0, 1, 2.
struct RecordContext {
  char tags[3][GEDCOM_TAG_SIZE];
};
void clear_record_context(RecordContext* context);
// Remembers the current line's tag as the context of its level (0-2).
void update_record_context(RecordContext* context);
// True when the current line lies in an INDI record (the last level-0 tag).
bool in_indi_record(const RecordContext* context);

// Empties the current line and the previous tag (a new import).
void reset_gedcom_line();

// Reads the next line into gedcom_line and gedcom_text. Returns -1 at the
// end of the text (a last line without a line end is not returned),
// otherwise the character that ended the line: '\n' or '\r'. A line is read
// whole however long it is; the value in gedcom_line is its plain form (the
// fields hold nothing else), "@@" read as "@", cut to 255 characters.
int read_gedcom_line(GedcomSource* source);

// GEDCOM's "@@" in a text as the one "@" it stands for, in place (every
// field value of the current line is read so).
void single_at_signs(char* text);

// Copies `source` without leading blanks and with every run of blanks as one
// blank, at most size - 1 characters, and without a blank at its end (where
// the cut falls after a blank); returns the number copied.
int squeeze_copy(char* destination, const char* source, int size);

// Turns a GEDCOM personal name ("John /SMITH/, Jr.") into a name list name
// ("John SMITH, Jr."), in place, shortened to 31 characters when longer.
void clean_name(char* name);

// True when the current line has a field in the data files (so it does not
// go to the reference file), judged by the caller's record contexts.
bool is_known_line(const RecordContext* context);

// True when `value` begins with "LABEL1:" ... "LABEL5:"; the number in `*item`.
bool misc_label(const char* value, int* item);
