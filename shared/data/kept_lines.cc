// Kept lines of the reference file (see kept_lines.h): reading them into
// their kinds, writing them in lines the text window keeps whole, and the
// renumbering that the tree's jobs apply to their person numbers and record
// ids.
//
// Renumbering works on one block line at a time and touches only what it
// must: the digits of a path, the text of a pointer, the id of a record.
// Everything else of the line keeps its bytes, so a job that renumbers
// nothing writes the file as it was.
#include "shared/data/kept_lines.h"

#include <algorithm>
#include <cstdio>
#include <unordered_set>

#include "shared/data/number_reader.h"

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Only the space counts as a blank; a tab is part of a word or a tag.
bool is_blank(char c) { return c == ' '; }

// The value of a run of digits, saturated so that no text wraps round.
unsigned digits_value(std::string_view digits) { return static_cast<unsigned>(read_number(digits)); }

// An empty word is not a number, so an empty word between two blanks in a path is kept as it is.
bool all_digits(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), is_digit);
}

// A "_" digits line: level, optional id, tag, value (after one blank).
bool parse_gedcom_line(std::string_view text, KeptLine* line) {
  // `text` starts after the "_". For example, "1 OCCU Farmer" gives level 1, tag OCCU, value
  // Farmer, and "0 @S1@ SOUR" gives id S1, tag SOUR and no value. Only text without leading digits
  // is refused.
  size_t at = 0;
  while (at < text.size() && is_digit(text[at])) ++at;
  if (at == 0) return false;
  line->kind = KeptKind::kGedcom;
  line->level = static_cast<int>(digits_value(text.substr(0, at)));
  while (at < text.size() && is_blank(text[at])) ++at;
  if (at < text.size() && text[at] == '@') {
    size_t close = text.find('@', at + 1);
    // Without a closing "@", `at` stays on the "@", so the tag begins with it.
    if (close != std::string_view::npos) {
      line->id = std::string(text.substr(at + 1, close - at - 1));
      at = close + 1;
      while (at < text.size() && is_blank(text[at])) ++at;
    }
  }
  size_t tag_end = at;
  while (tag_end < text.size() && !is_blank(text[tag_end])) ++tag_end;
  line->tag = std::string(text.substr(at, tag_end - at));
  // The value is everything after the one blank that ends the tag, later blanks included; "2 DATE
  // " gives an empty value.
  if (tag_end < text.size()) line->value = std::string(text.substr(tag_end + 1));
  return true;
}

bool takes_continuation(KeptKind kind) {
  // A "_+" after any other kind, or at the start of a block, fails this test and is read as a note
  // line.
  return kind == KeptKind::kGedcom || kind == KeptKind::kOriginal || kind == KeptKind::kNoteOriginal;
}

// The units a value may be split between: single characters, and "\{...}"
// escapes kept whole.
std::vector<std::string_view> atoms_of(std::string_view value) {
  // For example, "a\{20}b" gives "a", "\{20}", "b". A "\{" with no closing "}" is a single
  // one-character atom.
  std::vector<std::string_view> atoms;
  for (size_t at = 0; at < value.size();) {
    size_t length = 1;
    if (value[at] == '\\' && at + 1 < value.size() && value[at + 1] == '{') {
      size_t close = value.find('}', at + 2);
      if (close != std::string_view::npos) length = close - at + 1;
    }
    atoms.push_back(value.substr(at, length));
    at += length;
  }
  return atoms;
}

constexpr const char* kEscapedBlank = "\\{20}";

