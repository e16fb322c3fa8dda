#include "text/number_reader.h"

#include <gtest/gtest.h>

#include <charconv>
#include <random>
#include <string>

#include "tests/support/long_double.h"

namespace koberlin {
namespace {

// Short mantissas take a faster road than long ones; both must give the correctly
// rounded extended value, compared bit for bit with the library's reading of the text.
TEST(ReadNumberTest, RoundsLikeFromCharsOnRandomDecimals) {
  std::mt19937 random(11);
  std::uniform_int_distribution<int> digit(0, 9);
  std::uniform_int_distribution<std::size_t> length(1, 24);
  std::uniform_int_distribution<int> exponent(-60, 60);
  for (int n = 0; n < 20000; ++n) {
    std::string text(length(random), '0');
    for (char& c : text) c = static_cast<char>('0' + digit(random));
    text.insert(std::uniform_int_distribution<std::size_t>(0, text.size())(random), 1, '.');
    text += "e" + std::to_string(exponent(random));
    if (n % 2 != 0) text.insert(0, 1, '-');
    SCOPED_TRACE(text);
    long double expected = 0.0L;
    std::from_chars(text.data(), text.data() + text.size(), expected);
    const std::optional<Extended> value = ReadNumber(text);
    ASSERT_TRUE(value.has_value());
    EXPECT_EQ(*value, test::X(expected));
  }
}

}  // namespace
}  // namespace koberlin
