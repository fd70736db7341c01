// knfaddr in scripted mode on hostile trees: screens that hand the form cursor
// to one another, and files whose records must all survive every rewrite.
#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tests/scripted_run.h"

namespace {

class KnfaddrRecords : public ScriptedProgramTest {
 protected:
  void SetUp() override {
    ScriptedProgramTest::SetUp();
    copy_sample();
  }
  ScriptedRun knfaddr(const std::string& keys) { return run(bin("knfaddr"), {}, keys); }
};

TEST_F(KnfaddrRecords, NameListCursorNeverReachesTheEditorForm) {
  // The name list window's cursor (rows of three fields) must not become the
  // index of the editor's nine-field form, whatever row it was left on.
  const char* cases[] = {
      "\"1\" ENTER F2 DOWN DOWN DOWN ESC",
      "\"1\" ENTER F2 END ESC",
      "\"1\" ENTER TAB TAB TAB F2 DOWN DOWN ESC",
      "\"1\" ENTER F2 F5 DOWN DOWN DOWN ESC ESC",
  };
  for (const char* keys : cases) {
    ScriptedRun r = knfaddr(keys);
    EXPECT_EQ(r.exit_code, 254) << keys;  // still editing when the script ran out
    EXPECT_TRUE(screen_shows(r.screen, "NAMES")) << keys;
  }
  // The editor goes on in the field it was in before F2.
  ScriptedRun r = knfaddr("\"1\" ENTER F2 DOWN DOWN DOWN ESC");
  EXPECT_EQ(cursor_of(r.screen), "cursor 12 8");
}

TEST_F(KnfaddrRecords, FilesThatCannotBeWrittenAreNamedAndNothingIsLeftBehind) {
  // A directory stands where a file must be written (the same as a directory
  // that cannot be written to, and it holds for root too).
  struct Case {
    const char* directory;
    const char* keys;       // ends with the alert waiting for ENTER
    const char* file;       // named in the alert box
    const char* left_over;  // must not be left behind
  } cases[] = {
      {"NAMES.TMP", "\"1\" ENTER F2 F4 F2", "NAMES.TMP", ""},
      {"NAME.TMP", "\"1\" ENTER F2 ENTER ENTER \"z\" F8", "SAMPLE10.NAM", ""},
      {"ADDRBOOK.TMP", "\"1\" ENTER \"1\" ENTER ENTER ENTER ENTER \"555\" F8", "SAMPLE10.ADR", ""},
      {"SAMPLE10.DAT", "\"1\" ENTER F2 F4 F2", "SAMPLE10.DAT", "SAMPLE10.DAT.NEW"},
      {"ADDRBOOK.TMP", "\"3\" ENTER ENTER ENTER", "ADDRBOOK.TMP", "ADDRBOOK.NEW"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.directory) + ": " + c.keys);
    copy_sample();
    std::filesystem::remove(work_ / c.directory);
    std::filesystem::create_directory(work_ / c.directory);
    std::string names = get("SAMPLE10.NAM");
    std::string addresses = get("SAMPLE10.ADR");
    ScriptedRun r = knfaddr(c.keys);
    EXPECT_EQ(r.exit_code, 254);
    EXPECT_TRUE(screen_shows(r.screen, "CANNOT ")) << r.screen;
    EXPECT_TRUE(screen_shows(r.screen, c.file)) << r.screen;
    EXPECT_FALSE(screen_shows(r.screen, "NO ROOM"));
    EXPECT_FALSE(screen_shows(r.screen, "DISK SPACE"));
    if (std::string(c.directory) != "SAMPLE10.DAT") EXPECT_EQ(get("SAMPLE10.NAM"), names);
    EXPECT_EQ(get("SAMPLE10.ADR"), addresses);
    if (c.left_over[0] != '\0') EXPECT_FALSE(exists(c.left_over));
    std::filesystem::remove_all(work_ / c.directory);
  }
}

// Lines of a data file as records: split at CR LF, LF or a lone CR, Ctrl-Z
// bytes dropped (they carry no data), empty lines left out; sorted, so two
// files holding the same records compare equal whatever their order.
std::vector<std::string> records_of(const std::string& bytes) {
  std::vector<std::string> lines;
  std::string line;
  for (size_t i = 0; i <= bytes.size(); ++i) {
    char c = i < bytes.size() ? bytes[i] : '\n';
    if (c == '\x1A') continue;
    if (c == '\r' || c == '\n') {
      if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
      if (!line.empty()) lines.push_back(line);
      line.clear();
    } else {
      line.push_back(c);
    }
  }
  std::sort(lines.begin(), lines.end());
  return lines;
}

