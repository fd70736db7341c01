// The sort of whole files: order, runs, merges, errors and what is left on
// disk, checked against the in-memory model on many generated files.
#include <random>

#include "sort/run_names.h"
#include "sort/sort_test_support.h"

namespace {

struct OrderCase {
  const char* what;
  std::string input;
  std::string sorted;
};

TEST_F(SortTest, LinesComeOutInSignedByteOrder) {
  const OrderCase cases[] = {
      {"three lines", "b\na\nc\n", "a\r\nb\r\nc\r\n"},
      {"a beginning first", "ABC\r\nAB\r\n", "AB\r\nABC\r\n"},
      {"upper case before lower", "a\r\nZ\r\n", "Z\r\na\r\n"},
      {"byte 130 before A", "A\r\n\x82X\r\n", "\x82X\r\nA\r\n"},
      {"high bytes after a beginning", "AB\x82\r\nAB\r\nAB\x01\r\n", "AB\r\nAB\x82\r\nAB\x01\r\n"},
      {"duplicates kept", "x\r\ny\r\nx\r\n", "x\r\nx\r\ny\r\n"},
      {"empty lines first", "b\r\n\r\n\r\na\r\n", "\r\n\r\na\r\nb\r\n"},
      {"empty file", "", ""},
      {"a closing Ctrl-Z ends the file", "b\r\na\r\n\x1a", "a\r\nb\r\n"},
      {"lines after a Ctrl-Z are sorted too", "c\r\n\x1a" "b\r\na\r\n\x1a", "a\r\nb\r\nc\r\n"},
      {"a lone CR ends a line", "b\rx\r\nb\r\n", "b\r\nb\r\nx\r\n"},
      {"a lone CR at the end ends the last line", "a\r\n\r", "\r\na\r\n"},
      {"one line", "only\r\n", "only\r\n"},
  };
  for (const OrderCase& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(sort_bytes(c.input), 0) << message();
    EXPECT_EQ(get("FILE.TXT"), c.sorted);
    EXPECT_TRUE(job_.sorted_in_memory);
    EXPECT_EQ(other_files(), std::vector<std::string>{});
  }
}

// Lines of 99 characters: 100 bytes with the line feed, so a fill of the
// default buffer holds exactly 318 of them (101 bytes of text and a 2-byte
// position each, the next position reserved).
std::string numbered_lines(int count) {
  std::string out;
  for (int i = count; i > 0; --i) {
    char head[16];
    std::snprintf(head, sizeof head, "%08d", i * 7919 % 1000003);
    out += std::string(head) + std::string(91, 'x') + "\r\n";
  }
  return out;
}

TEST_F(SortTest, MergeScheduleMakesEveryLaterMergeFull) {
  struct Case {
    int runs;         // runs of the run phase
    long all_runs;    // with the runs the merges made
  };
  // Width 10: 25 runs take a first merge of 25 mod 9 = 7 (run 26), one full
  // merge (run 27) and the last merge of 10 into the file. 19 mod 9 = 1
  // skips the first merge; 10 runs go straight into the file.
  const Case cases[] = {{2, 2}, {10, 10}, {11, 12}, {19, 20}, {25, 27}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.runs);
    std::string input = numbered_lines((c.runs - 1) * 318 + 5);
    ASSERT_EQ(sort_bytes(input), 0) << message();
    EXPECT_EQ(job_.runs_written, c.all_runs);
    EXPECT_EQ(get("FILE.TXT"), model_sort(input).bytes);
    EXPECT_EQ(other_files(), std::vector<std::string>{});
  }
}

TEST_F(SortTest, FileFourTimesTheBufferIsSortedThroughRuns) {
  std::string input = numbered_lines(4 * 32767 / 100);
  ASSERT_EQ(sort_bytes(input), 0) << message();
  EXPECT_FALSE(job_.sorted_in_memory);
  EXPECT_GE(job_.runs_written, 4);
  EXPECT_EQ(get("FILE.TXT"), model_sort(input).bytes);
  EXPECT_EQ(other_files(), std::vector<std::string>{});
}

TEST_F(SortTest, MoreRunsThanTwoLetterNamesHold) {
  // A 3,000-byte buffer makes runs of under 3,000 bytes and merges two at a
  // time, so this file needs run names beyond "srtzz".
  std::string input = numbered_lines(20000);
  ASSERT_EQ(sort_bytes(input, 3000), 0) << message();
  EXPECT_GT(job_.runs_written, 676);
  EXPECT_EQ(get("FILE.TXT"), model_sort(input).bytes);
  EXPECT_EQ(other_files(), std::vector<std::string>{});
}

struct ErrorCase {
  const char* what;
  std::string input;
  size_t buffer;
  const char* message;
  const char* detail;
};