// Appends `head` and the value as lines of at most KEPT_LINE_WIDTH; a blank
// that would end a line or start a "_+" line is written escaped.
void put_split(const std::string& head, std::string_view value, std::vector<std::string>* out) {
  const bool pointer = value.size() >= 2 && value.front() == '@' && value.back() == '@';
  // A pointer is never split, even when it runs past the width, so renumbering always finds it
  // whole on one line.
  if (pointer || head.size() + value.size() <= static_cast<size_t>(KEPT_LINE_WIDTH)) {
    std::string line = head + std::string(value);
    // The check on `value` leaves a blank that ends the head itself alone when there is no value
    // after it.
    if (!line.empty() && line.back() == ' ' && !value.empty()) {
      line.pop_back();
      line += kEscapedBlank;
    }
    out->push_back(line);
    return;
  }
  // Room for the two escaped blanks a line may need at its ends.
  constexpr size_t kMargin = 8;
  std::vector<std::string_view> atoms = atoms_of(value);
  std::string line = head;
  // The head counts as at most 58 characters. For example, the head "_1 NOTE " (8 characters)
  // leaves 78 - 8 - 8 = 62 characters of value for the first line, and each "_+" line gets 78 - 2
  // - 8 = 68.
  size_t room = KEPT_LINE_WIDTH - std::min(head.size(), size_t{KEPT_LINE_WIDTH - 20}) - kMargin;
  size_t used = 0;
  bool first = true;
  auto finish = [&] {
    if (line.size() > 2 && line.back() == ' ') {
      line.pop_back();
      line += kEscapedBlank;
    }
    out->push_back(line);
  };
  for (std::string_view atom : atoms) {
    // Because of `used > 0`, an atom wider than the room goes alone on a line instead of producing
    // an empty line.
    if (used + atom.size() > room && used > 0) {
      finish();
      line = "_+";
      room = KEPT_LINE_WIDTH - 2 - kMargin;
      used = 0;
      first = false;
    }
    // A blank is escaped only at the start of a "_+" line; on the first line it follows the head
    // and stands mid-line. It counts as one unit of `used`, and the margin covers the extra bytes.
    if (!first && used == 0 && atom == " ") {
      line += kEscapedBlank;
      used += 1;
      continue;
    }
    line += atom;
    used += atom.size();
  }
  finish();
}

// Applies `renumbering` to the person numbers of a path.
std::string renumber_path(std::string_view path, const KeptRenumbering& renumbering) {
  // The path is split on single blanks, so doubled blanks survive. Word 0 stays 0, because
  // `person` is only defined for n >= 1. For example, "FAM 12 CHIL 14", with 12 becoming 3 and 14
  // gone, gives "FAM 3 CHIL 0".
  std::string out;
  size_t at = 0;
  while (at <= path.size()) {
    size_t end = path.find(' ', at);
    if (end == std::string_view::npos) end = path.size();
    std::string_view word = path.substr(at, end - at);
    // The `at > 0` test still puts the blank back when the path began with a blank and the first
    // word was empty.
    if (!out.empty() || at > 0) out += ' ';
    if (all_digits(word)) {
      unsigned n = digits_value(word);
      out += std::to_string(n == 0 ? 0 : renumbering.person(n));
    } else {
      out += word;
    }
    at = end + 1;
  }
  return out;
}

// The renumbered form of a pointer; the pointer itself when nothing changes.
std::string renumber_pointer(const KeptPointer& pointer, std::string_view original,
                             const KeptRenumbering& renumbering) {
  // For a gone person, the result is a dead pointer that keeps the old text. For example, "@#I7@"
  // becomes "@#X#I7@". A family keeps its remaining partner and writes 0 for the gone one.
  KeptPointer result = pointer;
  switch (pointer.kind) {
    case KeptPointerKind::kPerson:
      result.person = renumbering.person(pointer.person);
      if (result.person == 0) return "@#X" + std::string(original.substr(1, original.size() - 2)) + "@";
      break;
    case KeptPointerKind::kFamily:
      result.person = pointer.person == 0 ? 0 : renumbering.person(pointer.person);
      result.partner = pointer.partner == 0 ? 0 : renumbering.person(pointer.partner);
      if (result.person == 0 && result.partner == 0) {
        return "@#X" + std::string(original.substr(1, original.size() - 2)) + "@";
      }
      break;
    case KeptPointerKind::kRecord:
      // When there is no record function, the original bytes are returned unchanged.
      if (!renumbering.record) return std::string(original);
      result.id = renumbering.record(pointer.id);
      break;
    default:
      return std::string(original);
  }
  return format_kept_pointer(result);
}

}  // namespace

