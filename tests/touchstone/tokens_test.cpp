#include "touchstone/tokens.h"

#include <gtest/gtest.h>

#include <random>
#include <regex>
#include <string>
#include <string_view>

namespace koberlin::touchstone {
namespace {

bool ModelIsNumber(const std::string& field) {
  static const std::regex kNumber(R"([+-]?([0-9]+(\.[0-9]*)?|\.[0-9]+)([eE][+-]?[0-9]+)?)");
  return std::regex_match(field, kNumber);
}

// Text of number-like pieces, digit runs of every length (the scan takes eight digits at a
// step where it can) and stray bytes, split into fields by NextNumberField against the
// plain split and the grammar as a regular expression.
TEST(Tokens, FieldsAndTheirFormAgreeWithTheModel) {
  std::mt19937 random(11);
  const std::string_view kPieces[] = {"+",
                                      "-",
                                      ".",
                                      "e",
                                      "E",
                                      "0",
                                      "9",
                                      " ",
                                      "\t",
                                      " ",
                                      "x",
                                      "/",
                                      ":",
                                      "$",
                                      "1234567",
                                      "12345678",
                                      "0000000000000000"};
  for (int round = 0; round < 20000; ++round) {
    std::string line;
    for (auto n = random() % 12; n > 0; --n) line += kPieces[random() % std::size(kPieces)];
    std::string_view rest = line;
    std::string_view model_rest = line;
    for (;;) {
      const Field field = NextNumberField(rest);
      const std::string_view expected = NextField(model_rest);
      ASSERT_EQ(field.text, expected) << "in \"" << line << "\"";
      ASSERT_EQ(field.text.data(), expected.data()) << "in \"" << line << "\"";
      ASSERT_EQ(rest.data(), model_rest.data()) << "in \"" << line << "\"";
      if (expected.empty()) break;
      const std::string text(expected);
      ASSERT_EQ(field.is_number, ModelIsNumber(text)) << "\"" << text << "\"";
      ASSERT_EQ(IsNumberToken(text), ModelIsNumber(text)) << "\"" << text << "\"";
    }
    ASSERT_EQ(IsNumberToken(line), ModelIsNumber(line)) << "\"" << line << "\"";
  }
}

TEST(Tokens, SkipDigitsStopsAtTheFirstOtherByte) {
  // Every byte value after runs of 0 to 20 digits of every value, so each lane of an eight-byte
  // step meets it, with and without eight bytes left to read.
  for (int stop = 0; stop < 256; ++stop) {
    if (stop >= '0' && stop <= '9') continue;
    for (std::size_t run = 0; run <= 20; ++run) {
      for (std::size_t tail : {0U, 1U, 9U}) {
        std::string text;
        for (std::size_t i = 0; i < run; ++i)
          text += static_cast<char>('0' + (i + static_cast<std::size_t>(stop)) % 10);
        text += static_cast<char>(stop);
        text.append(tail, '5');
        const char* const end = SkipDigits(text.data(), text.data() + text.size());
        ASSERT_EQ(end - text.data(), static_cast<std::ptrdiff_t>(run))
            << "byte " << stop << " after " << run << " digits";
      }
    }
  }
  for (std::size_t run = 0; run <= 20; ++run) {
    const std::string digits(run, '3');
    EXPECT_EQ(SkipDigits(digits.data(), digits.data() + run), digits.data() + run);
  }
}

}  // namespace
}  // namespace koberlin::touchstone
