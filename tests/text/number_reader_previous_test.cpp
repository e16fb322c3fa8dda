// The reader through the shared number scan against the reader as it was, bit for bit, on
// what the parser and the Touchstone reader give it.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <string_view>

#include "tests/support/scan_texts.h"
#include "tests/text/previous_number_reader.h"
#include "text/number_reader.h"

namespace koberlin {
namespace {

::testing::AssertionResult ReadsAsBefore(std::string_view text) {
  const std::optional<Extended> before = previous::ReadNumber(text);
  const std::optional<Extended> now = ReadNumber(text);
  if (before.has_value() == now.has_value() && (!before || before->Unpack() == now->Unpack())) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "\"" << text << "\"";
}

// Every text of up to a window and a character (ParseReal reads at most a window) that starts
// anywhere in an input, and the same without its spaces, as CleanNumber leaves a number.
TEST(ReadNumberAsBefore, OnEveryWindowOfTheParserCorpus) {
  for (const std::string& input : test::CorpusInputs("parse_complex")) {
    for (std::size_t begin = 0; begin < input.size(); ++begin) {
      const std::string_view rest = std::string_view(input).substr(begin, 101);
      for (std::size_t size = 0; size <= rest.size(); ++size) {
        ASSERT_TRUE(ReadsAsBefore(rest.substr(0, size)));
      }
      std::string unspaced(rest);
      std::erase(unspaced, ' ');
      for (std::size_t size = 0; size <= unspaced.size(); ++size) {
        ASSERT_TRUE(ReadsAsBefore(std::string_view(unspaced).substr(0, size)));
      }
    }
  }
}

// The Touchstone reader reads every number field of a file, of any length.
TEST(ReadNumberAsBefore, OnEveryFieldOfTheTouchstoneCorpus) {
  for (const std::string& input : test::CorpusInputs("touchstone")) {
    std::size_t begin = 0;
    while (begin < input.size()) {
      const std::size_t end = std::min(input.find_first_of(" \t\n\r", begin), input.size());
      ASSERT_TRUE(ReadsAsBefore(std::string_view(input).substr(begin, end - begin)));
      begin = end + 1;
    }
  }
}

TEST(ReadNumberAsBefore, OnRandomText) {
  std::mt19937 random(23);
  for (int round = 0; round < 50000; ++round) {
    const std::string text = test::RandomScanText(random);
    ASSERT_TRUE(ReadsAsBefore(text));
    // Spaces in front, which the reader skips, and whatever the text starts with.
    ASSERT_TRUE(ReadsAsBefore("  " + text));
    for (std::size_t size = 0; size < text.size(); ++size) {
      ASSERT_TRUE(ReadsAsBefore(std::string_view(text).substr(0, size)));
    }
  }
}

}  // namespace
}  // namespace koberlin
