// The configuration files: built-in values, loading with the tree settings
// overriding, the drive rule, and saving both files whole.
#include "shared/data/configuration.h"

#include <string>

#include "shared/data/test_scratch.h"

namespace {

using ConfigurationTest = ScratchTest;

// Ends every value with CR LF, the line ending both configuration files are compared against
// below. For example, lines({"A", "B"}) gives "A\r\nB\r\n", and an empty value still adds a line.
std::string lines(std::initializer_list<const char*> values) {
  std::string out;
  for (const char* v : values) out += std::string(v) + "\r\n";
  return out;
}

// The settings as a program starts, before any test changes them: the
// buffers are constant-initialised, so they hold these values before this
// initialiser runs.
struct StartValues {
  std::string base = base_name;
  std::string destination = print_destination;
  std::string mono = monochrome;
  std::string names = name_file;
};
const StartValues start_values;

TEST(ConfigurationStart, ProgramStartsWithTheBuiltInValues) {
  EXPECT_EQ(start_values.base, "SAMPLE10");
  EXPECT_EQ(start_values.destination, "LPT1");
  EXPECT_EQ(start_values.mono, "N");
  EXPECT_EQ(start_values.names, "SAMPLE10.NAM");
}

// No configuration file is put in the scratch directory, so load keeps the built-in base name,
// destination and colour setting, leaves the printer type, headings and date format empty, and
// still derives the five file names from SAMPLE10.
TEST_F(ConfigurationTest, BuiltInValuesWhenNothingIsLoaded) {
  load_configuration();
  EXPECT_STREQ(base_name, "SAMPLE10");
  EXPECT_STREQ(print_destination, "LPT1");
  EXPECT_STREQ(monochrome, "N");
  EXPECT_STREQ(printer_type, "");
  EXPECT_STREQ(item_headings[0], "");
  EXPECT_STREQ(usa_date_format, "");
  EXPECT_STREQ(name_file, "SAMPLE10.NAM");
  EXPECT_STREQ(genealogy_file, "SAMPLE10.GEN");
  EXPECT_STREQ(address_file, "SAMPLE10.ADR");
  EXPECT_STREQ(biography_file, "SAMPLE10.BIO");
  EXPECT_STREQ(reference_file, "SAMPLE10.REF");
}

TEST_F(ConfigurationTest, LoadsBothFilesTreeSettingsWinning) {
  // KINFO.DAT is read line by line as base name, printer type, five headings, printer newlines,
  // date format, monochrome and destination. The printer type "Y" is kept as "1", headings are
  // upper-cased, and the base name keeps its case while the derived extension is upper case
  // ("smith.NAM").
  put("KINFO.DAT", lines({"smith", "Y", "cause of death", "b", "c", "d", "e", "N", "Y", "Y",
                          "SCREEN"}));
  // The tree file holds five headings, the name list order and the date format. It replaces every
  // heading, even with an empty line (the third becomes "" although KINFO.DAT gave "c"), and its
  // "N" replaces the date format "Y".
  put("smith.dat", lines({"occupation", "church", "", "", "military", "S", "N"}));
  load_configuration();
  EXPECT_STREQ(base_name, "smith");
  EXPECT_STREQ(printer_type, "1");
  EXPECT_STREQ(item_headings[0], "OCCUPATION");
  EXPECT_STREQ(item_headings[1], "CHURCH");
  EXPECT_STREQ(item_headings[2], "");
  EXPECT_STREQ(item_headings[4], "MILITARY");
  EXPECT_STREQ(name_list_order, "S");
  EXPECT_STREQ(usa_date_format, "N");
  EXPECT_STREQ(printer_adds_newlines, "N");
  EXPECT_STREQ(monochrome, "Y");
  EXPECT_STREQ(print_destination, "SCREEN");
  EXPECT_STREQ(name_file, "smith.NAM");
}

// The base name "T" has no tree settings file, so each result comes from KINFO.DAT alone. A short
// file leaves the destination empty instead of LPT1 while monochrome still reads "N"; "12" keeps
// "1", "YES" keeps "Y", and the 34-character destination is cut to 31.
TEST_F(ConfigurationTest, ValueRules) {
  struct Case {
    const char* what;
    std::string kinfo;
    const char* printer;
    const char* heading1;
    const char* monochrome_value;
    const char* destination;
  } cases[] = {
      {"printer N reads 0, headings upper-cased without a tree settings file",
       lines({"T", "N", "cause of death", "", "", "", "", "", "", "y", "LPT2"}), "0",
       "CAUSE OF DEATH", "N", "LPT2"},
      {"anything but Y is colour", lines({"T", "3", "", "", "", "", "", "", "", "X", "CON"}), "3",
       "", "N", "CON"},
      {"missing lines read as empty", lines({"T", "2"}), "2", "", "N", ""},
      {"a long value keeps 31 characters, a long flag one",
       lines({"T", "12", "", "", "", "", "", "", "", "YES", "0123456789012345678901234567890123"}),
       "1", "", "Y", "0123456789012345678901234567890"},
      {"a | ends a value and its line", lines({"T", "1|2", "one|two", "", "", "", "", "", "", "N", "LPT1"}),
       "1", "ONE", "N", "LPT1"},
  };
  for (const Case& c : cases) {
    // Resetting first makes each case start from the built-in values rather than from the previous
    // case's.
    reset_configuration();
    put("KINFO.DAT", c.kinfo);
    load_configuration();
    EXPECT_STREQ(base_name, "T") << c.what;
    EXPECT_STREQ(printer_type, c.printer) << c.what;
    EXPECT_STREQ(item_headings[0], c.heading1) << c.what;
    EXPECT_STREQ(monochrome, c.monochrome_value) << c.what;
    EXPECT_STREQ(print_destination, c.destination) << c.what;
  }
}

// With no configuration file found, the order set before the load is gone, so an earlier order
// does not survive a load that finds nothing.
TEST_F(ConfigurationTest, LoadEmptiesTheNameListOrderFirst) {
  set_name_list_order("B");
  load_configuration();
  EXPECT_STREQ(name_list_order, "");
}

// On drive A the files are sought on B, on drive B on A, and on any other drive (C and D here)
// with no drive prefix.
TEST_F(ConfigurationTest, DriveRule) {
  struct Case {
    char drive;
    const char* file;
    const char* base;
  } cases[] = {{'A', "B:KINFO.DAT", "B:SAMPLE10"},
               {'B', "A:KINFO.DAT", "A:SAMPLE10"},
               {'C', "KINFO.DAT", "SAMPLE10"},
               {'D', "KINFO.DAT", "SAMPLE10"}};
  for (const Case& c : cases) {
    current_drive = c.drive;
    EXPECT_STREQ(configuration_file_name(), c.file) << c.drive;
    EXPECT_STREQ(default_base_name(), c.base) << c.drive;
  }
  // The drive is dropped when the file is opened: a floppy-drive setup reads
  // KINFO.DAT in the working directory.
  current_drive = 'A';
  // The base name keeps the "B:" read from the file, and the derived file names inherit it; the
  // file layer drops the drive when they are opened.
  put("KINFO.DAT", lines({"B:FAMILY"}));
  load_configuration();
  EXPECT_STREQ(base_name, "B:FAMILY");
  EXPECT_STREQ(name_file, "B:FAMILY.NAM");
}

// Saving upper-cases the base name and derives the file names again. KINFO.DAT gets the printer
// type "7" as set, while the buffer reads "0" afterwards. JONES.DAT repeats the headings and adds
// the order "B" and the date format "Y".
TEST_F(ConfigurationTest, SaveWritesBothFilesWhole) {
  set_base_name("jones");
  std::snprintf(printer_type, sizeof printer_type, "7");
  std::snprintf(item_headings[0], sizeof item_headings[0], "OCCUPATION");
  std::snprintf(item_headings[3], sizeof item_headings[3], "BURIAL");
  std::snprintf(printer_adds_newlines, sizeof printer_adds_newlines, "N");
  std::snprintf(usa_date_format, sizeof usa_date_format, "Y");
  set_name_list_order("B");
  save_configuration();
  EXPECT_STREQ(base_name, "JONES");
  EXPECT_STREQ(name_file, "JONES.NAM");
  EXPECT_STREQ(printer_type, "0");  // in memory only
  EXPECT_EQ(get("KINFO.DAT"),
            lines({"JONES", "7", "OCCUPATION", "", "", "BURIAL", "", "N", "Y", "N", "LPT1"}));
  EXPECT_EQ(get("JONES.DAT"), lines({"OCCUPATION", "", "", "BURIAL", "", "B", "Y"}));
  EXPECT_FALSE(on_disk("KINFO.DAT.NEW"));

  // Loading what was saved gives the same settings back.
  reset_configuration();
  // The reset empties memory first, so every value checked here, including the printer type "7",
  // comes back from the two saved files.
  load_configuration();
  EXPECT_STREQ(base_name, "JONES");
  EXPECT_STREQ(printer_type, "7");
  EXPECT_STREQ(item_headings[3], "BURIAL");
  EXPECT_STREQ(name_list_order, "B");
  EXPECT_STREQ(usa_date_format, "Y");
  EXPECT_STREQ(printer_adds_newlines, "N");
}

// The tree settings file under the missing NODIR directory cannot be created, so it is skipped and
// no directory is made. KINFO.DAT is still written, with the base name as given on its first line.
TEST_F(ConfigurationTest, SaveSkipsAFileThatCannotBeCreated) {
  set_base_name("NODIR\\TREE");
  save_configuration();
  EXPECT_FALSE(on_disk("NODIR"));
  EXPECT_EQ(get("KINFO.DAT").substr(0, 12), "NODIR\\TREE\r\n");
}

TEST_F(ConfigurationTest, SaveOnAFullDiskKeepsTheOldFiles) {
  put("KINFO.DAT", lines({"OLD"}));
  put("OLD.DAT", lines({"A"}));
  set_base_name("OLD");
  // With a write failing during the save, both files keep their old contents and neither .NEW file
  // remains. The fault is disarmed right after the save so it cannot touch the checks.
  dos_fail_write_after(1);
  save_configuration();
  dos_fail_write_after(0);
  EXPECT_EQ(get("KINFO.DAT"), lines({"OLD"}));
  EXPECT_EQ(get("OLD.DAT"), lines({"A"}));
  EXPECT_FALSE(on_disk("KINFO.DAT.NEW"));
  EXPECT_FALSE(on_disk("OLD.DAT.NEW"));
}

}  // namespace