// The order of the tests matters. "_+" is checked first. A "_=" without a colon, or a "_" followed
// by anything else unknown, falls through to a note line.
std::vector<KeptLine> parse_kept_lines(const std::vector<std::string>& block_lines) {
  std::vector<KeptLine> lines;
  for (const std::string& text : block_lines) {
    KeptLine line;
    if (text.size() >= 2 && text[0] == '_' && text[1] == '+' && !lines.empty() &&
        takes_continuation(lines.back().kind)) {
      // Text is appended with nothing between, and escapes are not decoded here.
      lines.back().value += text.substr(2);
      continue;
    }
    if (!text.empty() && text[0] == '_' && text.find_first_not_of(' ', 1) == std::string::npos) {
      line.kind = KeptKind::kNoteEnd;  // "_" (an older export read "_ " as nothing too)
    } else if (text.size() >= 2 && text[0] == '_' && text[1] == '@') {
      line.kind = KeptKind::kAnchor;
      line.path = text.substr(2);
    } else if (text.size() >= 2 && text[0] == '_' && text[1] == '=' && text.find(':') != std::string::npos) {
      size_t colon = text.find(':');
      line.kind = KeptKind::kOriginal;
      line.path = text.substr(2, colon - 2);
      line.value = text.substr(colon + 1);
    } else if (text.size() >= 2 && text[0] == '_' && text[1] == '~') {
      line.kind = KeptKind::kNoteOriginal;
      line.value = text.substr(2);
    } else if (text.size() >= 2 && text[0] == '_' && is_digit(text[1]) &&
               parse_gedcom_line(std::string_view(text).substr(1), &line)) {
      // parsed
    } else {
      line = KeptLine{};
      line.kind = KeptKind::kNote;
      line.value = text;
    }
    lines.push_back(std::move(line));
  }
  return lines;
}

// A GEDCOM line with an empty value is written without a trailing blank, so the older form "_2
// DATE " comes back as "_2 DATE". Anchors and note lines are never split.
void format_kept_line(const KeptLine& line, std::vector<std::string>* out) {
  switch (line.kind) {
    case KeptKind::kNote:
      out->push_back(line.value);
      return;
    case KeptKind::kNoteEnd:
      out->push_back("_");
      return;
    case KeptKind::kAnchor:
      out->push_back("_@" + line.path);
      return;
    case KeptKind::kOriginal:
      put_split("_=" + line.path + ":", line.value, out);
      return;
    case KeptKind::kNoteOriginal:
      put_split("_~", line.value, out);
      return;
    case KeptKind::kGedcom: {
      std::string head = "_" + std::to_string(line.level) + " ";
      if (!line.id.empty()) head += "@" + line.id + "@ ";
      head += line.tag;
      if (line.value.empty()) {
        out->push_back(head);
      } else {
        put_split(head + " ", line.value, out);
      }
      return;
    }
  }
}

const std::string* KeptBlock::original(std::string_view path) const {
  for (const auto& [where, value] : originals) {
    // The search is linear, and the first original for a repeated path wins.
    if (where == path) return &value;
  }
  return nullptr;
}

// Note lines gather into one note until any other kept line comes, apart from a "_~". A "_~" is
// attached only to the note line right after it. GEDCOM lines after a note start a new group under
// the current anchor, so `order` keeps the way notes and groups interleave.
KeptBlock read_kept_block(const std::vector<std::string>& block_lines, const char* first_anchor) {
  KeptBlock block;
  std::string anchor = first_anchor;
  bool group_open = false;
  bool note_open = false;
  std::string pending_original;
  for (KeptLine& line : parse_kept_lines(block_lines)) {
    if (line.kind == KeptKind::kNote) {
      if (!note_open) {
        block.notes.emplace_back();
        block.order.emplace_back(true, block.notes.size() - 1);
      }
      block.notes.back().emplace_back(line.value, pending_original);
      pending_original.clear();
      note_open = true;
      group_open = false;  // lines after the note are a group of their own, in order
      continue;
    }
    if (line.kind == KeptKind::kNoteOriginal) {  // belongs to the note line after it
      pending_original = line.value;
      continue;
    }
    note_open = false;
    switch (line.kind) {
      case KeptKind::kAnchor:
        anchor = line.path;
        block.groups.push_back({anchor, {}});
        block.order.emplace_back(false, block.groups.size() - 1);
        group_open = true;
        break;
      case KeptKind::kGedcom:
        if (!group_open) {
          block.groups.push_back({anchor, {}});
          block.order.emplace_back(false, block.groups.size() - 1);
          group_open = true;
        }
        block.groups.back().lines.push_back(std::move(line));
        break;
      case KeptKind::kOriginal:
        // An original closes a note but not the open group, so GEDCOM lines after it still join
        // the same group.
        block.originals.emplace_back(line.path, line.value);
        break;
      default:
        break;
    }
    // Any line other than a note clears a pending "_~", so it never reaches a later note.
    pending_original.clear();
  }
  return block;
}

