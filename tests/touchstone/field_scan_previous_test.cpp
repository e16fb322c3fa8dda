// The Touchstone field scan and frequency reader through the shared number scan against
// them as they were: the same fields, split at the same bytes, the same verdicts and the
// same frequencies.

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>

#include "tests/support/scan_texts.h"
#include "tests/touchstone/previous_frequency.h"
#include "tests/touchstone/previous_tokens.h"
#include "touchstone/frequency.h"
#include "touchstone/tokens.h"

namespace koberlin::touchstone {
namespace {

// The scale a file's unit gives, from Hz to GHz, and one far off so that the place limits
// are met.
constexpr int kPowers[] = {0, 3, 9, -95};

::testing::AssertionResult ReadsFrequencyAsBefore(std::string_view token) {
  for (const int power : kPowers) {
    previous::Frequency before;
    Frequency now;
    const bool read_before = before.Read(token, power);
    const bool read_now = now.Read(token, power);
    std::string hertz_before;
    std::string hertz_now;
    if (read_before) before.AppendHertz(hertz_before);
    if (read_now) now.AppendHertz(hertz_now);
    if (read_before != read_now || hertz_before != hertz_now ||
        before.negative() != now.negative()) {
      return ::testing::AssertionFailure() << "\"" << token << "\" at power " << power;
    }
  }
  return ::testing::AssertionSuccess();
}

// Field by field: where each begins and ends, whether it is a number, where the rest
// starts; and each field, and the whole line, as a token and as a frequency.
::testing::AssertionResult ScansAsBefore(std::string_view line) {
  std::string_view rest_before = line;
  std::string_view rest_now = line;
  for (;;) {
    const previous::Field before = previous::NextNumberField(rest_before);
    const Field now = NextNumberField(rest_now);
    if (before.text.data() != now.text.data() || before.text.size() != now.text.size() ||
        before.is_number != now.is_number || rest_before.data() != rest_now.data() ||
        rest_before.size() != rest_now.size()) {
      return ::testing::AssertionFailure()
             << "field \"" << before.text << "\" of \"" << line << "\"";
    }
    if (before.text.empty()) break;
    if (previous::IsNumberToken(before.text) != IsNumberToken(now.text)) {
      return ::testing::AssertionFailure() << "token \"" << before.text << "\"";
    }
    if (auto result = ReadsFrequencyAsBefore(before.text); !result) return result;
  }
  if (previous::IsNumberToken(line) != IsNumberToken(line)) {
    return ::testing::AssertionFailure() << "token \"" << line << "\"";
  }
  return ReadsFrequencyAsBefore(line);
}

// Each line of each input of both corpora, the parser's texts read as lines too.
TEST(FieldScanAsBefore, OnEveryLineOfTheCorpora) {
  for (const char* corpus : {"touchstone", "parse_complex"}) {
    for (const std::string& input : test::CorpusInputs(corpus)) {
      std::size_t begin = 0;
      while (begin <= input.size()) {
        const std::size_t end = std::min(input.find('\n', begin), input.size());
        ASSERT_TRUE(ScansAsBefore(std::string_view(input).substr(begin, end - begin)));
        begin = end + 1;
      }
    }
  }
}

TEST(FieldScanAsBefore, OnRandomText) {
  std::mt19937 random(29);
  for (int round = 0; round < 100000; ++round) {
    const std::string text = test::RandomScanText(random);
    ASSERT_TRUE(ScansAsBefore(text));
  }
}

}  // namespace
}  // namespace koberlin::touchstone
