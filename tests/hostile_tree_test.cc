// Damaged and hostile trees through the programs: every data file of the
// sample tree in turn empty, binary, one line of a megabyte without a line
// end, too few and too many fields, with NUL bytes, Ctrl-Z inside, CR-only
// line ends or a directory in its place; person numbers out of range or not
// numbers, duplicated numbers, loops in the parent links, a person who is
// his own father; a configuration file that is empty, cut short, names a
// missing tree or a path leading out of the working directory.
//
// One test per operation (a row: program, mode word, keys), each run over
// every case. A program must end by itself (no signal, no hang: the scripted
// run's alarm fails a hang) and leave every data file it has no business
// changing byte for byte as it was.
#include <unistd.h>

#include <functional>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "tests/scripted_run.h"

namespace {

namespace fs = std::filesystem;

struct Operation {
  const char* name;
  const char* program;
  std::vector<std::string> args;
  const char* keys;
  int exit_code;                     // on the sample tree as it is
  std::set<std::string> may_change;  // data files the operation writes
};

// Failures name the row, not its bytes.
void PrintTo(const Operation& row, std::ostream* out) { *out << row.name; }

struct HostileCase {
  std::string what;
  std::function<void(const fs::path& work)> damage;
};

std::string slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}
void write(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// Each line of `text` (CR LF ends) changed by `change`.
std::string each_line(const std::string& text, const std::function<std::string(const std::string&)>& change) {
  std::string out;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find("\r\n", start);
    if (end == std::string::npos) end = text.size();
    out += change(text.substr(start, end - start)) + "\r\n";
    start = end + 2;
  }
  return out;
}

