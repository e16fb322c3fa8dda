#include "io/line_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "io/block_size.h"
#include "tests/support/memory_streams.h"

namespace koberlin::io {
namespace {

// The lines of `text` the plain way: one byte at a time, CR LF taken as one end.
std::vector<std::string> ModelLines(const std::string& text) {
  std::vector<std::string> lines;
  std::string line;
  bool open = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r' || c == '\n') {
      lines.push_back(line);
      line.clear();
      open = false;
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      line += c;
      open = true;
    }
  }
  if (open) lines.push_back(line);
  return lines;
}

std::vector<std::string> ReaderLines(const std::string& text, std::size_t chunk) {
  test::StringInput input(text, chunk);
  LineReader reader(input, [] {});
  std::vector<std::string> lines;
  std::string line;
  while (reader.Next(line) == LineStatus::kLine) lines.push_back(line);
  return lines;
}

// Line ends where the 64 KiB buffer ends or begins, and lines longer than it.
TEST(LineReader, LinesAcrossTheReadBuffer) {
  const std::size_t kBuffer = kBlockSize;
  const std::string full(kBuffer - 1, 'a');
  struct Case {
    const char* what;
    std::string text;
  } const cases[] = {
      {"CR as the buffer's last byte, its LF in the next read", full + "\r\nb\n"},
      {"LF as the buffer's last byte", full + "\nb"},
      {"CR LF filling the buffer exactly", std::string(kBuffer - 2, 'a') + "\r\nb"},
      {"a line longer than the buffer, CR ended", std::string(3 * kBuffer + 5, 'x') + "\ry\r"},
      {"a line ending at the end of the buffer and the input", std::string(kBuffer, 'z')},
      {"CR alone ends every line of several buffers",
       [] {
         std::string s;
         for (int i = 0; i < 40000; ++i) s += std::to_string(i) + "\r";
         return s;
       }()},
      {"an LF far behind many CR ended lines", std::string(5000, '\r') + "q\n"},
  };
  for (const Case& c : cases) {
    for (std::size_t chunk : {kBuffer, std::size_t{7}, kBuffer - 1}) {
      SCOPED_TRACE(::testing::Message() << c.what << ", reads of " << chunk);
      EXPECT_EQ(ReaderLines(c.text, chunk), ModelLines(c.text));
    }
  }
}

// Random mixes of text, CR and LF, read in pieces of every size, against the model.
TEST(LineReader, AgreesWithTheModelOnRandomText) {
  std::mt19937 random(7);
  const char kBytes[] = {'a', 'b', ' ', '\r', '\n', '\r', '\n', '!'};
  for (int round = 0; round < 300; ++round) {
    std::string text(std::uniform_int_distribution<std::size_t>(0, 3000)(random), 'a');
    for (char& c : text) c = kBytes[random() % sizeof kBytes];
    if (round % 10 == 0) text.insert(text.size() / 2, std::string(70000, 'L'));
    const std::size_t chunk = round % 3 == 0 ? kBlockSize : 1 + random() % 300;
    SCOPED_TRACE(::testing::Message() << "round " << round << ", reads of " << chunk);
    EXPECT_EQ(ReaderLines(text, chunk), ModelLines(text));
  }
}

}  // namespace
}  // namespace koberlin::io

