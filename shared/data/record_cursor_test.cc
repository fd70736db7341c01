// The record cursor: units and records as the readers see them, every
// answer of a job, damaged files kept byte for byte, and the rewrite that
// keeps the old file or writes the new one whatever write fails.
#include "shared/data/record_cursor.h"

#include <cctype>
#include <string>
#include <vector>

#include "shared/data/test_scratch.h"

namespace {

using RecordCursorTest = ScratchTest;

// Describes each unit as the cursor hands it: "R<index>:<number>" for a
// record, "-" for any other unit, then its bytes in brackets.
std::vector<std::string> units_of(const char* file, DataFileKind kind) {
  std::vector<std::string> units;
  walk_data_file(file, kind, [&](RecordCursor& c) {
    // index() counts records only, so the units between records take no index: in the blocks case
    // below the records read R0, R1 and R2 with "-" units between them.
    std::string unit = c.is_record() ? "R" + std::to_string(c.index()) + ":" + c.number() : "-";
    units.push_back(unit + "[" + c.bytes() + "]");
    // Returning 0 for each unit lets the walk go on, so every unit of the file is listed.
    return 0;
  });
  return units;
}

TEST_F(RecordCursorTest, UnitsAndRecords) {
  struct Case {
    const char* what;
    DataFileKind kind;
    // The file's bytes on disk with CRLF line ends. The expected units show a block's line ends as
    // "\n" and leave out a line record's line end altogether.
    std::string disk;
    std::vector<std::string> units;
  } cases[] = {
      {"an empty line is an empty line", DataFileKind::kNames,
       "Ann SMITH|1|1900|\r\n\r\nBob SMITH|2|3 MAR 1901|\r\n",
       {"R0:1[Ann SMITH|1|1900|]", "-[]", "R1:2[Bob SMITH|2|3 MAR 1901|]"}},
      {"a short line is read alone", DataFileKind::kGenealogy, "5|x|y\r\n12|||||7\r\n",
       {"R0:5[5|x|y]", "R1:12[12|||||7]"}},
      {"a cut last line is a record when its number holds text", DataFileKind::kAddresses,
       "5|Ann\r\n|no number", {"R0:5[5|Ann]", "-[|no number]"}},
      {"blocks and the text between them", DataFileKind::kBlocks,
       "junk\r\n|12\r\nfirst\r\n|\r\n\r\n|7|\r\n|123456\r\nx\r\n|",
       {"-[junk\n]", "R0:12[|12\nfirst\n|]", "-[\n\n]", "R1:7[|7|]", "-[\n]",
        "R2:12345[|123456\nx\n|]"}},
      {"a block cut by the end of the file", DataFileKind::kBlocks, "\r\n|42\r\ntext",
       {"-[\n]", "R0:42[|42\ntext]"}},
      {"a bar at the very end opens no block", DataFileKind::kBlocks, "\r\n|", {"-[\n]", "-[|]"}},
  };
  for (const Case& c : cases) {
    put("T.DAT", c.disk);
    // The number "123456" comes back as "12345", five characters, one less than NUMBER_SIZE. The
    // "|no number" line is no record because its number field is empty.
    EXPECT_EQ(units_of("T.DAT", c.kind), c.units) << c.what;
  }
}

TEST_F(RecordCursorTest, BlockTextLines) {
  // The \x01 after the number and the \x02 inside the text are dropped. The "|" after "last" both
  // ends that line and closes the block.
  put("T.BIO", "|12\x01\r\nBorn\x02 here.\r\n\r\nlast|");
  BlockText seen;
  walk_data_file("T.BIO", DataFileKind::kBlocks, [&](RecordCursor& c) {
    if (c.is_record()) seen = c.block();
    return 0;
  });
  EXPECT_STREQ(seen.number, "12");
  // The empty line between the text lines is kept as an empty string rather than skipped.
  EXPECT_EQ(seen.lines, (std::vector<std::string>{"Born here.", "", "last"}));
}

// A file that keeps every unit comes back byte for byte, however damaged.
TEST_F(RecordCursorTest, KeptUnitsKeepEveryByte) {
  const struct {
    DataFileKind kind;
    std::string disk;
  } cases[] = {
      {DataFileKind::kNames, "Ann|1||\r\n\r\n  \r\nBob|2\r\nno fields\r\n|3|x|y|z|extra\r\nlast|4"},
      {DataFileKind::kGenealogy, "1|\x01\xFF|x\r\n\r\n2||||||||||||||||||||||||M|junk"},
      {DataFileKind::kAddresses, "5\r\n7|Tom\r\n6|Ann|St"},
      {DataFileKind::kBlocks, "x\r\n|123456\r\ntext\r\n|\r\n|12\x05\r\n|\r\n|||\r\n|9"},
  };
  for (const auto& c : cases) {
    put("T.DAT", c.disk);
    // The job changes no unit, so the damaged file must come back identical and no T.TMP may
    // remain.
    ASSERT_EQ(rewrite_records("T.DAT", "T.TMP", c.kind, [](RecordCursor&) { return 0; }), 0);
    EXPECT_EQ(get("T.DAT"), c.disk);
    EXPECT_FALSE(on_disk("T.TMP"));
  }
}

TEST_F(RecordCursorTest, AnswersOfAJob) {
  put("T.NAM", "Ann|1||\r\n\r\nBob|2||\r\nCid|3||");
  // The fields are name, number, birth date and flag, so Eve is written as "Eve|9||f".
  NameRecord eve{"Eve", "9", "", "f"};
  ASSERT_EQ(rewrite_records("T.NAM", "T.TMP", DataFileKind::kNames,
                            [&](RecordCursor& c) {
                              // The number is taken once as a std::string so that the ==
                              // comparisons below compare text, as the other tests do by wrapping
                              // c.number().
                              const std::string number = c.number();
                              // Only Ann's line and its line end go; the blank line after it is
                              // passed through as its own unit.
                              if (number == "1") c.drop();
                              if (number == "2") {
                                NameRecord r = c.name();
                                std::snprintf(r.birth_date, DATE_SIZE, "1901");
                                // The replaced record is written in its layout, giving
                                // "Bob|2|1901|".
                                c.replace(r);
                                c.insert_after(eve);
                              }
                              if (number == "3") c.insert_after(eve);  // after a line without its end
                              return 0;
                            },
                            [&](RecordCursor& c) {
                              // This second job runs once after the last unit and appends Zoe with
                              // an empty birth date and flag: "Zoe|10||".
                              c.insert_after(NameRecord{"Zoe", "10", "", ""});
                              return 0;
                            }),
            0);
  // Cid's line lacked its line end on disk, so a CRLF is added before the Eve inserted after it.
  EXPECT_EQ(get("T.NAM"), "\r\nBob|2|1901|\r\nEve|9||f\r\nCid|3||\r\nEve|9||f\r\nZoe|10||\r\n");
}

TEST_F(RecordCursorTest, ChangedFieldsAndBlockNumbersKeepTheRest) {
  put("T.GEN", "12|a\x01|b||7|8|x\r\n");
  put("T.BIO", "\r\n|42\x02\r\ntext\r\n|\r\n");
  rewrite_records("T.GEN", "T.TMP", DataFileKind::kGenealogy, [](RecordCursor& c) {
    // Fields count from 0 ("12", "a\x01", "b", "", "7", "8"), so only "8" is emptied and the \x01
    // in field 1 stays.
    c.replace_bytes(c.bytes_with_field(5, ""));
    return 0;
  });
  rewrite_records("T.BIO", "T.TMP", DataFileKind::kBlocks, [](RecordCursor& c) {
    // Non-record units, such as the leading empty line, are left as read.
    if (c.is_record()) c.replace_bytes(c.bytes_with_block_number("142"));
    return 0;
  });
  EXPECT_EQ(get("T.GEN"), "12|a\x01|b||7||x\r\n");
  // The \x02 after the old number goes with it, because the whole number field is replaced.
  EXPECT_EQ(get("T.BIO"), "\r\n|142\r\ntext\r\n|\r\n");
}

TEST_F(RecordCursorTest, ABlocksNumberAndTextReplacedTogether) {
  struct Case {
    const char* what;
    std::string disk;
    std::string after;  // each block "|7" and its text upper-cased
  } cases[] = {
      {"a whole block", "\r\n|42\r\nab\r\ncd\r\n|\r\n", "\r\n|7\r\nAB\r\nCD\r\n|\r\n"},
      {"a last line without its line end", "|42\r\nab|x", "|7\r\nAB|x"},
      {"a block closed on its opening line has no text", "|42|tail", "|7|tail"},
      {"a block cut short in its text", "|42\r\nab", "|7\r\nAB"},
      {"a block cut short on its opening line", "x|42", "x|7"},
  };
  for (const Case& c : cases) {
    put("T.REF", c.disk);
    rewrite_records("T.REF", "T.TMP", DataFileKind::kBlocks, [](RecordCursor& cursor) {
      if (!cursor.is_record()) return 0;
      // The body is the text between the opening line and the closing "|". It is empty when the
      // block closes on its opening line, and it leaves out what follows the "|" ("x", "tail").
      std::string body = cursor.block_body();
      for (char& ch : body) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
      cursor.replace_bytes(cursor.bytes_with_block("7", body));
      return 0;
    });
    EXPECT_EQ(get("T.REF"), c.after) << c.what;
  }
}

TEST_F(RecordCursorTest, BlocksReplacedInsertedAndAppended) {
  put("T.REF", "\r\n|1\r\nold\r\n|\r\n\r\n|2\r\nkeep\r\n|");
  BlockText new_one;
  std::snprintf(new_one.number, NUMBER_SIZE, "1");
  // The empty second line is kept, so the new block reads "new\r\n\r\n|".
  new_one.lines = {"new", ""};
  BlockText appended;
  std::snprintf(appended.number, NUMBER_SIZE, "3");
  appended.lines = {"end"};
  rewrite_records("T.REF", "T.TMP", DataFileKind::kBlocks,
                  [&](RecordCursor& c) {
                    if (std::string(c.number()) == "1") c.replace(new_one);
                    return 0;
                  },
                  [&](RecordCursor& c) {
                    // The file ended on a "|" without a line end; the expected bytes show a line
                    // end after it, then an empty line, the block and a final line end.
                    c.insert_after(appended);
                    return 0;
                  });
  EXPECT_EQ(get("T.REF"),
            "\r\n|1\r\nnew\r\n\r\n|\r\n\r\n|2\r\nkeep\r\n|\r\n\r\n|3\r\nend\r\n|\r\n");
}

TEST_F(RecordCursorTest, AJobThatStopsLeavesTheFile) {
  put("T.NAM", "Ann|1||\r\nBob|2||\r\n");
  int result = rewrite_records("T.NAM", "T.TMP", DataFileKind::kNames, [](RecordCursor& c) {
    c.drop();
    // Both records are dropped, but a return of 7 for record 2 stops the job: the call gives -1
    // and the file is left as it was.
    return std::string(c.number()) == "2" ? 7 : 0;
  }, nullptr, {.quiet = true});
  EXPECT_EQ(result, -1);
  EXPECT_EQ(get("T.NAM"), "Ann|1||\r\nBob|2||\r\n");
  EXPECT_FALSE(on_disk("T.TMP"));
}

TEST_F(RecordCursorTest, NoFailingWriteLosesTheFile) {
  const std::string before = "Ann|1||\r\n\r\nBob|2||\r\n";
  const std::string after = "Ann|1||\r\n\r\n";
  // Each run lets n writes through before they fail, and the loop ends at the first n for which
  // the rewrite succeeds.
  for (int n = 1; n <= 20; ++n) {
    put("T.NAM", before);
    dos_fail_write_after(n);
    int result = rewrite_records("T.NAM", "T.TMP", DataFileKind::kNames, [](RecordCursor& c) {
      if (std::string(c.number()) == "2") c.drop();
      return 0;
    }, nullptr, {.quiet = true});
    dos_fail_write_after(0);
    const std::string now = get("T.NAM");
    // Whichever write fails, the file holds either its old or its new bytes, never a mix.
    EXPECT_TRUE(now == before || now == after) << n;
    // Success is reported exactly when the new bytes are in place.
    EXPECT_EQ(result == 0, now == after) << n;
    EXPECT_FALSE(on_disk("T.TMP")) << n;
    if (result == 0) break;
  }
}

// Several files of one action: a rename that fails takes away the files
// that the same call created, and every temporary file.
TEST_F(RecordCursorTest, PutInPlaceTogetherOrNotAtAll) {
  put("OLD.DAT", "old\r\n");
  for (int n = 1; n <= 12; ++n) {
    // NEW.DAT starts absent each run, so this call is the one that creates it.
    std::remove("NEW.DAT");
    put("OLD.DAT", "old\r\n");
    // Each entry pairs a final name with the temporary file already open for it.
    std::vector<PreparedFile> files = {{"NEW.DAT", "A.TMP", dos_open("A.TMP", "w")},
                                       {"OLD.DAT", "B.TMP", dos_open("B.TMP", "w")}};
    // Written as text, "new\n" reaches the disk as "new\r\n".
    dos_puts("new\n", files[0].open);
    dos_puts("changed\n", files[1].open);
    dos_fail_write_after(n);
    std::string failed;
    int result = put_files_in_place(files, &failed, true);
    dos_fail_write_after(0);
    EXPECT_FALSE(on_disk("A.TMP")) << n;
    EXPECT_FALSE(on_disk("B.TMP")) << n;
    if (result == 0) {
      EXPECT_EQ(get("NEW.DAT"), "new\r\n");
      EXPECT_EQ(get("OLD.DAT"), "changed\r\n");
      break;
    }
    // On failure the file this call created is taken away, OLD.DAT keeps its old bytes, and
    // `failed` names something.
    EXPECT_FALSE(on_disk("NEW.DAT")) << n;
    EXPECT_EQ(get("OLD.DAT"), "old\r\n") << n;
    EXPECT_FALSE(failed.empty()) << n;
  }
}

}  // namespace
