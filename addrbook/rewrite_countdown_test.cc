// Every rewrite of a data file in KNFADDR, with every I/O operation of the
// file layer (creates, writes, syncs, renames) failing in turn: afterwards
// each data file holds exactly its old or exactly its new bytes, no
// temporary file is left, and a failure was told to the user.
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "addrbook/address_editor.h"
#include "shared/names/flags_rewrite.h"
#include "shared/names/name_list_save.h"
#include "shared/names/name_list_sort.h"
#include "shared/names/name_list_test_support.h"
#include "shared/names/person_deletion.h"
#include "shared/data/configuration.h"
#include "shared/data/console_output.h"

namespace {

std::string told;  // what the user was told: file alerts and console lines
void tell_alert(const char* what, const char* file_name) {
  told += std::string(what) + " " + file_name + "\n";
}
void tell_console(const char* text) { told += text; }

const char* const kDataFiles[] = {"SAMPLE10.NAM", "SAMPLE10.GEN", "SAMPLE10.ADR", "SAMPLE10.BIO",
                                  "SAMPLE10.REF", "SAMPLE10.DAT", "KINFO.DAT"};

class RewriteCountdownTest : public TreeTest {
 public:
  void play(const std::string& script) { keys(script); }

 protected:
  void SetUp() override {
    TreeTest::SetUp();
    std::snprintf(print_destination, sizeof print_destination, "NUL");
  }
  static void put_tree() {
    put_dos("SAMPLE10.NAM", "Ann SMITH|1|1 JAN 1900|x\nBob JONES|2||\nCid ADAMS|3|2 FEB 1880|y\n");
    put_dos("SAMPLE10.GEN", "1|||||||2|||||||||||||||||F\n2|||||||1|||||||||||||||||M\n"
                            "3|||||1|2||||||||||||||||||\n");
    put_dos("SAMPLE10.ADR", "1|Ann Smith|1 Oak St|Town|Z1|111||memo\n2|Bob Jones||||||\n");
    put_dos("SAMPLE10.BIO", "\n|1\nAnn's story.\n|\n\n|3\nCid.\n|\n");
    put_dos("SAMPLE10.REF", "\n|1\nA source.\n|\n");
    put_dos("SAMPLE10.DAT", "A\nB\nC\nD\nE\nS\nN\n");
    put_dos("KINFO.DAT", "SAMPLE10\n0\nA\nB\nC\nD\nE\n\nN\nN\nNUL\n");
    reset_configuration();
    load_configuration();
    std::snprintf(print_destination, sizeof print_destination, "NUL");
  }
  static std::vector<std::string> files() {
    std::vector<std::string> bytes;
    for (const char* name : kDataFiles) bytes.push_back(get(name));
    return bytes;
  }
  static std::vector<std::string> left_over() {
    std::vector<std::string> names = dos_find_files("*.TMP");
    for (const std::string& name : dos_find_files("*.NEW")) names.push_back(name);
    return names;
  }
};

// Rows of the name list window as the window fills them, edited by `edit`.
int save_rows(const std::function<void(NameListRow*)>& edit) {
  NameListRow rows[NAME_LIST_ROW_COUNT];
  for (NameListRow& row : rows) name_list_clear_row(&row);
  DosFile* file = dos_open(name_file, "r");
  NameRecord record;
  for (int i = 0; i < 3; ++i) {
    long offset = dos_tell(file);
    read_name_record(file, &record);
    name_list_fill_row(&rows[i], record, offset);
  }
  dos_close(file);
  edit(rows);
  return name_list_save_rows(rows);
}

TEST_F(RewriteCountdownTest, EveryRewriteKeepsEachFileOldOrNew) {
  struct Operation {
    const char* what;
    std::function<int(RewriteCountdownTest*)> run;  // 0 when it reports success
    const char* input = "";  // a file of the operation's own that may stay
  } operations[] = {
      {"name list save",
       [](RewriteCountdownTest*) {
         return save_rows([](NameListRow* rows) { std::snprintf(rows[1].flag, FLAG_SIZE, "z"); });
       }},
      {"name list save with a deletion",
       [](RewriteCountdownTest*) {
         return save_rows([](NameListRow* rows) { rows[0].name[0] = '\0'; });
       }},
      {"person deletion", [](RewriteCountdownTest*) { return delete_person("1"); }},
      {"set a flag", [](RewriteCountdownTest*) { return set_person_flag("2", "q"); }},
      {"clear flags", [](RewriteCountdownTest*) { return clear_flags(""); }},
      {"sort write-back",
       [](RewriteCountdownTest*) {
         // NAMES.TMP as the sort program leaves it, sorted by surname.
         put_dos("NAMES.TMP", "ADAMS, Cid|Cid ADAMS|3|2 FEB 1880|y\nJONES, Bob|Bob JONES|2||\n"
                              "SMITH, Ann|Ann SMITH|1|1 JAN 1900|x\n");
         return write_back_names_tmp(3);
       },
       "NAMES.TMP"},  // the sorted records stay when the name list cannot take them
      {"address editor save",
       [](RewriteCountdownTest* test) {
         test->play("\"1\" ENTER ENTER ENTER ENTER \"555\" F8 ESC");
         run_address_editor();
         return get("SAMPLE10.ADR").find("|555|") != std::string::npos ? 0 : -1;
       }},
      {"configuration save",
       [](RewriteCountdownTest*) {
         std::snprintf(item_headings[0], CONFIG_TEXT_SIZE, "NEW HEADING");
         save_configuration();
         return get("SAMPLE10.DAT").find("NEW HEADING") != std::string::npos &&
                        get("KINFO.DAT").find("NEW HEADING") != std::string::npos
                    ? 0
                    : -1;
       }},
  };
  set_file_alert(tell_alert);
  set_console_writer(tell_console);
  for (Operation& op : operations) {
    SCOPED_TRACE(op.what);
    put_tree();
    std::vector<std::string> before = files();
    ASSERT_EQ(op.run(this), 0);
    std::vector<std::string> after = files();
    ASSERT_NE(after, before);
    int failures = 0;
    for (int n = 1; n < 200; ++n) {
      SCOPED_TRACE(n);
      put_tree();
      dos_remove("NAMES.TMP");
      told.clear();
      dos_fail_write_after(n);
      int result = op.run(this);
      dos_fail_write_after(0);
      std::vector<std::string> now = files();
      for (size_t f = 0; f < now.size(); ++f) {
        EXPECT_TRUE(now[f] == before[f] || now[f] == after[f]) << kDataFiles[f];
      }
      std::vector<std::string> left = left_over();
      std::erase(left, std::string(op.input));
      EXPECT_EQ(left, std::vector<std::string>{});
      if (result == 0 && now == after) break;  // the n-th operation was never reached
      ++failures;
      EXPECT_NE(told, "") << "a failure the user was not told of";
    }
    EXPECT_GT(failures, 2);
  }
  set_file_alert(nullptr);
  set_console_writer(nullptr);
}

}  // namespace