TEST_F(SortTest, FailuresLeaveTheFileAndNoRunFiles) {
  std::string long_line = std::string(12000, 'L') + "\r\n";
  const ErrorCase cases[] = {
      {"no line feed at the end", "b\r\na", DEFAULT_SORT_BUFFER, "Incorrect file format", "FILE.TXT"},
      {"no line feed after runs", numbered_lines(2000) + "tail", DEFAULT_SORT_BUFFER,
       "Incorrect file format", "FILE.TXT"},
      {"zero byte in a line", "a\r\nb\0c\r\n", DEFAULT_SORT_BUFFER, "Incorrect file format",
       "FILE.TXT"},
      // Text after a Ctrl-Z is part of the file: without its line feed the
      // file is refused, never cut short.
      {"text after a Ctrl-Z without a line feed", "b\r\n\x1aignored", DEFAULT_SORT_BUFFER,
       "Incorrect file format", "FILE.TXT"},
      {"a line larger than the buffer", "a\r\n" + std::string(40000, 'x') + "\r\n",
       DEFAULT_SORT_BUFFER, "File too large", ""},
      {"a line too long for two line buffers", numbered_lines(400) + long_line,
       DEFAULT_SORT_BUFFER, "Line too long to merge", "FILE.TXT"},
  };
  for (const ErrorCase& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(sort_bytes(c.input, c.buffer), -1);
    EXPECT_EQ(message(), c.message);
    EXPECT_EQ(job_.error_detail, c.detail);
    EXPECT_EQ(get("FILE.TXT"), c.input);
    EXPECT_EQ(other_files(), std::vector<std::string>{});
  }
}

TEST_F(SortTest, RunFilesThatCannotBeMadeStopTheSort) {
  // A directory in the way of a run file's name.
  const struct {
    const char* in_the_way;
    const char* message;
    const char* detail;
  } cases[] = {{"srtaa", "Can't locate temporary file", ""},
               {"srtac", "Can't create ", "srtac"},
               {FINAL_TEMPORARY, "Can't create ", FINAL_TEMPORARY}};
  std::string input = numbered_lines(1000);  // four runs
  for (const auto& c : cases) {
    SCOPED_TRACE(c.in_the_way);
    std::filesystem::create_directory(c.in_the_way);
    EXPECT_EQ(sort_bytes(input), -1);
    EXPECT_EQ(message(), c.message);
    EXPECT_EQ(job_.error_detail, c.detail);
    EXPECT_EQ(get("FILE.TXT"), input);
    EXPECT_EQ(other_files(), std::vector<std::string>{c.in_the_way});
    std::filesystem::remove(c.in_the_way);
  }
}

TEST_F(SortTest, LongLineSortsWhenTheWholeFileFits) {
  // The same long line needs no merge when the file fits in one fill.
  std::string input = std::string(12000, 'L') + "\r\nA\r\n";
  ASSERT_EQ(sort_bytes(input), 0) << message();
  EXPECT_EQ(get("FILE.TXT"), "A\r\n" + std::string(12000, 'L') + "\r\n");
}

TEST_F(SortTest, MissingFileCannotBeOpened) {
  job_.file_name = "NOFILE.TXT";
  job_.buffer_size = DEFAULT_SORT_BUFFER;
  EXPECT_EQ(sort_file(job_), -1);
  EXPECT_EQ(message(), "Can't open");
  EXPECT_EQ(job_.error_detail, "NOFILE.TXT");
  EXPECT_EQ(other_files(), std::vector<std::string>{});
}

TEST_F(SortTest, RunFileNamesAreNotSorted) {
  // Sorting "srtab" would let the run files overwrite it.
  EXPECT_EQ(sort_bytes("b\r\na\r\n", DEFAULT_SORT_BUFFER, "SRTAB"), -1);
  EXPECT_EQ(message(), "Can't sort a run file");
  EXPECT_EQ(get("SRTAB"), "b\r\na\r\n");
}

TEST_F(SortTest, FileNamedLikeTheTemporaryFileIsSorted) {
  ASSERT_EQ(sort_bytes("b\r\na\r\n", DEFAULT_SORT_BUFFER, FINAL_TEMPORARY), 0) << message();
  EXPECT_EQ(get(FINAL_TEMPORARY), "a\r\nb\r\n");
  EXPECT_EQ(other_files(FINAL_TEMPORARY), std::vector<std::string>{});
}

