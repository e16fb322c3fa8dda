#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <string_view>

#include "io/read_only_file.h"
#include "io/streams.h"
#include "tests/support/scratch_folder.h"

namespace koberlin::io {
namespace {

struct GaveUp {};

std::string ReadAll(Input& in) {
  std::string all;
  char buffer[16];
  while (const std::size_t got = in.Read(buffer, sizeof buffer)) all.append(buffer, got);
  return all;
}

// A FIFO that no writer ever opens: neither the open nor the read waits for one, and the
// reader gives up after the slices it chooses.
TEST(PolledInputTest, FifoWithoutWriterGivesUpWhenAsked) {
  const test::Folder folder;
  const std::string path = folder / "x.s1p";
  ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
  const ReadOnlyFile file(path, ReadOnlyFile::Waiting::kNever);
  ASSERT_GE(file.fd(), 0);
  int slices = 0;
  PolledInput in(file.fd(), path, [&] {
    if (++slices == 3) throw GaveUp{};
  });
  char byte = 0;
  EXPECT_THROW(in.Read(&byte, 1), GaveUp);
  EXPECT_EQ(slices, 3);
}

// A writer that comes late and writes in two parts: everything it wrote, then the end. The
// writer acts between the reader's slices, in the reader's own thread, so that the test
// needs no second thread (which a user-mode emulator may not run).
TEST(PolledInputTest, FifoIsReadAsItsWriterWrites) {
  const test::Folder folder;
  const std::string path = folder / "x.s1p";
  ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
  const ReadOnlyFile file(path, ReadOnlyFile::Waiting::kNever);
  int writer = -1;
  int slices = 0;
  const auto write = [&](std::string_view bytes) {
    ASSERT_EQ(::write(writer, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  };
  PolledInput in(file.fd(), path, [&] {
    switch (slices++) {
      case 0:  // the writer comes, and writes the first part
        writer = open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        ASSERT_GE(writer, 0);
        write("# GHz S MA R 50\n");
        break;
      case 1:  // the rest, and it goes
        write("1 0.5 10\n");
        close(writer);
        break;
      default:
        ADD_FAILURE() << "waited past the writer's end";
        throw GaveUp{};
    }
  });
  EXPECT_EQ(ReadAll(in), "# GHz S MA R 50\n1 0.5 10\n");
  EXPECT_EQ(slices, 2);
}

TEST(PolledInputTest, RegularFileReadsWithoutWaiting) {
  const test::Folder folder;
  const std::string path = folder / "x.s1p";
  test::WriteFile(path, "# GHz S MA R 50\n1 0.5 10\n");
  const ReadOnlyFile file(path, ReadOnlyFile::Waiting::kNever);
  PolledInput in(file.fd(), path, [] { throw GaveUp{}; });
  EXPECT_EQ(ReadAll(in), "# GHz S MA R 50\n1 0.5 10\n");
}

}  // namespace
}  // namespace koberlin::io