// The genealogy line of `number` with field `field` (1-based) set to `value`.
void set_genealogy_field(const fs::path& work, const std::string& number, int field, const std::string& value) {
  std::string text = slurp(work / "SAMPLE10.GEN");
  write(work / "SAMPLE10.GEN", each_line(text, [&](const std::string& line) {
          if (line.rfind(number + "|", 0) != 0) return line;
          std::vector<std::string> fields;
          size_t start = 0;
          for (;;) {
            size_t bar = line.find('|', start);
            fields.push_back(line.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
            if (bar == std::string::npos) break;
            start = bar + 1;
          }
          if (static_cast<int>(fields.size()) >= field) fields[field - 1] = value;
          std::string joined;
          for (size_t i = 0; i < fields.size(); ++i) joined += (i ? "|" : "") + fields[i];
          return joined;
        }));
}

const std::vector<HostileCase>& hostile_cases() {
  static const std::vector<HostileCase> cases = [] {
    std::vector<HostileCase> all;
    all.push_back({"the sample tree as it is", [](const fs::path&) {}});
    const char* files[] = {"SAMPLE10.NAM", "SAMPLE10.GEN", "SAMPLE10.ADR", "SAMPLE10.BIO",
                           "SAMPLE10.REF", "SAMPLE10.DAT", "KINFO.DAT"};
    for (const char* file : files) {
      const std::string f = file;
      all.push_back({f + " empty", [f](const fs::path& w) { write(w / f, ""); }});
      all.push_back({f + " binary", [f](const fs::path& w) {
                       std::mt19937 random(19);
                       std::string bytes(4096, '\0');
                       for (char& c : bytes) c = static_cast<char>(random() & 0xff);
                       write(w / f, bytes);
                     }});
      all.push_back({f + " one line of 1 MB without a line end", [f](const fs::path& w) {
                       std::string line(1 << 20, 'A');
                       for (size_t i = 100; i < line.size(); i += 1000) line[i] = '|';
                       write(w / f, line);
                     }});
      all.push_back({f + " too few fields", [f](const fs::path& w) {
                       write(w / f, each_line(slurp(w / f), [](const std::string& l) {
                               return l.substr(0, l.find('|'));
                             }));
                     }});
      all.push_back({f + " too many fields", [f](const fs::path& w) {
                       write(w / f, each_line(slurp(w / f), [](const std::string& l) {
                               std::string more = l;
                               for (int i = 0; i < 60; ++i) more += "|extra";
                               return more;
                             }));
                     }});
      all.push_back({f + " NUL bytes", [f](const fs::path& w) {
                       write(w / f, each_line(slurp(w / f), [](const std::string& l) {
                               std::string with = l;
                               with.insert(with.size() / 2, std::string(3, '\0'));
                               return with;
                             }));
                     }});
      all.push_back({f + " Ctrl-Z inside", [f](const fs::path& w) {
                       std::string text = slurp(w / f);
                       text.insert(text.size() / 2, "\x1a");
                       write(w / f, text);
                     }});
      all.push_back({f + " CR-only line ends", [f](const fs::path& w) {
                       std::string text = slurp(w / f), out;
                       for (size_t i = 0; i < text.size(); ++i) {
                         if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
                           out += '\r';
                           ++i;
                         } else {
                           out += text[i];
                         }
                       }
                       write(w / f, out);
                     }});
      all.push_back({f + " a directory", [f](const fs::path& w) {
                       fs::remove(w / f);
                       fs::create_directory(w / f);
                     }});
    }
    for (const char* number : {"0", "65535", "65536", "99999", "abc", "-1", "1", "12"}) {
      const std::string n = number;
      all.push_back({"person number " + n + " (a duplicate when it exists)", [n](const fs::path& w) {
                       write(w / "SAMPLE10.NAM", slurp(w / "SAMPLE10.NAM") + "Odd NUMBER|" + n + "|1900|x\r\n");
                       write(w / "SAMPLE10.GEN",
                             slurp(w / "SAMPLE10.GEN") + n + "|1900||||1|2|" + n + "||||||||||||||||M\r\n");
                       write(w / "SAMPLE10.ADR", slurp(w / "SAMPLE10.ADR") + n + "|Odd|Street|City||||\r\n");
                       write(w / "SAMPLE10.BIO", slurp(w / "SAMPLE10.BIO") + "\r\n|" + n + "\r\nText\r\n|\r\n");
                     }});
    }
    all.push_back({"a loop in the parent links", [](const fs::path& w) {
                     set_genealogy_field(w, "1", 6, "5");  // 5 is a son of 1
                     set_genealogy_field(w, "2", 7, "5");
                   }});
    all.push_back({"a person who is his own father", [](const fs::path& w) {
                     set_genealogy_field(w, "1", 6, "1");
                     set_genealogy_field(w, "5", 6, "5");
                   }});
    all.push_back({"a person who is his own spouse", [](const fs::path& w) {
                     set_genealogy_field(w, "1", 8, "1");
                   }});
    const std::string configuration_rest = "\r\n0\r\n\r\n\r\n\r\n\r\n\r\nN\r\n\r\nN\r\nREPORT.TXT\r\n";
    all.push_back({"KINFO.DAT cut short", [](const fs::path& w) { write(w / "KINFO.DAT", "SAMPLE10\r\n0\r"); }});
    all.push_back({"KINFO.DAT names a missing tree", [configuration_rest](const fs::path& w) {
                     write(w / "KINFO.DAT", "NOSUCH" + configuration_rest);
                   }});
    // A tree beside the working directory, which these names reach.
    auto tree_above = [](const fs::path& w) {
      for (const char* ext : {".NAM", ".GEN", ".ADR", ".BIO", ".REF", ".DAT"}) {
        fs::copy_file(w / (std::string("SAMPLE10") + ext), w.parent_path() / (std::string("SAMPLE10") + ext),
                      fs::copy_options::overwrite_existing);
      }
    };
    all.push_back({"KINFO.DAT names a path out of the directory", [configuration_rest, tree_above](const fs::path& w) {
                     tree_above(w);
                     write(w / "KINFO.DAT", "../SAMPLE10" + configuration_rest);
                   }});
    all.push_back({"KINFO.DAT names an absolute path", [configuration_rest, tree_above](const fs::path& w) {
                     tree_above(w);
                     write(w / "KINFO.DAT", (w.parent_path() / "SAMPLE10").string() + configuration_rest);
                   }});
    // (A test run by root writes into it all the same.)
    all.push_back({"a read-only working directory", [](const fs::path& w) {
                     fs::permissions(w, fs::perms::owner_read | fs::perms::owner_exec);
                   }});
    all.push_back({"KINFO.DAT missing", [](const fs::path& w) { fs::remove(w / "KINFO.DAT"); }});
    return all;
  }();
  return cases;
}

