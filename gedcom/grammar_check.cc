// The GEDCOM 5.5.1 checker (see grammar_check.h).
//
// The file is split into lines at any of the standard's line ends and each
// line into level, identifier, tag and value by the grammar's own rules,
// without the forgiveness of the import's reader (which drops "|", cuts long
// lines and trims blanks, all of which would hide what is checked here).
// A stack of the open lines gives each line its parent, for the CONT and
// CONC rules and the header. Pointers are checked once every identifier of
// the file is known.
#include "gedcom/grammar_check.h"

#include <cctype>
#include <map>
#include <set>

#include "gedcom/gedcom_dates.h"
#include "gedcom/gedcom_node.h"
#include "gedcom/gedcom_tags.h"

namespace {

// One line as the grammar splits it; number is its 1-based place among all split lines, kept even
// when lines before it failed to parse. has_value is true whenever a blank follows the tag, so "1
// BURI " has an empty value but has_value set.
struct Line {
  long number;
  int level;
  std::string xref;
  std::string tag;
  std::string value;
  bool has_value;
};

struct Checker {
  std::vector<GrammarFinding> findings;
  void add(long line, std::string what) { findings.push_back({line, std::move(what)}); }
};

// Walks the bytes one sequence at a time. On failure, *bad_at is the offset of the lead byte of
// the bad sequence, not of the bad continuation byte.
bool valid_utf8(const std::string& bytes, size_t* bad_at) {
  size_t i = 0;
  while (i < bytes.size()) {
    const unsigned char c = static_cast<unsigned char>(bytes[i]);
    size_t more = 0;
    char32_t code = 0;
    if (c < 0x80) {
      ++i;
      continue;
    } else if (c >= 0xC2 && c <= 0xDF) {
      more = 1;
      code = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
      more = 2;
      code = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
      more = 3;
      code = c & 0x07;
    } else {
      *bad_at = i;
      return false;
    }
    // The sequence needs bytes i through i+more, so a lead byte too close to the end fails here
    // rather than reading past the string.
    if (i + more >= bytes.size()) {
      *bad_at = i;
      return false;
    }
    for (size_t k = 1; k <= more; ++k) {
      const unsigned char d = static_cast<unsigned char>(bytes[i + k]);
      if ((d & 0xC0) != 0x80) {
        *bad_at = i;
        return false;
      }
      code = (code << 6) | (d & 0x3F);
    }
    // The smallest code point each length may carry catches overlong forms: E0 80 80 decodes to 0,
    // below 0x800, and is refused. Surrogates and values above 0x10FFFF are refused too. For C3
    // A9, the code is 0x03<<6 | 0x29 = 0xE9, which passes.
    const char32_t least[4] = {0, 0x80, 0x800, 0x10000};
    if (code < least[more] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
      *bad_at = i;
      return false;
    }
    i += more + 1;
  }
  return true;
}

// Turns a byte offset in the untouched file into a 1-based line number. It counts each LF and each
// CR not followed by LF, so CR LF counts once.
long line_of_offset(const std::string& bytes, size_t offset) {
  long line = 1;
  for (size_t i = 0; i < offset && i < bytes.size(); ++i) {
    if (bytes[i] == '\n' || (bytes[i] == '\r' && (i + 1 >= bytes.size() || bytes[i + 1] != '\n'))) ++line;
  }
  return line;
}

// A file that ends with a line end yields no empty last line. "A\r\nB" gives "A" and "B" with
// *unended set. An empty line inside the file, as in "A\r\n\r\n\r\n", comes back as an empty
// string.
std::vector<std::string> split_lines(const std::string& text, bool* unended) {
  std::vector<std::string> lines;
  size_t start = 0;
  *unended = false;
  while (start < text.size()) {
    size_t end = text.find_first_of("\r\n", start);
    if (end == std::string::npos) {
      lines.push_back(text.substr(start));
      *unended = true;
      break;
    }
    lines.push_back(text.substr(start, end - start));
    // CR LF and LF CR are one line end each.
    size_t next = end + 1;
    // Only two different end characters pair up, so CR CR or LF LF counts as two line ends and
    // leaves an empty line between them.
    if (next < text.size() && text[next] != text[end] && (text[next] == '\r' || text[next] == '\n')) ++next;
    start = next;
  }
  return lines;
}

bool is_alnum(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// Splits one line by the grammar; false (with a finding) when it is none.
bool parse_line(const std::string& text, long number, Line* line, Checker& c) {
  *line = Line{number, -1, {}, {}, {}, false};
  // An empty line yields no Line at all, so nothing later checks it.
  if (text.empty()) {
    c.add(number, "empty line");
    return false;
  }
  // An over-long line is still split and checked; only this finding marks it.
  if (text.size() > static_cast<size_t>(GEDCOM_LINE_WIDTH)) {
    c.add(number, "line of " + std::to_string(text.size()) + " bytes (at most 255)");
  }
  // Only the first control character is reported. CR and LF never get here, since split_lines has
  // removed them.
  for (char ch : text) {
    const unsigned char u = static_cast<unsigned char>(ch);
    if (u < ' ' || u == 0x7F) {
      c.add(number, "control character in the line");
      break;
    }
  }
  if (text.back() == ' ') c.add(number, "trailing blank: \"" + text + "\"");
  size_t i = 0;
  while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i;
  // A level has one or two digits and no leading zero when it has two. "0" and "99" pass, while
  // "01", "123" and a line starting with a letter fail.
  if (i == 0 || i > 2 || (i == 2 && text[0] == '0')) {
    c.add(number, "no level at the start: \"" + text.substr(0, 40) + "\"");
    return false;
  }
  line->level = std::stoi(text.substr(0, i));
  // After the blank, a second blank leaves the tag empty, so "1  NAME" fails as having no tag.
  if (i >= text.size() || text[i] != ' ') {
    c.add(number, "no single blank after the level");
    return false;
  }
  ++i;
  if (i < text.size() && text[i] == '@') {
    const size_t close = text.find('@', i + 1);
    // The closing "@" must be followed by a blank; "0 @I1@" with nothing after it fails here.
    if (close == std::string::npos || close + 1 >= text.size() || text[close + 1] != ' ') {
      c.add(number, "a cross-reference identifier without its closing \"@ \"");
      return false;
    }
    line->xref = text.substr(i + 1, close - i - 1);
    // Only the identifier's first character is checked, and it must be a letter, digit or "_".
    // "@@" gives an empty identifier and fails.
    if (line->xref.empty() || !is_alnum(line->xref[0])) c.add(number, "identifier @" + line->xref + "@ not allowed");
    if (line->xref.size() > 20) c.add(number, "identifier @" + line->xref + "@ longer than 20 characters");
    if (line->level != 0) c.add(number, "identifier on a line of level " + std::to_string(line->level));
    // Steps past the closing "@" and its blank to the tag.
    i = close + 2;
  }
  const size_t tag_start = i;
  while (i < text.size() && is_alnum(text[i])) ++i;
  line->tag = text.substr(tag_start, i - tag_start);
  if (line->tag.empty()) {
    c.add(number, "no tag: \"" + text + "\"");
    return false;
  }
  if (line->tag.size() > 31) c.add(number, "tag " + line->tag + " longer than 31 characters");
  if (i < text.size()) {
    if (text[i] != ' ') {
      c.add(number, "tag " + line->tag + " not followed by a blank");
      return false;
    }
    // The value is everything after the first blank, leading blanks included, and may be empty.
    line->value = text.substr(i + 1);
    line->has_value = true;
  }
  return true;
}

// "@" in a text must be doubled; a pointer is the whole value; an escape
// ("@#D...@") only in dates.
void check_at_signs(const Line& line, Checker& c) {
  const std::string& v = line.value;
  // A value that is one pointer as a whole is checked later, against the identifiers.
  if (v.find('@') == std::string::npos || is_gedcom_pointer(v)) return;
  for (size_t i = 0; i < v.size(); ++i) {
    if (v[i] != '@') continue;
    // "@@" is one written "@": "a@@b" passes, "a@b" does not.
    if (i + 1 < v.size() && v[i + 1] == '@') {
      ++i;
      continue;
    }
    // A DATE escape such as "@#D...@" is skipped to its closing "@". An escape with no closing "@"
    // falls through to the finding.
    if (line.tag == "DATE" && i + 1 < v.size() && v[i + 1] == '#') {
      const size_t close = v.find('@', i + 2);
      if (close != std::string::npos) {
        i = close;
        continue;
      }
    }
    c.add(line.number, "\"@\" in a text not doubled: \"" + v + "\"");
    // Only the first stray "@" of a value is reported.
    return;
  }
}

// A personal name has no surname slashes, or one pair.
void check_name(const Line& line, const std::string& value, Checker& c) {
  size_t slashes = 0;
  for (char ch : value) slashes += ch == '/';
  // value is the NAME with its _CONC pieces joined. "Ann /LEE/" has 2 slashes and passes; "Gerald
  // R/Jr/Ford/" has 3 and fails.
  if (slashes != 0 && slashes != 2) {
    c.add(line.number, "NAME with " + std::to_string(slashes) + " slashes: \"" + value + "\"");
  }
}

}  // namespace

std::vector<GrammarFinding> check_gedcom_grammar(const std::string& bytes) {
  Checker c;
  std::string text = bytes;
  // The mark is dropped before splitting so it does not become part of the first level. The
  // charset checks below still read the untouched bytes.
  const bool bom = text.rfind("\xEF\xBB\xBF", 0) == 0;
  if (bom) text.erase(0, 3);
  bool unended = false;
  const std::vector<std::string> raw = split_lines(text, &unended);
  // The finding goes on the last line's number.
  if (unended) c.add(static_cast<long>(raw.size()), "the last line has no line end");

  std::vector<Line> lines;
  lines.reserve(raw.size());
  for (size_t n = 0; n < raw.size(); ++n) {
    Line line;
    if (parse_line(raw[n], static_cast<long>(n + 1), &line, c)) lines.push_back(std::move(line));
  }
  // With no parsed line, none of the checks below has anything to work on.
  if (lines.empty()) {
    c.add(0, "no GEDCOM lines");
    return c.findings;
  }

  // Only level-0 lines with an identifier are records. Pointers anywhere are checked against this
  // map after the loop, so forward pointers such as FAMS @F1@ before 0 @F1@ FAM are fine.
  std::map<std::string, std::string> records;  // identifier -> record tag
  std::vector<const Line*> open;               // the open line of each level
  std::string charset;
  bool gedc_version = false;
  bool gedc_form = false;
  bool source = false;
  std::string submitter;
  // Starting at -1 lets a first line of level 0 pass; a first line of level 1 is reported as
  // "level 1 after level -1".
  int previous_level = -1;
  const Line* name = nullptr;
  std::string name_value;
  for (const Line& line : lines) {
    if (line.level > previous_level + 1) {
      c.add(line.number, "level " + std::to_string(line.level) + " after level " + std::to_string(previous_level));
    }
    previous_level = line.level;
    // open[k] is the latest line of level k. Shrinking drops closed deeper lines. After a jump
    // such as 2 after 0, the gap is filled with null, so that line's parent is null, and a CONT
    // there reads as "under nothing".
    open.resize(static_cast<size_t>(line.level));
    const Line* parent = line.level > 0 && !open.empty() ? open.back() : nullptr;
    open.push_back(&line);

    if (!is_standard_gedcom_tag(line.tag) && !is_extension_gedcom_tag(line.tag)) {
      c.add(line.number, "tag " + line.tag + " is not of the standard and does not begin with \"_\"");
    }
    if (line.level == 0 && !line.xref.empty()) {
      // On a duplicate identifier the first definition keeps its record tag.
      if (!records.emplace(line.xref, line.tag).second) c.add(line.number, "identifier @" + line.xref + "@ defined twice");
    }
    if (line.tag == "CONT" || line.tag == "CONC") {
      const bool cont = line.tag == "CONT";
      if (parent == nullptr || !(cont ? gedcom_tag_takes_cont(parent->tag) : gedcom_tag_takes_conc(parent->tag))) {
        c.add(line.number, line.tag + " under " + (parent == nullptr ? std::string("nothing") : parent->tag));
      }
    }
    if (line.has_value) check_at_signs(line, c);
    // A person's NAME, with the _CONC pieces of one too long for a line.
    if (name != nullptr && (line.level <= name->level || line.tag != "_CONC")) {
      check_name(*name, name_value, c);
      name = nullptr;
    }
    if (name != nullptr) name_value += line.value;
    // open.front() is the current level-0 record, and is null for lines before any level-0 line.
    if (line.tag == "NAME" && line.level == 1 && open.front() != nullptr && open.front()->tag == "INDI") {
      name = &line;
      name_value = line.value;
    }
    if (line.tag == "DATE") {
      if (!line.has_value) {
        c.add(line.number, "DATE without a value");
      } else if (!is_gedcom_date_value(line.value)) {
        c.add(line.number, "DATE value outside the grammar: \"" + line.value + "\"");
      }
    }
    // The header's lines.
    const Line* record = open.front();
    // Lines outside any level-0 record take no part in the header checks.
    if (record == nullptr) continue;
    if (record->tag == "HEAD" && line.level == 1) {
      if (line.tag == "SOUR" && line.has_value) source = true;
      // A repeated CHAR or SUBM under HEAD keeps the last value.
      if (line.tag == "CHAR") charset = line.value;
      if (line.tag == "SUBM") submitter = line.value;
    }
    if (record->tag == "HEAD" && line.level == 2 && parent != nullptr && parent->tag == "GEDC") {
      // VERS and FORM count only with exactly these values, and only directly under HEAD's GEDC.
      if (line.tag == "VERS" && line.value == "5.5.1") gedc_version = true;
      if (line.tag == "FORM" && line.value == "LINEAGE-LINKED") gedc_form = true;
    }
  }

  // A NAME still pending at the end of the file is checked here.
  if (name != nullptr) check_name(*name, name_value, c);
  for (const Line& line : lines) {
    if (!line.has_value || !is_gedcom_pointer(line.value)) continue;
    // The first and last characters, the "@"s, are stripped to get the identifier.
    if (records.count(line.value.substr(1, line.value.size() - 2)) == 0) {
      c.add(line.number, line.tag + " points at " + line.value + ", which is not in the file");
    }
  }

  // This is the first parsed line; lines that failed to parse are not among them.
  const Line& first = lines.front();
  if (first.level != 0 || first.tag != "HEAD") c.add(first.number, "the file does not begin with 0 HEAD");
  if (!source) c.add(0, "the header has no SOUR");
  if (!gedc_version || !gedc_form) c.add(0, "the header has no GEDC with VERS 5.5.1 and FORM LINEAGE-LINKED");
  if (submitter.empty()) {
    c.add(0, "the header has no SUBM");
  } else if (!is_gedcom_pointer(submitter) || records[submitter.substr(1, submitter.size() - 2)] != "SUBM") {
    c.add(0, "the header's SUBM " + submitter + " is no submitter record");
  }
  const Line& last = lines.back();
  // The last line must be exactly "0 TRLR", with no value, not even an empty one after a blank.
  if (last.level != 0 || last.tag != "TRLR" || last.has_value) c.add(last.number, "the file does not end with 0 TRLR");

  if (charset.empty()) {
    c.add(0, "the header has no CHAR");
  } else if (charset == "ASCII") {
    for (size_t i = 0; i < bytes.size(); ++i) {
      if (static_cast<unsigned char>(bytes[i]) > 127) {
        c.add(line_of_offset(bytes, i), "CHAR ASCII, but a byte above 127");
        break;
      }
    }
  } else if (charset == "UTF-8") {
    size_t bad = 0;
    if (!valid_utf8(bytes, &bad)) c.add(line_of_offset(bytes, bad), "CHAR UTF-8, but bytes that are no UTF-8");
  } else if (charset != "ANSEL") {
    c.add(0, "CHAR " + charset + " is none of ASCII, ANSEL, UTF-8");
  }
  if (bom && charset != "UTF-8") c.add(1, "a UTF-8 byte-order mark in a file of CHAR " + charset);
  return c.findings;
}

// Returns an empty string when there are no findings, and the tests compare against that. With 25
// findings and the default limit of 20, it prints 20 lines and then "... and 5 more".
std::string describe_findings(const std::vector<GrammarFinding>& findings, size_t limit) {
  std::string out;
  for (size_t i = 0; i < findings.size() && i < limit; ++i) {
    out += "line " + std::to_string(findings[i].line) + ": " + findings[i].what + "\n";
  }
  if (findings.size() > limit) out += "... and " + std::to_string(findings.size() - limit) + " more\n";
  return out;
}
