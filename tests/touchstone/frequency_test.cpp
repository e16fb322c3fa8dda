#include "touchstone/frequency.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <regex>
#include <string>

namespace koberlin::touchstone {
namespace {

Frequency Read(const char* token, int power = 0) {
  Frequency f;
  EXPECT_TRUE(f.Read(token, power)) << token;
  return f;
}

TEST(Frequency, PlainDecimalInHertz) {
  struct Case {
    const char* token;
    int power;
    const char* hertz;
  } const cases[] = {
      {"1.234567891234", 9, "1234567891.234"},
      {"0.5", 0, "0.5"},
      {"-0.0", 6, "0"},
      {"00120.500", 3, "120500"},
      {"1e-3", 0, "0.001"},
      {".25E+2", 3, "25000"},
      {"5.", 9, "5000000000"},
      {"-7e1", 0, "-70"},
      {"0.000123", 3, "0.123"},
  };
  for (const Case& c : cases) {
    std::string out;
    Read(c.token, c.power).AppendHertz(out);
    EXPECT_EQ(out, c.hertz) << c.token;
  }
  Frequency f;
  for (const char* bad : {"", ".", "-", "1e", "1e+", "1x", "1.2.3", "1e101", "1e-101"}) {
    EXPECT_FALSE(f.Read(bad, 0)) << bad;
  }
  // A million zeros after the point, which a line within the cap can hold, and an exponent
  // that puts the 1 far beyond range: once read as 1e-45, its exponent cut short.
  const std::string zeros(1'000'050, '0');
  EXPECT_FALSE(f.Read("0." + zeros + "1e2000000", 0));
  EXPECT_FALSE(f.Read("1" + zeros + "e-2000000", 0));
}

// The plain decimal worked out on the digits as written: the point moved, then the zeros
// at either end dropped. Empty for a token out of range.
std::string ModelHertz(const std::smatch& m, int power) {
  std::string digits = m[2].str() + m[3].str();
  long long place =
      static_cast<long long>(m[2].length()) + power + (m[4].matched ? std::stoll(m[4].str()) : 0);
  const auto zeros = [](long long n) { return std::string(static_cast<std::size_t>(n), '0'); };
  while (!digits.empty() && digits.front() == '0') {
    digits.erase(0, 1);
    --place;
  }
  while (!digits.empty() && digits.back() == '0') digits.pop_back();
  if (digits.empty()) return "0";
  const auto length = static_cast<long long>(digits.size());
  if (place > 100 || place - length < -100) return "";
  std::string out = m[1] == "-" ? "-" : "";
  if (place <= 0) return out + "0." + zeros(-place) + digits;
  if (place >= length) return out + digits + zeros(place - length);
  const auto whole = static_cast<std::size_t>(place);
  return out + digits.substr(0, whole) + "." + digits.substr(whole);
}

TEST(Frequency, AgreesWithTheModelOnRandomTokens) {
  static const std::regex kToken(R"(([+-]?)([0-9]*)\.?([0-9]*)(?:[eE]([+-]?[0-9]+))?)");
  std::mt19937 random(5);
  const char* const kPieces[] = {"0", "00", "1", "7", "120", "000000000", "123456789", "."};
  const char* const kExponents[] = {"", "e0", "E+3", "e-7", "e99", "e-99", "e-0012"};
  const char* const kSigns[] = {"", "-", "+"};
  for (int round = 0; round < 20000; ++round) {
    std::string token = kSigns[random() % 3];
    for (auto n = random() % 5; n > 0; --n) token += kPieces[random() % std::size(kPieces)];
    token += kExponents[random() % std::size(kExponents)];
    const int power = static_cast<int>(random() % 25) - 12;
    std::smatch m;
    const bool number = std::regex_match(token, m, kToken) && m[2].length() + m[3].length() > 0 &&
                        std::count(token.begin(), token.end(), '.') <= 1;
    const std::string expected = number ? ModelHertz(m, power) : "";
    Frequency f;
    ASSERT_EQ(f.Read(token, power), !expected.empty()) << token << " power " << power;
    if (expected.empty()) continue;
    std::string out;
    f.AppendHertz(out);
    ASSERT_EQ(out, expected) << token << " power " << power;
  }
}

TEST(Frequency, ComparesExactly) {
  const char* ascending[] = {
      "-2", "-1.5", "0", "1e-30", "0.999999999999999999999", "1", "1.00000000000000000001",
      "10", "1e20"};
  for (std::size_t i = 0; i < std::size(ascending); ++i) {
    for (std::size_t j = 0; j < std::size(ascending); ++j) {
      EXPECT_EQ(Read(ascending[i]) < Read(ascending[j]), i < j)
          << ascending[i] << " < " << ascending[j];
    }
  }
  EXPECT_FALSE(Read("1.5", 9) < Read("1500", 6));
  EXPECT_FALSE(Read("1500", 6) < Read("1.5", 9));
}

}  // namespace
}  // namespace koberlin::touchstone
