// The tree lock between real processes: a second program works read-only
// while the first holds the tree, and changes it once the first has ended
// or died; a lock that cannot be taken; locks taken for a change only.
#include "shared/data/tree_lock.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "shared/data/history_store.h"
#include "shared/data/safe_rewrite.h"
#include "shared/data/test_scratch.h"
#include "shared/data/tree_change.h"

namespace {

std::string alerts;   // the file alerts
std::string notices;  // the console notices
void capture_alert(const char* what, const char* file_name) {
  alerts += std::string(what) + " " + file_name + "\n";
}
void capture_notice(const char* line1, const char* line2) {
  notices += std::string(line1) + "|" + line2 + "\n";
}

int write_whole(const char* file, const std::string& text) {
  return rewrite_data_file(file, "NEW.TMP", [&](DosFile*, DosFile* out) {
    return dos_write(out, text.data(), text.size());
  }, {.missing_ok = true, .binary = true});
}

class TreeLockTest : public ScratchTest {
 protected:
  void SetUp() override {
    ScratchTest::SetUp();
    alerts.clear();
    notices.clear();
    set_file_alert(capture_alert);
    set_console_notice(capture_notice);
    put("TREE.NAM", "Anna BERG|1|1900|\r\n");
  }
  void TearDown() override {
    if (holder_ > 0) {
      kill(holder_, SIGKILL);
      waitpid(holder_, nullptr, 0);
    }
    ScratchTest::TearDown();
  }
  // Another program, KNFADDR, that opens `base` and keeps it until killed or
  // told to end (a byte on its pipe). This process holds no lock when it
  // starts it, so the copy made by fork holds none either.
  void start_holder(const char* base) {
    int ready[2], finish[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(finish), 0);
    holder_ = fork();
    if (holder_ == 0) {
      set_program_title("knfaddr");
      char ok = open_tree(base) == TreeAccess::kHeld ? 'y' : 'n';
      ssize_t ignored = write(ready[1], &ok, 1);
      char byte;
      ignored = read(finish[0], &byte, 1);
      (void)ignored;
      close_tree();
      _exit(0);
    }
    char ok = 0;
    ASSERT_EQ(read(ready[0], &ok, 1), 1);
    ASSERT_EQ(ok, 'y');
    finish_ = finish[1];
  }
  void end_holder(bool killed) {
    if (killed) {
      kill(holder_, SIGKILL);
    } else {
      ssize_t ignored = write(finish_, "x", 1);
      (void)ignored;
    }
    waitpid(holder_, nullptr, 0);
    holder_ = 0;
  }

  pid_t holder_ = 0;
  int finish_ = -1;
};

TEST_F(TreeLockTest, ASecondProgramReadsOnlyUntilTheFirstEndsOrDies) {
  for (bool killed : {false, true}) {
    SCOPED_TRACE(killed ? "the first program killed" : "the first program ended");
    reset_tree_lock();
    alerts.clear();
    notices.clear();
    start_holder("TREE");
    EXPECT_EQ(get("TREE.LCK"), "KNFADDR|" + std::to_string(holder_) + "\r\n");
    EXPECT_EQ(open_tree("tree"), TreeAccess::kInUse);
    EXPECT_EQ(notices, "TREE IN USE BY KNFADDR (" + std::to_string(holder_) + "): READ ONLY|\n");
    {
      TreeChange change("SAVE TWICE");
      EXPECT_EQ(write_whole("TREE.NAM", "Changed|1||\r\n"), -1);
      EXPECT_EQ(write_whole("TREE.NAM", "Changed again|1||\r\n"), -1);
    }
    EXPECT_EQ(alerts, "TREE IN USE TREE.NAM\n");  // once per change
    EXPECT_EQ(get("TREE.NAM"), "Anna BERG|1|1900|\r\n");
    EXPECT_FALSE(on_disk("TREE.HIS"));
    EXPECT_EQ(open_tree("TREE"), TreeAccess::kInUse);  // the tree open: nothing said again
    EXPECT_EQ(notices.size(), notices.find('\n') + 1);

    end_holder(killed);
    EXPECT_EQ(on_disk("TREE.LCK"), killed);  // a killed program leaves its file, unlocked
    EXPECT_EQ(write_whole("TREE.NAM", "Changed|1||\r\n"), 0);
    EXPECT_EQ(tree_access(), TreeAccess::kHeld);
    EXPECT_EQ(get("TREE.LCK"), "KINFOLIO|" + std::to_string(getpid()) + "\r\n");
    close_tree();
    EXPECT_FALSE(on_disk("TREE.LCK"));
    put("TREE.NAM", "Anna BERG|1|1900|\r\n");
    std::filesystem::remove_all("TREE.HIS");
  }
}

TEST_F(TreeLockTest, ALockThatCannotBeTakenLeavesTheTreeReadable) {
  std::filesystem::create_directory("TREE.LCK");  // where the lock file would go
  EXPECT_EQ(open_tree("TREE"), TreeAccess::kNoLock);
  EXPECT_EQ(notices, "CANNOT LOCK THE TREE: READ ONLY|IS A DIRECTORY\n");
  EXPECT_EQ(write_whole("TREE.NAM", "Changed|1||\r\n"), -1);
  EXPECT_EQ(alerts, "TREE NOT LOCKED TREE.NAM\n");
  EXPECT_EQ(get("TREE.NAM"), "Anna BERG|1|1900|\r\n");
  DosFile* names = dos_open("TREE.NAM", "r");
  EXPECT_NE(names, nullptr);
  dos_close(names);
}

TEST_F(TreeLockTest, AnotherTreeIsLockedForTheChangeOnly) {
  ASSERT_EQ(open_tree("TREE"), TreeAccess::kHeld);
  {
    TreeChange change("COMBINE TREE AND TREE INTO NEWT");
    EXPECT_EQ(write_whole("NEWT.NAM", "Anna BERG|1|1900|\r\n"), 0);
    EXPECT_TRUE(on_disk("NEWT.LCK"));
  }
  EXPECT_FALSE(on_disk("NEWT.LCK"));
  EXPECT_TRUE(on_disk("TREE.LCK"));
  EXPECT_TRUE(read_history("NEWT").empty());  // a tree made from nothing

  close_tree();  // the holder is a program of its own, not a copy holding this one's lock
  start_holder("NEWT");
  ASSERT_EQ(open_tree("TREE"), TreeAccess::kHeld);
  EXPECT_EQ(write_whole("NEWT.NAM", "Someone|2||\r\n"), -1);
  EXPECT_EQ(alerts, "TREE IN USE NEWT.NAM\n");
  end_holder(false);
  EXPECT_EQ(write_whole("NEWT.NAM", "Someone|2||\r\n"), 0);
}

}  // namespace
