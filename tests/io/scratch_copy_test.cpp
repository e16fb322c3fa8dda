#include "io/scratch_copy.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "tests/support/memory_streams.h"
#include "tests/support/scratch_folder.h"

namespace koberlin::io {
namespace {

// TMPDIR set to `folder` for the scope, then as it was.
class TmpDir {
 public:
  explicit TmpDir(const std::string& folder) {
    const char* const saved = std::getenv("TMPDIR");
    if (saved != nullptr) saved_ = saved;
    setenv("TMPDIR", folder.c_str(), 1);
  }
  TmpDir(const TmpDir&) = delete;
  TmpDir& operator=(const TmpDir&) = delete;
  ~TmpDir() {
    if (saved_) {
      setenv("TMPDIR", saved_->c_str(), 1);
    } else {
      unsetenv("TMPDIR");
    }
  }

 private:
  std::optional<std::string> saved_;
};

std::string ReadAll(const ScratchCopy& copy) {
  copy.Rewind();
  FdInput in(copy.fd(), "the copy");
  std::string text;
  char block[5];
  while (const std::size_t n = in.Read(block, sizeof block)) text.append(block, n);
  return text;
}

// Twice the same bytes, however the stream hands them out, and nothing left in TMPDIR.
TEST(ScratchCopy, ReadsBackWholeAsOftenAsAsked) {
  const koberlin::test::Folder folder;
  const TmpDir tmpdir(folder.path());
  std::string text(3 * kBlockSize + 17, 'x');
  for (std::size_t i = 0; i < text.size(); i += 97) text[i] = static_cast<char>('a' + i % 26);
  for (const std::size_t chunk : {std::size_t{1} << 20, std::size_t{7}}) {
    test::StringInput in(text, chunk);
    const ScratchCopy copy(in, "standard input");
    EXPECT_EQ(ReadAll(copy), text);
    EXPECT_EQ(ReadAll(copy), text);
    EXPECT_TRUE(koberlin::test::NamesStartingWith(folder.path(), "").empty());
  }
  test::StringInput empty("");
  EXPECT_EQ(ReadAll(ScratchCopy(empty, "standard input")), "");
}

TEST(ScratchCopy, FailuresNameTheStreamAndTheFolder) {
  test::StringInput failing("half", 2, "cannot read standard input: Input/output error");
  try {
    const ScratchCopy copy(failing, "standard input");
    ADD_FAILURE() << "copied a stream that failed";
  } catch (const StreamError& e) {
    EXPECT_STREQ(e.what(), "cannot read standard input: Input/output error");
  }
  const TmpDir tmpdir("/nonexistent-koberlin");
  test::StringInput in("text");
  try {
    const ScratchCopy copy(in, "standard input");
    ADD_FAILURE() << "copied into a folder that does not exist";
  } catch (const StreamError& e) {
    EXPECT_STREQ(e.what(),
                 "cannot keep a copy of standard input in /nonexistent-koberlin: No such file or "
                 "directory");
  }
}

}  // namespace
}  // namespace koberlin::io
