// The printed address book, on a file destination compared byte for byte with
// expected pages, and on the screen compared as pictures.
#include "addrbook/address_book_print.h"

#include <gtest/gtest.h>

#include "addrbook/label_test_support.h"

namespace {

class AddressBookPrintTest : public PrintoutTest {
 protected:
  void SetUp() override {
    PrintoutTest::SetUp();
    put("ADDRBOOK.TMP", fixture("book.tmp"));
  }
};

// Three A, one B and ten S persons: a page per letter, the tenth S person on
// a second S page with the header repeated; pages padded to 58 lines and
// ended by a form feed; the double-line separator of printer type 1.
TEST_F(AddressBookPrintTest, WholeBookOnPaper) {
  print_to_file("BOOK.OUT", "1", "Y");
  keys("ENTER");  // not a partial book
  print_address_book();
  EXPECT_EQ(printout("BOOK.OUT"), fixture("book_expected.txt"));
  EXPECT_EQ(keys_taken(), 1u);
  EXPECT_EQ(page_number, 0);
}

// One question per letter; ENTER keeps the default N and skips the letter.
TEST_F(AddressBookPrintTest, PartialBookAsksOncePerLetter) {
  print_to_file("BOOK.OUT", "1", "Y");
  keys("\"Y\" ENTER   \"y\" ENTER   ENTER   \"Y\" ENTER");
  print_address_book();
  EXPECT_EQ(printout("BOOK.OUT"), fixture("book_partial_expected.txt"));
  EXPECT_EQ(keys_taken(), 7u);
  const std::vector<std::string> last = SnapshotBackend::screen_text();
  EXPECT_GE(find_row(last, "Print page(s) with surnames beginning with the letter 'S'? Y"), 0);
  EXPECT_GE(find_row(last, "Print page(s) with surnames beginning with the letter 'B'? N"), 0);
}

// ESC at a letter question ends the book with the pages printed so far.
TEST_F(AddressBookPrintTest, EscapeAtALetterEndsTheLastPage) {
  print_to_file("BOOK.OUT", "1", "Y");
  keys("\"Y\" ENTER   \"Y\" ENTER   ESC");  // partial; A wanted; ESC at B
  print_address_book();
  const std::string whole = fixture("book_expected.txt");
  // The setup bytes and the A page, form feed included.
  EXPECT_EQ(printout("BOOK.OUT"), whole.substr(0, whole.find('\f') + 1));
}

TEST_F(AddressBookPrintTest, EscapeAtTheFirstQuestionPrintsNothing) {
  print_to_file("BOOK.OUT", "0", "Y");
  keys("ESC");
  print_address_book();
  EXPECT_EQ(printout("BOOK.OUT"), "");
}

TEST_F(AddressBookPrintTest, MissingFileIsReported) {
  std::filesystem::remove("ADDRBOOK.TMP");
  print_to_file("BOOK.OUT", "0", "Y");
  keys("ENTER ENTER");  // the question, then the pause
  print_address_book();
  ASSERT_EQ(keys_taken(), 2u);
  EXPECT_GE(find_row(screens()[1], "Cannot open 'ADDRBOOK.TMP'"), 0);
  EXPECT_EQ(printout("BOOK.OUT"), "");
}

// Printer types other than 1 and 2 get a plain "-" separator.
TEST_F(AddressBookPrintTest, PlainSeparatorForOtherPrinters) {
  put("ADDRBOOK.TMP", "LEE, Ann|3|Ann Lee|1 Lane|Leeds|LS1|1|2|\r\n");
  print_to_file("BOOK.OUT", "3", "N");
  keys("ENTER");
  print_address_book();
  const std::string separator = std::string(8, ' ') + std::string(68, '-') + "\r\n";
  std::string expected = "\r\n        L" + std::string(26, ' ') + "ADDRESS BOOK" +
                         std::string(28, ' ') + "L\r\n\r\n" + separator +
                         "        #3          Ann Lee" + std::string(24, ' ') + " HOME PHONE: 1\r\n" +
                         std::string(20, ' ') + "1 Lane" + std::string(25, ' ') + " WORK PHONE: 2\r\n" +
                         std::string(20, ' ') + "Leeds\r\n" + std::string(20, ' ') + "LS1\r\n" +
                         std::string(76, ' ') + "\r\n" + separator;
  for (int line = 10; line < 58; ++line) expected += "\r\n";
  expected += "\f";
  EXPECT_EQ(printout("BOOK.OUT"), expected);
}

// On the screen three entries fill a screen; the fourth S entry starts a new
// screen with the header repeated.
TEST_F(AddressBookPrintTest, ThreeEntriesAScreen) {
  std::string four_s;
  for (int i = 0; i < 4; ++i) {
    four_s += "SMITH, P" + std::to_string(i) + "|" + std::to_string(10 + i) + "|P" +
              std::to_string(i) + " Smith|St|City|Zip|||\r\n";
  }
  put("ADDRBOOK.TMP", four_s);
  print_to_screen();
  keys("ENTER ENTER ENTER");  // the question, two page pauses
  print_address_book();
  ASSERT_EQ(keys_taken(), 3u);
  const std::string header =
      "        S                          ADDRESS BOOK                            S";
  const std::vector<std::string> entry = {
      "        #10         P0 Smith                        HOME PHONE:",
      "                    St                              WORK PHONE:",
      "                    City",
      "                    Zip",
      "",
      "        " + std::string(68, '-'),
  };
  const std::vector<std::string>& page1 = screens()[1];
  int top = find_row(page1, header);
  ASSERT_GE(top, 0);
  EXPECT_EQ(page1[top + 2], entry[5]);
  for (size_t i = 0; i < entry.size(); ++i) EXPECT_EQ(page1[top + 3 + i], entry[i]) << i;
  EXPECT_EQ(page1[top + 15], "        #12         P2 Smith                        HOME PHONE:");
  EXPECT_EQ(find_row(page1, "        #13         P3 Smith                        HOME PHONE:"), -1);
  // The pause stands on the bottom row, below the 22 lines of the page.
  EXPECT_EQ(page1[24], "        Press <ENTER> to continue _");
  const std::vector<std::string>& page2 = screens()[2];
  EXPECT_EQ(page2[0], "");
  EXPECT_EQ(page2[1], header);
  EXPECT_EQ(page2[4], "        #13         P3 Smith                        HOME PHONE:");
  EXPECT_EQ(page2[24], "        Press <ENTER> to continue _");
}

// ESC at a screen's pause stops the book before the next entry.
TEST_F(AddressBookPrintTest, EscapeAtAScreenPauseStops) {
  print_to_screen();
  keys("ENTER ESC");  // the question, ESC at the pause after the A entries
  print_address_book();
  EXPECT_EQ(keys_taken(), 2u);
  // The B page would follow on the cleared screen; nothing of it is there.
  const std::string b_header =
      "        B                          ADDRESS BOOK                            B";
  EXPECT_EQ(find_row(SnapshotBackend::screen_text(), b_header), -1);
  EXPECT_NE(quit_printing, 0);
}

}  // namespace
