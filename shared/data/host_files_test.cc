// Host files: which descriptors a child program inherits, that links are
// refused where the program only ever means its own file, that a rewrite
// never creates, and that scratch files are private.
#include "shared/data/host_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <functional>

#include "shared/data/test_scratch.h"

namespace {

class HostFilesTest : public ScratchTest {
 protected:
  void SetUp() override {
    ScratchTest::SetUp();
    // The saved value is copied into a string before setenv runs, because setenv may invalidate
    // the pointer that getenv returned.
    const char* tmp = std::getenv("TMPDIR");
    had_tmpdir_ = tmp != nullptr;
    if (had_tmpdir_) saved_tmpdir_ = tmp;
    // Every test's scratch file is therefore made inside the test's own scratch directory.
    setenv("TMPDIR", scratch_.c_str(), 1);
  }
  void TearDown() override {
    // TearDown restores TMPDIR exactly: it sets the saved value back if there was one and unsets
    // the variable otherwise, before the base class tears down.
    if (had_tmpdir_) {
      setenv("TMPDIR", saved_tmpdir_.c_str(), 1);
    } else {
      unsetenv("TMPDIR");
    }
    ScratchTest::TearDown();
  }
  // The descriptor is inherited by a child program only when FD_CLOEXEC is clear, because the flag
  // closes it across exec.
  static bool closed_on_exec(int fd) { return (fcntl(fd, F_GETFD) & FD_CLOEXEC) != 0; }
  static std::string read_back(int fd) {
    char buffer[64];
    // At most 64 bytes are read; a negative count becomes "<error>" so a failed read shows up as a
    // mismatch in the comparison.
    long n = host_read_all(fd, buffer, sizeof buffer);
    return n < 0 ? "<error>" : std::string(buffer, static_cast<size_t>(n));
  }

  bool had_tmpdir_ = false;
  std::string saved_tmpdir_;
};

// Only the key script and a script held in scratch may pass to the child; every other opener must
// set close-on-exec.
TEST_F(HostFilesTest, OnlyTheKeyScriptIsInherited) {
  put("KEYS", "ENTER");
  std::string scratch_path;
  const struct {
    const char* what;
    std::function<int()> open;
    bool inherited;
  } cases[] = {
      {"key script", [] { return host_open_inherited("KEYS"); }, true},
      {"script held in scratch", [] { return host_scratch_holding("knfkeys", "ESC", 3); }, true},
      {"read", [] { return host_open_read("KEYS"); }, false},
      {"read, no links", [] { return host_open_read_no_links("KEYS"); }, false},
      {"create", [] { return host_create("SCREEN"); }, false},
      {"rewrite", [] { return host_rewrite_existing("KEYS"); }, false},
      {"discard", [] { return host_open_discard(); }, false},
      {"scratch", [&] { return host_make_scratch("knfscreen", &scratch_path); }, false},
  };
  for (const auto& c : cases) {
    int fd = c.open();
    ASSERT_GE(fd, 0) << c.what;
    EXPECT_EQ(closed_on_exec(fd), !c.inherited) << c.what;
    EXPECT_EQ(host_close(fd), 0) << c.what;
  }
}

TEST_F(HostFilesTest, LinksAreRefusedWhereOnlyTheProgramsOwnFileIsMeant) {
  put("TARGET", "precious");
  ASSERT_EQ(symlink("TARGET", "LINK"), 0);
  EXPECT_EQ(host_open_read_no_links("LINK"), -1);
  EXPECT_EQ(host_rewrite_existing("LINK"), -1);
  // The refused rewrite must not have emptied the file the link points to.
  EXPECT_EQ(get("TARGET"), "precious");
  // Plain reading follows it: the spool file and the key script may be links.
  int fd = host_open_read("LINK");
  ASSERT_GE(fd, 0);
  EXPECT_EQ(read_back(fd), "precious");
  host_close(fd);
}

TEST_F(HostFilesTest, RewriteEmptiesAnExistingFileAndNeverCreatesOne) {
  // The missing name must be refused, and no file may be left behind by the attempt.
  EXPECT_EQ(host_rewrite_existing("MISSING"), -1);
  EXPECT_FALSE(on_disk("MISSING"));
  // The old text is longer than the new, so any bytes left over from an untruncated file would
  // show in get().
  put("HANDOVER", "old and longer");
  int fd = host_rewrite_existing("HANDOVER");
  ASSERT_GE(fd, 0);
  EXPECT_TRUE(host_write_all(fd, "new", 3));
  host_close(fd);
  EXPECT_EQ(get("HANDOVER"), "new");

  // host_create makes the file, and empties it the next time.
  for (const char* text : {"first, longer", "second"}) {
    fd = host_create("SCREEN");
    ASSERT_GE(fd, 0);
    EXPECT_TRUE(host_write_all(fd, text, std::strlen(text)));
    host_close(fd);
    EXPECT_EQ(get("SCREEN"), text);
  }
}

TEST_F(HostFilesTest, ScratchFilesArePrivateAndInTheTemporaryDirectory) {
  std::string path;
  int fd = host_make_scratch("knfscreen", &path);
  ASSERT_GE(fd, 0);
  // rfind(prefix, 0) == 0 is a prefix test: the scratch name must start with the fixture's TMPDIR
  // and the given stem.
  EXPECT_EQ(path.rfind(scratch_.string() + "/knfscreen", 0), 0u) << path;
  struct stat st {};
  ASSERT_EQ(fstat(fd, &st), 0);
  // 0600 means only the owner may read or write the file.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  host_close(fd);
  EXPECT_EQ(host_remove(path.c_str()), 0);
  EXPECT_FALSE(on_disk(path));
  // A second remove of the same path fails with -1.
  EXPECT_EQ(host_remove(path.c_str()), -1);

  // A relative TMPDIR is not trusted: the working directory holds user data.
  setenv("TMPDIR", "relative", 1);
  fd = host_make_scratch("knfscreen", &path);
  ASSERT_GE(fd, 0);
  // With a relative TMPDIR, the scratch file goes under /tmp instead.
  EXPECT_EQ(path.rfind("/tmp/knfscreen", 0), 0u) << path;
  host_close(fd);
  host_remove(path.c_str());
}

TEST_F(HostFilesTest, ScratchHoldingTextHasNoNameAndReadsFromItsStart) {
  // 11 is the length of "\"abc\" ENTER": one quote, three letters, one quote, one blank and five
  // letters.
  int fd = host_scratch_holding("knfkeys", "\"abc\" ENTER", 11);
  ASSERT_GE(fd, 0);
  struct stat st {};
  ASSERT_EQ(fstat(fd, &st), 0);
  // A link count of 0 means the file has no name left, and the empty scratch directory checked
  // below confirms it.
  EXPECT_EQ(st.st_nlink, 0u);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_EQ(read_back(fd), "\"abc\" ENTER");
  host_close(fd);
  EXPECT_TRUE(std::filesystem::is_empty(scratch_));
}

}  // namespace