std::string number_of(const std::string& line, int field) {
  size_t start = 0;
  for (int i = 0; i < field; ++i) start = line.find('|', start) + 1;
  return line.substr(start, line.find('|', start) - start);
}

// The same text with CR LF line ends turned into another awkward form.
struct Variant {
  const char* what;
  std::function<std::string(const std::string&)> apply;
};

std::string with_line_ends(const std::string& text, const std::string& end) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text.compare(i, 2, "\r\n") == 0) {
      out += end;
      ++i;
    } else {
      out.push_back(text[i]);
    }
  }
  return out;
}

// A Ctrl-Z before the last two lines: they stand after it.
std::string ctrl_z_inside(const std::string& text) {
  size_t cut = text.rfind("\r\n", text.size() - 3);
  cut = text.rfind("\r\n", cut - 1);
  return text.substr(0, cut + 2) + "\x1A" + text.substr(cut + 2);
}

const Variant kVariants[] = {
    {"plain", [](const std::string& t) { return t; }},
    {"trailing Ctrl-Z", [](const std::string& t) { return t + "\x1A"; }},
    {"text after a Ctrl-Z", ctrl_z_inside},
    {"CR-only line ends", [](const std::string& t) { return with_line_ends(t, "\r"); }},
    {"LF-only line ends", [](const std::string& t) { return with_line_ends(t, "\n"); }},
    // A second record numbered 1, after the others.
    {"repeated number", [](const std::string& t) { return t + "Other PERSON|1|5 MAY 1905|\r\n"; }},
};

class KnfaddrRecordTable : public ScriptedProgramTest {
 protected:
  static constexpr const char* kNames =
      "Ann SMITH|1|1 JAN 1900|\r\nBob JONES|2|2 FEB 1890|x\r\nCid ADAMS|3||\r\n"
      "Dora BROWN|4|4 APR 1880|y\r\nEli CLARK|5||\r\n";
  static constexpr const char* kAddresses =
      "1|Ann Smith|1 Oak St|Town|Z1|111||\r\n2|Bob Jones|2 Elm St|Town|Z2|222||memo\r\n"
      "3|Cid Adams||||||\r\n4|Dora Brown|4 Ash St|City|Z4|444|4444|\r\n5|Eli Clark|||||||\r\n";

  void SetUp() override {
    ScriptedProgramTest::SetUp();
    put("KINFO.DAT", "SAMPLE10\r\n0\r\n\r\n\r\n\r\n\r\n\r\n\r\nY\r\nN\r\nNUL\r\n");
    put("SAMPLE10.GEN", "1|||||||||||||||||||||||||F\r\n2|||||||||||||||||||||||||M\r\n");
  }
};

