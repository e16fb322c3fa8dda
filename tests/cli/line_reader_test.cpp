#include "cli/line_reader.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "tests/cli/memory_streams.h"

namespace koberlin::cli {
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
  const std::size_t kBuffer = 1 << 16;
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
    const std::size_t chunk = round % 3 == 0 ? (1 << 16) : 1 + random() % 300;
    SCOPED_TRACE(::testing::Message() << "round " << round << ", reads of " << chunk);
    EXPECT_EQ(ReaderLines(text, chunk), ModelLines(text));
  }
}

}  // namespace
}  // namespace koberlin::cli
