// Decoding of GEDCOM text into tree text (see charset.h and kept_text.h).
//
// Every character set is first turned into Unicode code points, which then go
// through one writer: it holds back a letter until it sees whether combining
// marks follow, so that "e" + U+0301 and ANSEL's accent-first pairs end up as
// the one byte of "é"; a mark the code page has no letter for stays a
// character of its own.
#include "gedcom/charset.h"

#include <cctype>
#include <cstdint>
#include <cstring>

#include "gedcom/charset_letters.h"
#include "gedcom/kept_text.h"
#include "shared/console/code_page_437.h"

namespace {

bool is_combining_mark(char32_t cp) {
  return (cp >= 0x0300 && cp <= 0x036F) || (cp >= 0xFE20 && cp <= 0xFE2F) ||
         (cp >= 0x1AB0 && cp <= 0x1AFF) || (cp >= 0x1DC0 && cp <= 0x1DFF);
}

// A control character of a line (a tab) is a blank: the export can write no
// other, and it keeps words apart. Other characters go out as tree text.
void append_decoded(char32_t cp, std::string* out) {
  const bool control = (cp < ' ' && cp != '\n' && cp != '\r') || cp == 127;
  if (control) {
    out->push_back(' ');
  } else {
    append_tree_text(cp, out);
  }
}

// Collects code points and writes their tree text to `out`.
class TreeTextWriter {
 public:
  explicit TreeTextWriter(std::string* out) : out_(out) {}
  ~TreeTextWriter() { flush(); }

  void put(char32_t cp) {
    if (is_combining_mark(cp) && pending_ >= 0 && pending_ < 128 && std::isalpha(pending_)) {
      // A mark that fits the pending plain letter makes one letter of the code page.
      int byte = composed_letter(static_cast<char>(pending_), cp);
      if (byte >= 0) {
        pending_ = byte | kComposedFlag;
        return;
      }
    }
    flush();
    if (cp < 128 && std::isalpha(static_cast<int>(cp))) {
      pending_ = static_cast<int>(cp);
    } else {
      append_decoded(cp, out_);
    }
  }

  // A run of ASCII characters without control characters or letters that
  // the next character could still change: all but its last go straight out.
  void put_ascii(const char* run, size_t length) {
    if (length == 0) return;
    flush();
    // Line ends go out as they are, like any other ordinary character.
    auto ordinary = [](char c) {
      return c != '|' && c != '{' && c != 127 && (static_cast<unsigned char>(c) >= ' ' || c == '\n' || c == '\r');
    };
    const size_t last = length - 1;
    for (size_t i = 0; i < last;) {
      size_t j = i;
      while (j < last && ordinary(run[j])) ++j;
      out_->append(run + i, j - i);
      if (j < last) append_decoded(static_cast<unsigned char>(run[j++]), out_);
      i = j;
    }
    put(static_cast<unsigned char>(run[last]));
  }

  void flush() {
    if (pending_ < 0) return;
    out_->push_back(static_cast<char>(pending_ & 0xFF));
    pending_ = -1;
  }