TEST_F(SortTest, EveryFailedWriteLeavesTheFileIntact) {
  // The n-th I/O operation fails as on a full disk, for every n up to the
  // last one of the sort: a create, a write or a rename, in a run, in a
  // merge, in the sorted file.
  std::string input = numbered_lines(1500);
  int n = 1;
  for (;; ++n) {
    SCOPED_TRACE(n);
    dos_fail_write_after(n);
    int result = sort_bytes(input);
    dos_fail_write_after(0);
    EXPECT_EQ(other_files(), std::vector<std::string>{});
    if (result == 0) {
      EXPECT_EQ(get("FILE.TXT"), model_sort(input).bytes);
      break;
    }
    // A failing create of a run file or of the sorted file is reported as such.
    bool create_failed = message() == "Can't create " || message() == "Can't locate temporary file";
    EXPECT_TRUE(create_failed || (message() == "Write error while " && (job_.error_detail == "sorting" ||
                                                                        job_.error_detail == "merging")))
        << message() << job_.error_detail;
    EXPECT_EQ(get("FILE.TXT"), input);
  }
  EXPECT_GT(n, 20);  // the countdown did reach the runs, merges and final file
}

// Generated files: sizes, line lengths and byte values of many kinds, each
// sorted with the default, a small and a large buffer and compared with
// the model.
std::string generated_file(std::mt19937& random, size_t bytes, size_t longest, int alphabet,
                          bool shared_heads = false) {
  // Shared heads: lines begin with one of two 26-byte texts, so that their
  // order is decided past the key prefixes.
  const std::string heads[] = {"SMITH, JOHN HENRY|1850|01|", "SMITH, JOHN HENRY|1850|01\x82"};
  std::string out;
  std::uniform_int_distribution<int> byte_value(1, 255);
  std::uniform_int_distribution<int> small_letter(0, alphabet - 1);
  std::uniform_int_distribution<size_t> length(0, longest);
  std::uniform_int_distribution<int> percent(0, 99);
  while (out.size() < bytes) {
    size_t n = percent(random) < 90 ? length(random) % 40 : length(random);
    std::string line = shared_heads ? heads[percent(random) % 2] : "";
    for (size_t i = 0; i < n; ++i) {
      int c = alphabet > 0 ? 'A' + small_letter(random) : byte_value(random);
      if (c == '\n' || c == 0x1a) c = 'n';
      line += static_cast<char>(c);
    }
    out += line + (percent(random) < 90 ? "\r\n" : "\n");
  }
  return out;
}

TEST_F(SortTest, GeneratedFilesMatchTheModel) {
  std::mt19937 random(20261216);
  struct Shape {
    size_t bytes;
    size_t longest;
    int alphabet;  // 0: any byte value
    bool shared_heads;
  };
  const Shape shapes[] = {{0, 0, 0, false},       {40, 10, 0, false},     {3000, 60, 3, false},
                          {30000, 300, 0, false},  {90000, 3000, 0, false}, {150000, 200, 2, false},
                          {200000, 40, 0, false},  {120000, 500, 26, false}, {100000, 8, 0, true},
                          {60000, 20, 2, true}};
  const size_t buffers[] = {DEFAULT_SORT_BUFFER, 6000, 4 * 1024 * 1024};
  for (const Shape& shape : shapes) {
    std::string input =
        generated_file(random, shape.bytes, shape.longest, shape.alphabet, shape.shared_heads);
    ExpectedSort expected = model_sort(input);
    ASSERT_TRUE(expected.ok);
    for (size_t buffer : buffers) {
      if (buffer < 10000 && shape.longest > 500) continue;  // lines too long to merge
      SCOPED_TRACE(testing::Message() << shape.bytes << " bytes, lines to " << shape.longest
                                      << ", buffer " << buffer);
      ASSERT_EQ(sort_bytes(input, buffer), 0) << message();
      EXPECT_EQ(get("FILE.TXT"), expected.bytes);
      EXPECT_EQ(other_files(), std::vector<std::string>{});
    }
  }
}

TEST_F(SortTest, GeneratedDamagedFilesFailLikeTheModel) {
  std::mt19937 random(7);
  for (int i = 0; i < 6; ++i) {
    std::string input = generated_file(random, 20000 * static_cast<size_t>(i), 80, 0);
    input.insert(input.size() / 2, i % 2 ? std::string(1, '\0') : std::string("\x1a"));
    ExpectedSort expected = model_sort(input);
    SCOPED_TRACE(i);
    int result = sort_bytes(input);
    EXPECT_EQ(result == 0, expected.ok) << message();
    if (expected.ok) {
      EXPECT_EQ(get("FILE.TXT"), expected.bytes);
    } else {
      EXPECT_EQ(message(), expected.message);
      EXPECT_EQ(get("FILE.TXT"), input);
    }
    EXPECT_EQ(other_files(), std::vector<std::string>{});
  }
}

}  // namespace
