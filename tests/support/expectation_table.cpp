#include "tests/support/expectation_table.h"

#include <fstream>
#include <set>
#include <stdexcept>

#include "io/atomic_file.h"
#include "io/stream_commit.h"

namespace koberlin::test {
namespace {

constexpr char kHex[] = "0123456789abcdef";

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  throw std::invalid_argument("not a hexadecimal digit");
}

// The rows after the first mismatches only add to a long message.
constexpr int kMismatchesShown = 10;

}  // namespace

std::string EscapeBytes(std::string_view text) {
  std::string out;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\\') {
      out += "\\\\";
    } else if (byte >= ' ' && byte <= '~') {
      out += c;
    } else {
      out += "\\x";
      out += kHex[byte >> 4];
      out += kHex[byte & 15];
    }
  }
  return out;
}

std::string UnescapeBytes(std::string_view line) {
  std::string out;
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (line[i] != '\\') {
      out += line[i];
    } else if (i + 1 < line.size() && line[i + 1] == '\\') {
      out += '\\';
      ++i;
    } else if (i + 3 < line.size() && line[i + 1] == 'x') {
      out += static_cast<char>(HexValue(line[i + 2]) * 16 + HexValue(line[i + 3]));
      i += 3;
    } else {
      throw std::invalid_argument("a lone backslash");
    }
  }
  return out;
}

void RecordExpectations(const std::string& path, const std::vector<std::string>& inputs,
                        const Describe& describe) {
  io::AtomicFile file(path, path);
  io::WriteAndCommit(file, [&](std::ostream& out) {
    std::set<std::string_view> written;
    for (const std::string& input : inputs) {
      if (!written.insert(input).second) continue;
      out << EscapeBytes(input) << '\t' << EscapeBytes(describe(input)) << '\n';
    }
  });
}

::testing::AssertionResult ReproducesEveryRow(const std::string& path, const Describe& describe) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return ::testing::AssertionFailure() << "cannot read " << path;
  ::testing::AssertionResult result = ::testing::AssertionSuccess();
  int mismatches = 0;
  int line_number = 0;
  std::string line;
  while (std::getline(in, line)) {
    ++line_number;
    const std::size_t tab = line.find('\t');
    std::string input;
    std::string expected;
    try {
      if (tab == std::string::npos) throw std::invalid_argument("no tab");
      input = UnescapeBytes(std::string_view(line).substr(0, tab));
      expected = UnescapeBytes(std::string_view(line).substr(tab + 1));
    } catch (const std::invalid_argument& error) {
      return ::testing::AssertionFailure() << path << ':' << line_number << ": " << error.what();
    }
    const std::string actual = describe(input);
    if (actual == expected) continue;
    if (mismatches++ == 0) result = ::testing::AssertionFailure();
    if (mismatches <= kMismatchesShown) {
      result << "\n"
             << path << ':' << line_number << ": \"" << EscapeBytes(input) << "\" gives \""
             << EscapeBytes(actual) << "\", recorded \"" << EscapeBytes(expected) << "\"";
    }
  }
  if (line_number == 0) return ::testing::AssertionFailure() << path << " has no rows";
  if (mismatches > kMismatchesShown) result << "\nand " << mismatches - kMismatchesShown << " more";
  return result;
}

}  // namespace koberlin::test
