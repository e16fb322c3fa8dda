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

}  // namespace
}  // namespace koberlin::touchstone
