// AtomicFile: a file replaced whole when it is complete, or left exactly as it was.
//
// They may run as root: no file is written outside a folder of their own but /dev/null,
// which must be written directly, never replaced.

#include "io/atomic_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/types.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "io/streams.h"
#include "tests/support/scratch_folder.h"

namespace koberlin::io {
namespace {

using test::Folder;
using test::ModeOf;
using test::NamesStartingWith;
using test::ReadFile;
using test::Snapshot;
using test::WriteFile;

void WriteAll(const AtomicFile& file, std::string_view bytes) {
  ASSERT_EQ(write(file.fd(), bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
}

TEST(AtomicFile, DestinationUntouchedUntilCommit) {
  const Folder folder;
  const std::string chart = folder / "chart.svg";
  WriteFile(chart, "old chart\n", 0640);
  {
    AtomicFile file(chart, chart);
    WriteAll(file, "new chart\n");
    const std::vector<std::string> temporary = NamesStartingWith(folder.path(), ".chart.svg.");
    ASSERT_EQ(temporary.size(), 1U);
    EXPECT_EQ(temporary[0].size(), std::string(".chart.svg.XXXXXX").size());
    EXPECT_EQ(ReadFile(chart), "old chart\n");
    file.Commit();
  }
  EXPECT_EQ((Snapshot(folder.path())),
            (std::map<std::string, std::string>{{"chart.svg", "0640 file new chart\n"}}));
}

TEST(AtomicFile, WithoutCommitTheFolderStaysAsItWas) {
  struct Case {
    const char* what;
    bool exists;
  } const cases[] = {{"an existing chart", true}, {"a new chart", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Folder folder;
    const std::string chart = folder / "chart.svg";
    if (c.exists) WriteFile(chart, "old chart\n", 0600);
    const auto before = Snapshot(folder.path());
    {
      AtomicFile file(chart, chart);
      WriteAll(file, "half a chart");
    }
    EXPECT_EQ(Snapshot(folder.path()), before);
  }
}

// As open(..., 0666) would have created it, so that a chart is as readable as any other
// file the user makes.
TEST(AtomicFile, NewFileTakesItsModeFromTheUmask) {
  struct Case {
    mode_t umask;
    mode_t mode;
  } const cases[] = {{022, 0644}, {077, 0600}, {027, 0640}, {0, 0666}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.umask);
    const Folder folder;
    const std::string chart = folder / "chart.svg";
    const mode_t before = umask(c.umask);
    {
      AtomicFile file(chart, chart);
      file.Commit();
    }
    umask(before);
    EXPECT_EQ(ModeOf(chart), c.mode);
  }
}

// The temporary file goes beside the link's target, so the rename stays on the target's
// file system and the link, pointing where it did, sees the new chart. The target is
// relative to the link's folder, not to the working folder.
TEST(AtomicFile, SymbolicLinkKeptAndItsTargetReplaced) {
  const Folder folder;
  std::filesystem::create_directory(folder / "links");
  std::filesystem::create_directory(folder / "charts");
  const std::string target = folder / "charts/chart.svg";
  const std::string link = folder / "links/chart.svg";
  WriteFile(target, "old chart\n", 0604);
  std::filesystem::create_symlink("../charts/chart.svg", link);
  {
    AtomicFile file(link, link);
    EXPECT_EQ(file.name(), link);
    WriteAll(file, "new chart\n");
    EXPECT_EQ(NamesStartingWith(folder / "charts", ".chart.svg.").size(), 1U);
    file.Commit();
  }
  EXPECT_EQ((Snapshot(folder / "links")),
            (std::map<std::string, std::string>{{"chart.svg", "link to ../charts/chart.svg"}}));
  EXPECT_EQ((Snapshot(folder / "charts")),
            (std::map<std::string, std::string>{{"chart.svg", "0604 file new chart\n"}}));
}

// What opening the destination would refuse is refused before a run does any work.
TEST(AtomicFile, RefusedAtConstruction) {
  const Folder folder;
  std::filesystem::create_directory(folder / "sub");
  struct Case {
    std::string path;
    std::string name;
    std::string message;
  } const cases[] = {
      {folder / "sub", folder / "sub", "cannot create " + folder / "sub" + ": Is a directory"},
      {folder / "missing/chart.svg", folder / "missing/chart.svg",
       "cannot create " + folder / "missing/chart.svg" + ": No such file or directory"},
      // Messages call the file what the caller calls it.
      {folder / "missing/\x1b[2J.svg", "the chart",
       "cannot create the chart: No such file or directory"},
  };
  const auto before = Snapshot(folder.path());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    try {
      AtomicFile file(c.path, c.name);
      ADD_FAILURE() << "no StreamError";
    } catch (const StreamError& e) {
      EXPECT_EQ(std::string(e.what()), c.message);
    }
  }
  EXPECT_EQ(Snapshot(folder.path()), before);
}

// In a sticky folder anyone may write, as /tmp is, another user's link may point
// anywhere; it is followed only where the kernel would follow it (fs.protected_symlinks).
TEST(AtomicFile, AnotherUsersLinkInASharedFolderIsNotFollowed) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to give a link to another user";
  const Folder folder;
  const std::string shared = folder / "shared";
  std::filesystem::create_directory(shared);
  chmod(shared.c_str(), 01777);
  WriteFile(folder / "target", "precious\n", 0644);
  const std::string planted = shared + "/chart.svg";
  const std::string own = shared + "/own.svg";
  ASSERT_EQ(symlink((folder / "target").c_str(), planted.c_str()), 0);
  ASSERT_EQ(symlink((folder / "target").c_str(), own.c_str()), 0);
  constexpr uid_t kNobody = 65534;
  ASSERT_EQ(lchown(planted.c_str(), kNobody, kNobody), 0);
  try {
    AtomicFile file(planted, planted);
    ADD_FAILURE() << "no StreamError";
  } catch (const StreamError& e) {
    EXPECT_EQ(std::string(e.what()), "cannot create " + planted + ": Permission denied");
  }
  EXPECT_EQ(ReadFile(folder / "target"), "precious\n");
  // The user's own link there is followed as before.
  AtomicFile file(own, own);
  WriteAll(file, "chart\n");
  file.Commit();
  EXPECT_EQ(ReadFile(folder / "target"), "chart\n");
}

TEST(AtomicFile, FailedRenameThrowsAndLeavesNoTemporaryFile) {
  const Folder folder;
  const std::string chart = folder / "chart.svg";
  {
    AtomicFile file(chart, chart);
    WriteAll(file, "new chart\n");
    // Something else takes the name while the run works.
    std::filesystem::create_directory(chart);
    chmod(chart.c_str(), 0700);
    try {
      file.Commit();
      ADD_FAILURE() << "no StreamError";
    } catch (const StreamError& e) {
      EXPECT_EQ(std::string(e.what()), "cannot write to " + chart + ": Is a directory");
    }
  }
  EXPECT_EQ((Snapshot(folder.path())),
            (std::map<std::string, std::string>{{"chart.svg", "0700 folder"}}));
}

// A FIFO or a device holds nothing a failed run could spoil, and a rename would replace it
// with a regular file. The FIFO goes first, and fatally: if it is not written directly,
// /dev/null must not be tried.
TEST(AtomicFile, FifoAndDeviceWrittenDirectly) {
  const Folder folder;
  const std::string fifo = folder / "chart.svg";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  ASSERT_GE(reader, 0);
  {
    AtomicFile file(fifo, fifo);
    ASSERT_TRUE(NamesStartingWith(folder.path(), ".").empty());
    WriteAll(file, "chart\n");
    file.Commit();
  }
  std::array<char, 16> got{};
  const ssize_t n = read(reader, got.data(), got.size());
  close(reader);
  ASSERT_EQ(std::string(got.data(), n > 0 ? static_cast<std::size_t>(n) : 0), "chart\n");
  ASSERT_EQ((Snapshot(folder.path())),
            (std::map<std::string, std::string>{{"chart.svg", "0600 other"}}));

  {
    AtomicFile file("/dev/null", "/dev/null");
    WriteAll(file, "chart\n");
    file.Commit();
  }
  struct stat status {};
  ASSERT_EQ(stat("/dev/null", &status), 0);
  EXPECT_TRUE(S_ISCHR(status.st_mode));
  EXPECT_EQ(status.st_rdev, makedev(1, 3));
  EXPECT_TRUE(NamesStartingWith("/dev", ".null.").empty());
}

}  // namespace
}  // namespace koberlin::io