// For example: "@S1@" gives record S1; "@#I12@" gives person 12; "@#F3,0@" gives the family of 3
// and nobody; "@#Xfoo@" gives dead "foo"; "@#Q5@" gives dead "#Q5". "@@x@" and anything under
// three characters give kNone.
KeptPointer parse_kept_pointer(std::string_view value) {
  KeptPointer pointer;
  if (value.size() < 3 || value.front() != '@' || value.back() != '@' || value[1] == '@') return pointer;
  std::string_view inside = value.substr(1, value.size() - 2);
  if (inside.find('@') != std::string_view::npos) return pointer;
  if (inside[0] != '#') {
    pointer.kind = KeptPointerKind::kRecord;
    pointer.id = std::string(inside);
    return pointer;
  }
  // An inside of just "#" leaves `rest` empty and `kind` as '\0', which gives a dead pointer
  // holding "#".
  std::string_view rest = inside.substr(inside.size() > 1 ? 2 : 1);
  char kind = inside.size() > 1 ? inside[1] : '\0';
  if (kind == 'I' && all_digits(rest)) {
    pointer.kind = KeptPointerKind::kPerson;
    pointer.person = digits_value(rest);
  } else if (kind == 'F' && rest.find(',') != std::string_view::npos &&
             all_digits(rest.substr(0, rest.find(','))) && all_digits(rest.substr(rest.find(',') + 1))) {
    pointer.kind = KeptPointerKind::kFamily;
    pointer.person = digits_value(rest.substr(0, rest.find(',')));
    pointer.partner = digits_value(rest.substr(rest.find(',') + 1));
  } else {
    pointer.kind = KeptPointerKind::kDead;
    pointer.id = std::string(kind == 'X' ? rest : inside);
  }
  return pointer;
}

std::string format_kept_pointer(const KeptPointer& pointer) {
  switch (pointer.kind) {
    case KeptPointerKind::kPerson: return "@#I" + std::to_string(pointer.person) + "@";
    case KeptPointerKind::kFamily:
      return "@#F" + std::to_string(pointer.person) + "," + std::to_string(pointer.partner) + "@";
    case KeptPointerKind::kRecord: return "@" + pointer.id + "@";
    case KeptPointerKind::kDead: return "@#X" + pointer.id + "@";
    case KeptPointerKind::kNone: break;
  }
  return "";
}

// Words are split the way renumber_path splits them, and 0 words are included.
std::vector<unsigned> kept_path_numbers(std::string_view path) {
  std::vector<unsigned> numbers;
  size_t at = 0;
  while (at <= path.size()) {
    size_t end = path.find(' ', at);
    if (end == std::string_view::npos) end = path.size();
    if (all_digits(path.substr(at, end - at))) numbers.push_back(digits_value(path.substr(at, end - at)));
    at = end + 1;
  }
  return numbers;
}

// For an anchor or an original, only the path changes; the colon and the value keep their bytes.
// Note, "_~", "_+" and "_" lines come back unchanged. Since put_split never splits a pointer, no
// pointer can sit in a "_+" line.
std::string renumber_kept_line(const std::string& block_line, const KeptRenumbering& renumbering) {
  if (block_line.size() < 2 || block_line[0] != '_') return block_line;
  const char kind = block_line[1];
  if (kind == '@') return "_@" + renumber_path(std::string_view(block_line).substr(2), renumbering);
  if (kind == '=') {
    size_t colon = block_line.find(':');
    if (colon == std::string::npos) return block_line;
    return "_=" + renumber_path(std::string_view(block_line).substr(2, colon - 2), renumbering) +
           block_line.substr(colon);
  }
  KeptLine line;
  if (!is_digit(kind) || !parse_gedcom_line(std::string_view(block_line).substr(1), &line)) return block_line;
  std::string out = block_line;
  // The value is the line's tail: a pointer there is replaced in place.
  KeptPointer pointer = parse_kept_pointer(line.value);
  // The value is the tail of the line, so the pointer is found by counting back from the end. For
  // example, "_1 SOUR @S1@", with S1 becoming S1b, gives "_1 SOUR @S1b@".
  if (pointer.kind != KeptPointerKind::kNone && out.size() >= line.value.size()) {
    size_t at = out.size() - line.value.size();
    out = out.substr(0, at) + renumber_pointer(pointer, line.value, renumbering);
  }
  if (!line.id.empty() && renumbering.record && line.level == 0) {
    // On a level-0 line, only digits and blanks come before the id, so the first two "@" enclose
    // it.
    size_t open = out.find('@');
    size_t close = open == std::string::npos ? open : out.find('@', open + 1);
    if (close != std::string::npos) {
      out = out.substr(0, open + 1) + renumbering.record(line.id) + out.substr(close);
    }
  }
  return out;
}

