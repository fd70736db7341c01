// Test support for the export: a tree written into a scratch directory,
// both phases run on it (with the sort between them done here as knfsort
// does it, by whole lines), and the GEDCOM file read back as lines.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "gedcom/export_prepare.h"
#include "gedcom/export_write.h"
#include "gedcom/grammar_check.h"
#include "shared/console/backend.h"
#include "shared/console/test_keyboard.h"
#include "shared/console/windows.h"
#include "shared/data/configuration.h"
#include "shared/data/family_links.h"
#include "shared/data/records.h"
#include "shared/data/test_scratch.h"

// The screen text when the export waits for a key (an alert, a pause).
inline std::string export_screen_text() {
  std::string text;
  for (int row = 1; row <= SCREEN_ROWS; ++row) text += screen_row_text(row) + "\n";
  return text;
}
using ExportKeys = TestKeySource<std::string, export_screen_text>;

// One genealogy record, written in the file's layout.
struct Gen {
  const char* number;
  const char* sex = "";
  const char* father = "";
  const char* mother = "";
  std::vector<Marriage> marriages = {};
  const char* birth_date = "";
  const char* birth_place = "";
  std::vector<const char*> misc = {};
};

class ExportTest : public ScratchTest {
 protected:
  void SetUp() override {
    ScratchTest::SetUp();
    release_family_links();
    ::setenv("KINFOLIO_TODAY", "2026-12-16", 1);
    set_base_name("TREE");
    derive_data_file_names();
  }
  void TearDown() override {
    set_console_backend(nullptr);
    keys_ = nullptr;
    release_family_links();
    ::unsetenv("KINFOLIO_TODAY");
    ScratchTest::TearDown();
  }

  // Keys for the alerts and pauses of the code under test.
  void keys(const std::string& script) {
    keys_ = new ExportKeys(script, false);
    set_console_backend(keys_);  // takes it over
  }
  ExportKeys* keys_ = nullptr;

  static std::string gen_line(const Gen& g) {
    GenealogyRecord r{};
    std::snprintf(r.number, sizeof r.number, "%s", g.number);
    std::snprintf(r.sex, sizeof r.sex, "%s", g.sex);
    std::snprintf(r.father, sizeof r.father, "%s", g.father);
    std::snprintf(r.mother, sizeof r.mother, "%s", g.mother);
    std::snprintf(r.birth_date, sizeof r.birth_date, "%s", g.birth_date);
    std::snprintf(r.birth_place, sizeof r.birth_place, "%s", g.birth_place);
    for (size_t i = 0; i < g.marriages.size() && i < 4; ++i) r.marriages[i] = g.marriages[i];
    for (size_t i = 0; i < g.misc.size() && i < 5; ++i) {
      std::snprintf(r.misc[i], sizeof r.misc[i], "%s", g.misc[i]);
    }
    std::string line = std::string(r.number) + "|" + r.birth_date + "|" + r.birth_place + "|||" +
                       r.father + "|" + r.mother + "|";
    for (const Marriage& m : r.marriages) line += std::string(m.spouse) + "|" + m.place + "|" + m.date + "|";
    for (const auto& item : r.misc) line += std::string(item) + "|";
    return line + r.sex + "\r\n";
  }
  static void put_genealogy(const std::vector<Gen>& records) {
    std::string text;
    for (const Gen& g : records) text += gen_line(g);
    put("TREE.GEN", text);
  }

  // Sorts a file's lines as knfsort does (whole lines, byte order).
  static void sort_file(const std::string& name) {
    std::istringstream in(get(name));
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    std::sort(lines.begin(), lines.end());
    std::string out;
    for (const std::string& line : lines) out += line + "\n";
    put(name, out);
  }

  // Phase 1 without its dialog, the sort, phase 2; the GEDCOM file's lines
  // (CR LF checked and taken off). Every file is held to the 5.5.1 grammar.
  std::vector<std::string> export_tree() {
    EXPECT_EQ(write_export_temp_files("OUT.GED"), 0);
    sort_file("NAMFILE.TMP");
    sort_file("GRP.TMP");
    write_gedcom_export();
    EXPECT_EQ(describe_findings(check_gedcom_grammar(get("OUT.GED"))), "");
    return gedcom_lines("OUT.GED");
  }
  static std::vector<std::string> gedcom_lines(const std::string& name) {
    std::string text = get(name);
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
      size_t end = text.find("\r\n", start);
      EXPECT_NE(end, std::string::npos) << "a line without CR LF";
      if (end == std::string::npos) break;
      lines.push_back(text.substr(start, end - start));
      start = end + 2;
    }
    return lines;
  }
  // The lines of one record, from its level-0 line to the next.
  static std::vector<std::string> record(const std::vector<std::string>& lines,
                                         const std::string& head) {
    std::vector<std::string> out;
    for (size_t i = 0; i < lines.size(); ++i) {
      if (lines[i] != head) continue;
      out.push_back(lines[i]);
      for (size_t j = i + 1; j < lines.size() && lines[j][0] != '0'; ++j) out.push_back(lines[j]);
      break;
    }
    return out;
  }
};