 private:
  static constexpr int kComposedFlag = 0x100;
  std::string* out_;
  int pending_ = -1;  // a letter that a combining mark may still change
};

// Bytes of the code page as they are; what the fields cannot hold escaped.
void copy_bytes(const std::string& raw, size_t start, std::string* out) {
  for (size_t i = start; i < raw.size();) {
    size_t plain = i;
    while (plain < raw.size()) {
      unsigned char c = static_cast<unsigned char>(raw[plain]);
      if ((c < ' ' && c != '\n' && c != '\r') || c == '|' || c == 255 || c == '{') break;
      ++plain;
    }
    out->append(raw, i, plain - i);
    if (plain == raw.size()) return;
    unsigned char c = static_cast<unsigned char>(raw[plain]);
    append_decoded(c == 255 ? 0x00A0 : c, out);
    i = plain + 1;
  }
}

// Windows-1252 bytes 0x80-0x9F (0 where the code page leaves a hole).
constexpr char16_t kWindows1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

char32_t windows_1252(unsigned char byte) {
  if (byte >= 0x80 && byte < 0xA0) {
    char16_t cp = kWindows1252High[byte - 0x80];
    return cp == 0 ? U'?' : cp;
  }
  return byte;  // ISO-8859-1 is Unicode's first 256 code points
}

// ANSEL spacing characters 0xA1-0xCF (0 where the set has none).
constexpr char16_t kAnselSpacing[47] = {
    0x0141, 0x00D8, 0x0110, 0x00DE, 0x00C6, 0x0152, 0x02B9, 0x00B7,  // A1-A8
    0x266D, 0x00AE, 0x00B1, 0x01A0, 0x01AF, 0x02BC, 0,               // A9-AF
    0x02BB, 0x0142, 0x00F8, 0x0111, 0x00FE, 0x00E6, 0x0153, 0x02BA,  // B0-B7
    0x0131, 0x00A3, 0x00F0, 0,      0x01A1, 0x01B0, 0x25A1, 0x25A0,  // B8-BF
    0x00B0, 0x2113, 0x2117, 0x00A9, 0x266F, 0x00BF, 0x00A1, 0x00DF,  // C0-C7
    0x20AC, 0,      0,      0,      0,      0x0065, 0x006F, 0x00DF,  // C8-CF
};

// ANSEL combining marks 0xE0-0xFE, written before the letter they belong to.
constexpr char16_t kAnselMarks[31] = {
    0x0309, 0x0300, 0x0301, 0x0302, 0x0303, 0x0304, 0x0306, 0x0307,  // E0-E7
    0x0308, 0x030C, 0x030A, 0xFE20, 0xFE21, 0x0315, 0x030B, 0x0310,  // E8-EF
    0x0327, 0x0328, 0x0323, 0x0324, 0x0325, 0x0333, 0x0332, 0x0326,  // F0-F7
    0x031C, 0x032E, 0xFE22, 0xFE23, 0,      0,      0x0313,          // F8-FE
};

void decode_ansel(const std::string& raw, size_t start, TreeTextWriter& writer) {
  char32_t marks[8];
  int mark_count = 0;
  for (size_t i = start; i < raw.size(); ++i) {
    unsigned char byte = static_cast<unsigned char>(raw[i]);
    if (byte >= 0xE0 && byte <= 0xFE) {
      if (mark_count < 8 && kAnselMarks[byte - 0xE0] != 0) marks[mark_count++] = kAnselMarks[byte - 0xE0];
      continue;
    }
    char32_t cp = U'?';
    if (byte < 0x80) {
      cp = byte;
    } else if (byte >= 0xA1 && byte <= 0xCF && kAnselSpacing[byte - 0xA1] != 0) {
      cp = kAnselSpacing[byte - 0xA1];
    } else if (byte >= 0x80 && byte < 0xA0) {
      cp = 0x200B;  // control codes of the set (non-sorting marks): nothing to show
    }
    // A mark belongs to the next character; a line end never takes one.
    if (cp == '\r' || cp == '\n') mark_count = 0;
    writer.put(cp);
    for (int m = 0; m < mark_count; ++m) writer.put(marks[m]);
    mark_count = 0;
  }
}

// The end of the run of bytes below 128 that starts at `at`: eight bytes
// at a time, for most of a file is such a run.
size_t ascii_run_end(const unsigned char* bytes, size_t at, size_t size) {
  constexpr uint64_t kHighs = 0x8080808080808080ull;
  for (; at + 8 <= size; at += 8) {
    uint64_t word;
    std::memcpy(&word, bytes + at, 8);
    if ((word & kHighs) != 0) break;
  }
  while (at < size && bytes[at] < 0x80) ++at;
  return at;
}

void decode_utf8_text(const std::string& raw, size_t start, TreeTextWriter& writer) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(raw.data());
  size_t i = start;
  while (i < raw.size()) {
    const size_t ascii = ascii_run_end(bytes, i, raw.size());
    if (ascii > i) {
      writer.put_ascii(raw.data() + i, ascii - i);
      i = ascii;
      continue;
    }
    int length = utf8_sequence_length(bytes[i]);
    long cp = -1;
    if (length > 0 && i + length <= raw.size()) cp = decode_utf8(bytes + i, length);
    if (cp < 0) {
      // Not UTF-8 after all: a byte of the Windows set, as mislabelled files hold.
      writer.put(windows_1252(bytes[i]));
      ++i;
      continue;
    }
    writer.put(static_cast<char32_t>(cp));
    i += length;
  }
}

void decode_utf16(const std::string& raw, size_t start, bool little, TreeTextWriter& writer) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(raw.data());
  auto unit = [&](size_t at) {
    return little ? bytes[at] | (bytes[at + 1] << 8) : (bytes[at] << 8) | bytes[at + 1];
  };
  for (size_t i = start; i + 1 < raw.size(); i += 2) {
    char32_t cp = unit(i);
    if (cp >= 0xD800 && cp < 0xDC00 && i + 3 < raw.size()) {
      char32_t low = unit(i + 2);
      if (low >= 0xDC00 && low < 0xE000) {
        cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
        i += 2;
      }
    }
    writer.put(cp);
  }
}

