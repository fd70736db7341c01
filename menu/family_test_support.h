// Test support for the FAMILY RECORDS screen and its windows: a small tree
// of five persons (John and Mary married, their children Peter and Ann, and
// Tom without a genealogy record) in a scratch directory, keys from a
// script, and the genealogy lines written field by field.
#pragma once

#include <string>
#include <vector>

#include "shared/names/name_list_test_support.h"

class FamilyTest : public TreeTest {
 protected:
  void SetUp() override {
    TreeTest::SetUp();
    put_dos("SAMPLE10.NAM", kNames);
    put_dos("SAMPLE10.GEN", kGenealogy);
  }

  // A genealogy line: number, then fields 2-24 as given (missing ones
  // empty), then the sex.
  static std::string gen(const std::string& number, std::vector<std::string> fields,
                         const std::string& sex) {
    fields.resize(23);
    std::string line = number + "|";
    for (const std::string& f : fields) line += f + "|";
    return line + sex + "\n";
  }
  // The files of the tree as they are on disk ("" for a missing one), and
  // putting them back.
  static std::vector<std::string> tree_files() {
    std::vector<std::string> files;
    for (const std::string& name : kTreeFiles) files.push_back(get(name));
    return files;
  }
  static void put_tree_files(const std::vector<std::string>& files) {
    for (size_t i = 0; i < files.size(); ++i) {
      if (!files[i].empty()) put(kTreeFiles[i], files[i]);
    }
  }

  static inline const std::vector<std::string> kTreeFiles{"SAMPLE10.NAM", "SAMPLE10.GEN",
                                                          "SAMPLE10.BIO", "SAMPLE10.REF"};

  static inline const std::string kNames =
      "John SMITH|1|3 MAR 1850|\n"
      "Mary JONES|2|1852|\n"
      "Peter SMITH|3|1875|\n"
      "Ann SMITH|4|1877|x\n"
      "Tom BROWN|5||\n";
  static inline const std::string kJohn =
      gen("1", {"3 MAR 1850", "Springfield", "", "", "", "", "2", "Boston", "1 JUN 1874"}, "M");
  static inline const std::string kMary =
      gen("2", {"1852", "", "", "", "", "", "1", "Boston", "1 JUN 1874"}, "F");
  static inline const std::string kPeter = gen("3", {"1875", "", "", "", "1", "2"}, "M");
  static inline const std::string kAnn = gen("4", {"1877", "", "", "", "1", "2"}, "F");
  static inline const std::string kGenealogy = kJohn + kMary + kPeter + kAnn;
};