// Every rewrite of the name list and the address book, on awkward files:
// only the record the user changed changes, and nothing else is lost.
TEST_F(KnfaddrRecordTable, NoRecordLostOrChangedThatTheUserDidNotChange) {
  using Lines = std::vector<std::string>;
  // The first record numbered `number`, changed by `change` (nullptr: left out).
  auto first_numbered = [](Lines lines, const Lines& original_order, const char* number,
                           std::function<std::string(const std::string&)> change) {
    for (const std::string& line : original_order) {
      // The number is the first field of an address, the second of a name.
      if (number_of(line, line.find('|') == 1 ? 0 : 1) != number) continue;
      lines.erase(std::find(lines.begin(), lines.end(), line));
      if (change) lines.push_back(change(line));
      break;
    }
    std::sort(lines.begin(), lines.end());
    return lines;
  };
  struct Operation {
    const char* what;
    bool on_addresses;  // the variant is applied to the address book file
    const char* keys;   // empty: knfsort is run on the file instead
    // From the records before (sorted, and in file order) to those expected.
    std::function<Lines(const Lines&, const Lines&)> expect;
  } operations[] = {
      {"name list save", false, "\"1\" ENTER F2 ENTER ENTER \"z\" F8 ESC ESC ESC",
       [&](const Lines& sorted, const Lines& order) {
         return first_numbered(sorted, order, "1", [](const std::string& l) { return l + "z"; });
       }},
      {"person deletion", false, "\"1\" ENTER F2 \" \" ENTER F8 ESC ESC ESC",
       [&](const Lines& sorted, const Lines& order) {
         return first_numbered(sorted, order, "1", nullptr);
       }},
      {"name list sort", false, "\"1\" ENTER F2 F4 F2 ESC ESC ESC",
       [](const Lines& sorted, const Lines&) { return sorted; }},
      // The flag of one person, chosen by name: only that record.
      {"subgroup flag", false,
       "\"1\" ENTER F2 F5 \"Ann SMITH\" ENTER DOWN \"N\" ENTER \"N\" ENTER \"q\" F3 ESC ESC ESC ESC",
       [&](const Lines& sorted, const Lines& order) {
         return first_numbered(sorted, order, "1", [](const std::string& l) { return l + "q"; });
       }},
      {"clear flags", false, "\"1\" ENTER F2 F5 F2 ENTER ESC ESC ESC ESC",
       [](const Lines& sorted, const Lines&) {
         Lines lines;
         for (const std::string& line : sorted) lines.push_back(line.substr(0, line.rfind('|') + 1));
         std::sort(lines.begin(), lines.end());
         return lines;
       }},
      {"address save", true, "\"1\" ENTER \"1\" ENTER ENTER ENTER ENTER \"555\" F8 ESC ESC",
       [&](const Lines& sorted, const Lines& order) {
         return first_numbered(sorted, order, "1", [](const std::string& l) {
           std::string changed = l;
           size_t phone = 0;
           for (int i = 0; i < 5; ++i) phone = changed.find('|', phone) + 1;
           return changed.replace(phone, changed.find('|', phone) - phone, "555");
         });
       }},
      // Each added person is seen by the next: no number is given twice.
      {"add persons", false, "\"1\" ENTER F2 F9 \"Eve\" F8 F9 \"Fay\" F8 ESC ESC ESC",
       [](const Lines& sorted, const Lines&) {
         Lines lines = sorted;
         lines.push_back("Eve|6||");
         lines.push_back("Fay|7||");
         std::sort(lines.begin(), lines.end());
         return lines;
       }},
      {"knfsort", false, "", [](const Lines& sorted, const Lines&) { return sorted; }},
  };
  for (const Operation& op : operations) {
    for (const Variant& variant : kVariants) {
      SCOPED_TRACE(std::string(op.what) + ", " + variant.what);
      std::string names = op.on_addresses ? kNames : variant.apply(kNames);
      std::string addresses = op.on_addresses ? variant.apply(kAddresses) : kAddresses;
      // The repeated number in the address book: a second line for person 1.
      if (op.on_addresses && std::string(variant.what) == "repeated number") {
        addresses = std::string(kAddresses) + "1|Second Label|||||\r\n";
      }
      put("SAMPLE10.NAM", names);
      put("SAMPLE10.ADR", addresses);
      const std::string& target_before = op.on_addresses ? addresses : names;
      // The records in file order: the awkward form read as the suite reads it.
      Lines order;
      {
        std::string normal = with_line_ends(target_before, "\n");
        std::string line;
        for (size_t i = 0; i < normal.size(); ++i) {
          char c = normal[i];
          if (c == '\x1A') continue;
          if (c == '\r' || c == '\n') {
            if (!line.empty()) order.push_back(line);
            line.clear();
          } else {
            line.push_back(c);
          }
        }
      }
      ScriptedRun r = op.keys[0] != '\0' ? run(bin("knfaddr"), {}, op.keys)
                                          : run(bin("knfsort"), {"SAMPLE10.NAM"}, "");
      EXPECT_TRUE(r.exit_code == 0 || r.exit_code == 1) << "exit " << r.exit_code;
      const char* target = op.on_addresses ? "SAMPLE10.ADR" : "SAMPLE10.NAM";
      EXPECT_EQ(records_of(get(target)), op.expect(records_of(target_before), order));
      // The other file is not touched by these operations (deletion aside).
      if (std::string(op.what) != "person deletion") {
        EXPECT_EQ(get(op.on_addresses ? "SAMPLE10.NAM" : "SAMPLE10.ADR"),
                  op.on_addresses ? names : addresses);
      }
      for (const char* left : {"NAME.TMP", "NAMES.TMP", "CLEAR.TMP", "ADDRBOOK.TMP", "DELETE1.TMP"}) {
        EXPECT_FALSE(exists(left)) << left;
      }
    }
  }
}

}  // namespace