const std::vector<Operation>& operations() {
  static const std::vector<Operation> rows = {
      {"kinfolio_menu", "kinfolio", {}, "\"Q\" ENTER", 0, {}},
      {"undo_window", "kinfolio", {}, "\"7\" ENTER DOWN ENTER ESC \"Q\" ENTER", 0, {}},
      {"tree_check", "kinfolio", {}, "\"4\" ENTER ENTER ENTER ENTER ENTER ENTER \"Q\" ENTER", 0, {}},
      {"name_list_window", "knfaddr", {}, "\"1\" ENTER F2 PGDN PGDN END HOME F3 \"ash\" ENTER ESC ESC ESC \"Q\" ENTER", 0, {}},
      {"address_book_printout", "knfaddr", {}, "\"4\" ENTER ENTER ENTER ENTER ENTER ENTER ESC \"Q\" ENTER", 104, {}},
      {"data_search", "knfutil", {}, "\"3\" ENTER \"ASHBURN\" ENTER ENTER ENTER ENTER ENTER ENTER ESC ESC ESC \"Q\" ENTER", 0, {}},
      {"relationship_finder", "knfutil", {},
       "\"4\" ENTER \"37\" ENTER ENTER ENTER \"40\" ENTER ENTER ENTER ENTER ENTER ESC \"Q\" ENTER", 0, {}},
      {"sex_flags", "knfutil", {}, "\"13\" ENTER \"M\" ENTER \"M\" ENTER ENTER ENTER \"Q\" ENTER", 0, {"SAMPLE10.GEN"}},
      // MERGE PERSONS: the list, and the merge screen of two persons named
      // with F3, left without a merge.
      {"possible_duplicates", "kinfolio", {}, "\"5\" ENTER PGDN END HOME F1 ESC ESC \"Q\" ENTER", 0, {}},
      {"merge_screen", "kinfolio", {},
       "\"5\" ENTER F3 \"1\" ENTER ENTER ENTER \"5\" ENTER ENTER ENTER ENTER DOWN TAB F5 END ESC ESC \"Q\" ENTER", 0,
       {}},
      // The export makes its tree the current one: the configuration and the
      // tree's settings are saved again (put right where they were damaged).
      {"gedcom_export", "kinfolio", {}, "\"2\" ENTER \"6\" ENTER ENTER ENTER ENTER \"Q\" ENTER \"Q\" ENTER", 0,
       {"SAMPLE10.GED", "KINFO.DAT", "SAMPLE10.DAT"}},
      // WEB SITE writes a folder of pages and no data file.
      {"web_site", "kinfolio", {}, "\"6\" ENTER ENTER ENTER \"Q\" ENTER", 0, {}},
  };
  return rows;
}

bool is_data_file(const std::string& name) {
  std::string upper = name;
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  for (const char* ext : {".NAM", ".GEN", ".ADR", ".BIO", ".REF", ".DAT", ".GED"}) {
    if (upper.size() > 4 && upper.compare(upper.size() - 4, 4, ext) == 0) return true;
  }
  return false;
}

class HostileTree : public ScriptedProgramTest, public ::testing::WithParamInterface<Operation> {
 protected:
  // The data files of the working directory and (as "../NAME") of the
  // directory above it, where a configuration may try to lead a program.
  std::map<std::string, std::string> data_files() const {
    std::map<std::string, std::string> files;
    for (const auto& [dir, prefix] : {std::pair{work_, std::string()}, std::pair{root_, std::string("../")}}) {
      for (const auto& entry : fs::directory_iterator(dir)) {
        std::string name = entry.path().filename().string();
        if (is_data_file(name)) {
          files[prefix + name] = entry.is_directory() ? "<directory>" : slurp(entry.path());
        }
      }
    }
    return files;
  }
};

TEST_P(HostileTree, EndsCleanlyAndChangesOnlyItsOwnFiles) {
  const Operation& op = GetParam();
  for (const HostileCase& c : hostile_cases()) {
    SCOPED_TRACE(c.what);
    std::error_code ignored;
    fs::remove_all(work_, ignored);
    fs::create_directory(work_);
    for (const char* ext : {".NAM", ".GEN", ".ADR", ".BIO", ".REF", ".DAT"}) {
      fs::remove(root_ / (std::string("SAMPLE10") + ext), ignored);
    }
    copy_sample();
    c.damage(work_);
    const auto before = data_files();
    ScriptedRun r = run(bin(op.program), op.args, op.keys);
    EXPECT_NE(r.exit_code, -1) << op.name << " ended by a signal or hung";
    if (&c == &hostile_cases().front()) {
      ASSERT_EQ(r.exit_code, op.exit_code) << op.name << " on the sample tree: the keys no longer fit";
    }
    fs::permissions(work_, fs::perms::owner_all);
    const auto after = data_files();
    for (const auto& [name, bytes] : before) {
      if (op.may_change.count(name)) continue;
      auto now = after.find(name);
      EXPECT_TRUE(now != after.end()) << name << " disappeared";
      if (now != after.end()) {
        EXPECT_TRUE(now->second == bytes) << name << " changed";
      }
    }
    for (const auto& [name, bytes] : after) {
      EXPECT_TRUE(before.count(name) || op.may_change.count(name)) << name << " appeared";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Operations, HostileTree, ::testing::ValuesIn(operations()),
                         [](const ::testing::TestParamInfo<Operation>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
