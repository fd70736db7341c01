// The FAMILY RECORDS form as drawn: labels and fields where the table puts
// them, the names beside the number fields, and dates the date reader
// cannot read in the warning colour, also on a monochrome display.
#include "menu/family_record_form.h"

#include "menu/family_test_support.h"
#include "shared/data/configuration.h"

namespace {

class FamilyRecordFormTest : public FamilyTest {};

TEST_F(FamilyRecordFormTest, NamesBesideNumbersAndUnreadableDates) {
  std::snprintf(item_headings[0], sizeof item_headings[0], "OCCUPATION");
  GenealogyRecord r{};
  std::snprintf(r.birth_date, sizeof r.birth_date, "someday");
  std::snprintf(r.death_date, sizeof r.death_date, "ABT 1900");
  std::snprintf(r.father, sizeof r.father, "1");
  std::snprintf(r.mother, sizeof r.mother, "77");
  std::snprintf(r.marriages[1].date, sizeof r.marriages[1].date, "JUNE");
  char* buffers[FAMILY_FIELD_COUNT];
  family_point_buffers(&r, buffers);
  for (const char* mono : {"N", "Y"}) {
    SCOPED_TRACE(mono);
    std::snprintf(monochrome, sizeof monochrome, "%s", mono);
    family_draw_window();
    family_show_fields(buffers);
    const std::vector<std::string> rows = screen_byte_rows();
    EXPECT_NE(rows[7].find("FATHER 1____ John SMITH"), std::string::npos) << rows[7];
    EXPECT_NE(rows[8].find("MOTHER 77___ NO SUCH PERSON"), std::string::npos) << rows[8];
    EXPECT_NE(rows[16].find("OCCUPATION"), std::string::npos);
    EXPECT_NE(rows[17].find("ITEM 2"), std::string::npos);
    const unsigned char warning = map_attribute(FAMILY_WARNING_ATTR);
    const unsigned char field = map_attribute(0x47);
    EXPECT_NE(warning, field);
    EXPECT_EQ(screen_cells[4][13].attr, warning);   // "someday"
    EXPECT_EQ(screen_cells[4][23].attr, warning);   // its last cell
    EXPECT_EQ(screen_cells[5][13].attr, field);     // ABT 1900 has a year
    EXPECT_EQ(screen_cells[12][66].attr, warning);  // JUNE: without a digit nothing is read
    EXPECT_EQ(screen_cells[11][66].attr, field);    // an empty date
  }
}

}  // namespace