// The value of the "1 CHAR" line of the header, upper-cased, or "".
std::string declared_charset(const std::string& raw, size_t start) {
  size_t limit = raw.size() < start + 65536 ? raw.size() : start + 65536;
  size_t line = start;
  bool first = true;
  while (line < limit) {
    size_t end = raw.find_first_of("\r\n", line);
    if (end == std::string::npos || end > limit) end = limit;
    size_t p = line;
    while (p < end && (raw[p] == ' ' || raw[p] == '\t')) ++p;
    if (p < end) {
      if (raw[p] == '0' && !first) break;  // the header has ended
      first = false;
      if (raw[p] == '1' && p + 1 < end && (raw[p + 1] == ' ' || raw[p + 1] == '\t')) {
        size_t q = p + 1;
        while (q < end && (raw[q] == ' ' || raw[q] == '\t')) ++q;
        if (end - q >= 4 && raw.compare(q, 4, "CHAR") == 0 &&
            (q + 4 == end || raw[q + 4] == ' ' || raw[q + 4] == '\t')) {
          q += 4;
          while (q < end && (raw[q] == ' ' || raw[q] == '\t')) ++q;
          std::string value = raw.substr(q, end - q);
          while (!value.empty() && (value.back() == ' ' || value.back() == '\t')) value.pop_back();
          for (char& c : value) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
          return value;
        }
      }
    }
    line = end + 1;
  }
  return "";
}

}  // namespace

GedcomCharset detect_gedcom_charset(const std::string& raw, size_t* text_start) {
  *text_start = 0;
  auto starts = [&](const char* bom, size_t n) { return raw.size() >= n && raw.compare(0, n, bom, n) == 0; };
  if (starts("\xEF\xBB\xBF", 3)) {
    *text_start = 3;
    return GedcomCharset::kUtf8;
  }
  if (starts("\xFF\xFE", 2)) {
    *text_start = 2;
    return GedcomCharset::kUtf16Little;
  }
  if (starts("\xFE\xFF", 2)) {
    *text_start = 2;
    return GedcomCharset::kUtf16Big;
  }
  if (raw.size() >= 2 && raw[0] != 0 && raw[1] == 0) return GedcomCharset::kUtf16Little;
  if (raw.size() >= 2 && raw[0] == 0 && raw[1] != 0) return GedcomCharset::kUtf16Big;
  std::string name = declared_charset(raw, 0);
  if (name == "UTF-8" || name == "UTF8" || name == "UNICODE") return GedcomCharset::kUtf8;
  if (name == "ANSEL") return GedcomCharset::kAnsel;
  if (name == "ASCII" || name == "US-ASCII") return GedcomCharset::kAscii;
  if (name == "ANSI" || name == "WINDOWS" || name == "CP1252" || name == "WINDOWS-1252" ||
      name == "ISO-8859-1" || name == "ISO8859-1" || name == "LATIN1" || name == "LATIN-1") {
    return GedcomCharset::kWindows;
  }
  return GedcomCharset::kBytes;  // none, IBMPC or a set this reader does not know
}

const char* gedcom_charset_name(GedcomCharset charset) {
  switch (charset) {
    case GedcomCharset::kUtf8: return "UTF-8";
    case GedcomCharset::kUtf16Little: return "UTF-16LE";
    case GedcomCharset::kUtf16Big: return "UTF-16BE";
    case GedcomCharset::kAnsel: return "ANSEL";
    case GedcomCharset::kWindows: return "ANSI";
    case GedcomCharset::kAscii: return "ASCII";
    case GedcomCharset::kBytes: break;
  }
  return "bytes";
}

void decode_gedcom_text(const std::string& raw, size_t start, GedcomCharset charset,
                        std::string* out) {
  // Letters the code page lacks take more room as tree text ("\{3B1}"
  // for two bytes): a little more than the file, so that the text is
  // seldom moved while it grows.
  out->reserve(out->size() + (raw.size() - start) + (raw.size() - start) / 8);
  switch (charset) {
    case GedcomCharset::kBytes:
    case GedcomCharset::kAscii:
      copy_bytes(raw, start, out);
      return;
    default:
      break;
  }
  TreeTextWriter writer(out);
  switch (charset) {
    case GedcomCharset::kUtf8: decode_utf8_text(raw, start, writer); break;
    case GedcomCharset::kUtf16Little: decode_utf16(raw, start, true, writer); break;
    case GedcomCharset::kUtf16Big: decode_utf16(raw, start, false, writer); break;
    case GedcomCharset::kAnsel: decode_ansel(raw, start, writer); break;
    case GedcomCharset::kWindows:
      for (size_t i = start; i < raw.size(); ++i) writer.put(windows_1252(static_cast<unsigned char>(raw[i])));
      break;
    default: break;
  }
}