// A last line without a line end stays without one, and an empty text gives "".
std::string renumber_kept_text(const std::string& text, const KeptRenumbering& renumbering) {
  std::string out;
  out.reserve(text.size());
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    const bool ended = end != std::string::npos;
    if (!ended) end = text.size();
    out += renumber_kept_line(text.substr(start, end - start), renumbering);
    if (ended) out.push_back('\n');
    start = end + 1;
  }
  return out;
}

std::vector<std::string> kept_record_ids(const std::vector<KeptLine>& tree_block) {
  std::vector<std::string> ids;
  for (const KeptLine& line : tree_block) {
    if (line.kind == KeptKind::kGedcom && line.level == 0 && !line.id.empty()) ids.push_back(line.id);
  }
  return ids;
}

// Ids are appended without clearing `ids`, so repeated ids may appear.
void collect_record_pointers(const std::vector<KeptLine>& lines, std::vector<std::string>* ids) {
  for (const KeptLine& line : lines) {
    if (line.kind != KeptKind::kGedcom) continue;
    KeptPointer pointer = parse_kept_pointer(line.value);
    if (pointer.kind == KeptPointerKind::kRecord) ids->push_back(pointer.id);
  }
}

std::vector<std::string> reachable_tree_block(const std::vector<std::string>& tree_block,
                                              std::vector<std::string> wanted) {
  // The block in pieces: a record is its level-0 line and every line up to
  // the next level-0 line or anchor; anything else is a piece of its own.
  struct Piece {
    size_t begin, end;
    std::string id;   // a record's id
    bool record;
  };
  std::vector<Piece> pieces;
  for (size_t i = 0; i < tree_block.size(); ++i) {
    const std::string& text = tree_block[i];
    const bool starts_record = text.rfind("_0 ", 0) == 0;
    const bool continues = text.rfind("_+", 0) == 0;
    // A "_+" line belongs to the piece before it.
    if (!pieces.empty() && continues) {
      pieces.back().end = i + 1;
      continue;
    }
    // Every line outside a record starts a piece of its own. A level-0 line without an id becomes
    // a record whose id is empty, and such a record is never kept.
    if (starts_record || text.rfind("_@", 0) == 0 || pieces.empty() || !pieces.back().record) {
      Piece piece{i, i + 1, "", starts_record};
      if (starts_record) {
        KeptLine line;
        parse_gedcom_line(std::string_view(text).substr(1), &line);
        piece.id = line.id;
      }
      pieces.push_back(piece);
      continue;
    }
    pieces.back().end = i + 1;
  }
  // The header and the lines outside records keep the records they name.
  for (const Piece& piece : pieces) {
    if (piece.record) continue;
    std::vector<std::string> lines(tree_block.begin() + static_cast<long>(piece.begin),
                                   tree_block.begin() + static_cast<long>(piece.end));
    collect_record_pointers(parse_kept_lines(lines), &wanted);
  }
  std::unordered_set<std::string> reached;
  // This is a worklist. The `reached` set expands each id only once, so records that point at each
  // other still end the loop. Every piece carrying the id is scanned.
  while (!wanted.empty()) {
    std::string id = wanted.back();
    wanted.pop_back();
    if (!reached.insert(id).second) continue;
    for (const Piece& piece : pieces) {
      if (!piece.record || piece.id != id) continue;
      std::vector<std::string> lines(tree_block.begin() + static_cast<long>(piece.begin),
                                     tree_block.begin() + static_cast<long>(piece.end));
      collect_record_pointers(parse_kept_lines(lines), &wanted);
    }
  }
  std::vector<std::string> out;
  for (const Piece& piece : pieces) {
    // Kept pieces are written in their block order, with their "_+" lines.
    if (piece.record && (piece.id.empty() || reached.count(piece.id) == 0)) continue;
    out.insert(out.end(), tree_block.begin() + static_cast<long>(piece.begin),
               tree_block.begin() + static_cast<long>(piece.end));
  }
  return out;
}
