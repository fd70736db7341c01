// The tree's text on the web site: escaped for markup, in UTF-8.
#include "family/web_text.h"

#include <gtest/gtest.h>

namespace {

TEST(WebText, EscapedAndInUtf8) {
  const struct {
    const char* text;
    const char* web;
  } cases[] = {
      {"<script>alert(1)</script> & Co", "&lt;script&gt;alert(1)&lt;/script&gt; &amp; Co"},
      {"O'Brien \"Jack\"", "O&#39;Brien &quot;Jack&quot;"},
      {"Jos\x82 M\x81ller", "Jos\xC3\xA9 M\xC3\xBCller"},        // é, ü
      {"\x99sterberg \x9B", "\xC3\x96sterberg \xC2\xA2"},           // Ö, ¢
      {"\x7F", "\xE2\x8C\x82"},                                      // ⌂
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(web_text(c.text), c.web) << c.text;
  EXPECT_EQ(utf8_from_cp437("~/Fam\x81lie <1>"), "~/Fam\xC3\xBClie <1>");
}

TEST(WebText, ShortenedForTheChartBoxes) {
  EXPECT_EQ(shortened("Josiah ASHBURN", 27), "Josiah ASHBURN");
  EXPECT_EQ(shortened("Mary Elizabeth Catherine ASHBURN-TOLLAND", 20), "Mary Elizabeth Ca...");
  EXPECT_EQ(shortened("Anna Maria Theresia von X", 14), "Anna Maria...");  // no blank before the dots
}

}  // namespace