namespace koberlin::io {
namespace {

struct Read {
  LineStatus status;
  std::size_t size;
  std::string start;  // the line's first bytes
  friend bool operator==(const Read&, const Read&) = default;
  friend std::ostream& operator<<(std::ostream& out, const Read& r) {
    return out << static_cast<int>(r.status) << " " << r.size << " '" << r.start << "'";
  }
};

std::vector<Read> Reads(const std::string& text, std::size_t chunk, LineOptions options = {}) {
  test::StringInput input(text, chunk);
  LineReader reader(
      input, [] {}, std::move(options));
  std::vector<Read> reads;
  std::string line;
  for (LineStatus got = reader.Next(line); got != LineStatus::kEnd; got = reader.Next(line)) {
    reads.push_back({got, line.size(), line.substr(0, 4)});
  }
  return reads;
}

// A line is held up to the cap; a longer one yields its start once, and reading goes on
// at the next line, whichever read the cap and the line's end fall in.
TEST(LineReader, LinesPastTheCap) {
  const std::size_t cap = kMaxLineBytes;
  const std::string at_cap(cap, 'a');
  const std::string past_cap = "b" + std::string(cap, 'b');
  const std::string comment = "1 2 ! " + std::string(3 * cap, 'c');
  struct Case {
    const char* what;
    std::string text;
    LineOptions options;
    std::vector<Read> reads;
  } const cases[] = {
      {"a line of exactly the cap",
       at_cap + "\nx",
       {},
       {{LineStatus::kLine, cap, "aaaa"}, {LineStatus::kLine, 1, "x"}}},
      {"one byte past the cap, then CR LF",
       past_cap + "\r\nx\n",
       {},
       {{LineStatus::kTooLong, cap, "bbbb"}, {LineStatus::kLine, 1, "x"}}},
      {"far past the cap, CR then an empty line",
       std::string(5 * cap, 'd') + "\r\n\ny",
       {},
       {{LineStatus::kTooLong, cap, "dddd"},
        {LineStatus::kLine, 0, ""},
        {LineStatus::kLine, 1, "y"}}},
      {"past the cap at the end of the input", past_cap, {}, {{LineStatus::kTooLong, cap, "bbbb"}}},
      {"a long comment is dropped after its mark",
       comment + "\nz",
       {"", '!'},
       {{LineStatus::kLine, 5, "1 2 "}, {LineStatus::kLine, 1, "z"}}},
      {"the same without comments is too long",
       comment + "\nz",
       {},
       {{LineStatus::kTooLong, cap, "1 2 "}, {LineStatus::kLine, 1, "z"}}},
      {"a comment mark past the cap comes too late",
       past_cap + "!\nz",
       {"", '!'},
       {{LineStatus::kTooLong, cap, "bbbb"}, {LineStatus::kLine, 1, "z"}}},
  };
  for (const Case& c : cases) {
    for (std::size_t chunk : {std::size_t{1} << 16, std::size_t{4093}}) {
      SCOPED_TRACE(::testing::Message() << c.what << ", reads of " << chunk);
      EXPECT_EQ(Reads(c.text, chunk, c.options), c.reads);
    }
  }
}

// A line too long is said as soon as the cap is passed, before the rest of it arrives,
// so that a person sees the error while the input still flows.
TEST(LineReader, SaysALineTooLongAtOnce) {
  test::StringInput input(std::string(3 * kMaxLineBytes, 'e') + "\n");
  LineReader reader(input, [] {});
  std::string line;
  ASSERT_EQ(reader.Next(line), LineStatus::kTooLong);
  EXPECT_LT(static_cast<std::size_t>(input.reads) * kBlockSize, 2 * kMaxLineBytes);
  EXPECT_EQ(reader.Next(line), LineStatus::kEnd);
}

// Input with no line end at all, as /dev/zero is, ends the reading rather than running
// for ever.
TEST(LineReader, InputWithoutLineEndsEnds) {
  class Zeros final : public Input {
   public:
    std::size_t Read(char* buffer, std::size_t size) override {
      std::fill_n(buffer, size, '\0');
      return size;
    }
  } zeros;
  LineReader reader(zeros, [] {}, {"standard input"});
  std::string line;
  ASSERT_EQ(reader.Next(line), LineStatus::kTooLong);
  try {
    reader.Next(line);
    ADD_FAILURE() << "no error";
  } catch (const StreamError& e) {
    EXPECT_STREQ(e.what(),
                 "cannot read standard input: a line runs on past 1 GiB with no end; the rest is "
                 "not read");
  }
}

}  // namespace
}  // namespace koberlin::io
