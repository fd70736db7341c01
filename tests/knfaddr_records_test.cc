// knfaddr in scripted mode on hostile trees: screens that hand the form cursor
// to one another, and files whose records must all survive every rewrite.
#include <string>
#include <vector>

#include "tests/scripted_run.h"

namespace {

class KnfaddrRecords : public ScriptedProgramTest {
 protected:
  void SetUp() override {
    ScriptedProgramTest::SetUp();
    copy_sample();
  }
  ScriptedRun knfaddr(const std::string& keys) { return run(bin("knfaddr"), {}, keys); }
};

TEST_F(KnfaddrRecords, NameListCursorNeverReachesTheEditorForm) {
  // The name list window's cursor (rows of three fields) must not become the
  // index of the editor's nine-field form, whatever row it was left on.
  const char* cases[] = {
      "\"1\" ENTER F2 DOWN DOWN DOWN ESC",
      "\"1\" ENTER F2 END ESC",
      "\"1\" ENTER TAB TAB TAB F2 DOWN DOWN ESC",
      "\"1\" ENTER F2 F5 DOWN DOWN DOWN ESC ESC",
  };
  for (const char* keys : cases) {
    ScriptedRun r = knfaddr(keys);
    EXPECT_EQ(r.exit_code, 254) << keys;  // still editing when the script ran out
    EXPECT_TRUE(screen_shows(r.screen, "NAMES")) << keys;
  }
  // The editor goes on in the field it was in before F2.
  ScriptedRun r = knfaddr("\"1\" ENTER F2 DOWN DOWN DOWN ESC");
  EXPECT_EQ(cursor_of(r.screen), "cursor 12 8");
}

}  // namespace
