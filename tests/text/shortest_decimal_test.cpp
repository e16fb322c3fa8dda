#include "text/shortest_decimal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <ostream>
#include <random>
#include <regex>
#include <string>
#include <vector>

#include "tests/support/random_cases.h"
#include "text/number_reader.h"

namespace koberlin {
namespace {

// A decimal as significant digits (no leading or trailing zeros) and the power of ten of
// the first: "125", -1 is 0.125.
struct Canonical {
  std::string digits;
  int exponent = 0;
  bool negative = false;
  friend bool operator==(const Canonical&, const Canonical&) = default;
  friend void PrintTo(const Canonical& c, std::ostream* out) {
    *out << (c.negative ? "-" : "") << "0." << c.digits << "e" << c.exponent + 1;
  }
};

Canonical Normalised(std::string digits, int exponent_of_last, bool negative) {
  const std::size_t first = digits.find_first_not_of('0');
  if (first == std::string::npos) return {"0", 0, false};
  digits.erase(0, first);
  const int exponent = exponent_of_last + static_cast<int>(digits.size()) - 1;
  digits.erase(digits.find_last_not_of('0') + 1);
  return {digits, exponent, negative};
}

// The writer's text read by hand: [-] digits [. digits] [e [-] digits].
Canonical Parse(const std::string& text) {
  const bool negative = text[0] == '-';
  const std::size_t e = std::min(text.find('e'), text.size());
  const std::size_t point = std::min(text.find('.'), e);
  std::string digits = text.substr(negative ? 1 : 0, e - (negative ? 1 : 0));
  std::erase(digits, '.');
  int exponent = point == e ? 0 : -static_cast<int>(e - point - 1);
  if (e != text.size()) exponent += std::stoi(text.substr(e + 1));
  return Normalised(digits, exponent, negative);
}

// The slow model. The exact decimal expansion of a stored value, by schoolbook arithmetic
// on decimal digits: significand × 2^k, or significand × 5^k ÷ 10^k.
Canonical ExactExpansion(Real6 value) {
  const Real6::Fields f = value.ToFields();
  std::vector<int> digits;  // least significant first
  for (std::uint64_t m = (std::uint64_t{1} << Real6::kFractionBits) | f.fraction; m != 0; m /= 10) {
    digits.push_back(static_cast<int>(m % 10));
  }
  const int binary = f.exponent - Real6::kBias - Real6::kFractionBits;
  const auto multiply = [&](int by) {
    int carry = 0;
    for (int& d : digits) {
      const int t = d * by + carry;
      d = t % 10;
      carry = t / 10;
    }
    for (; carry != 0; carry /= 10) digits.push_back(carry % 10);
  };
  for (int i = 0; i < std::abs(binary); ++i) multiply(binary > 0 ? 2 : 5);
  std::string text;
  for (auto d = digits.rbegin(); d != digits.rend(); ++d) text += static_cast<char>('0' + *d);
  return Normalised(text, binary > 0 ? 0 : binary, f.negative);
}

// Whether the calculator reads `d` back as exactly `value`.
bool ReadsBackAs(const Canonical& d, Real6 value) {
  const std::string text = (d.negative ? "-" : "") + d.digits.substr(0, 1) + "." +
                           d.digits.substr(1) + "e" + std::to_string(d.exponent);
  const std::optional<Extended> read = ReadNumber(text);
  try {
    return read && Real6::Store(*read) == value;
  } catch (const FloatingPointError&) {  // beyond the largest stored value
    return false;
  }
}

// The first n digits of `exact`, cut (floor of the magnitude) or raised by a unit.
Canonical Cut(const Canonical& exact, std::size_t n, bool raise) {
  std::string digits = exact.digits.substr(0, std::min(n, exact.digits.size()));
  digits.resize(n, '0');
  int exponent = exact.exponent;
  if (raise) {
    std::size_t i = n;
    while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
    if (i == 0) {
      digits.insert(0, "1");
      ++exponent;
    } else {
      ++digits[i - 1];
    }
  }
  return Normalised(digits, exponent - static_cast<int>(digits.size()) + 1, exact.negative);
}

// The shortest decimal that reads back, tried digit count by digit count from 1; of two,
// the nearer, a tie to the even digit.
Canonical ModelShortest(Real6 value) {
  if (value.IsZero()) return {"0", 0, false};
  const Canonical exact = ExactExpansion(value);
  for (std::size_t n = 1;; ++n) {
    if (n >= exact.digits.size()) return exact;
    const Canonical down = Cut(exact, n, false);
    const Canonical up = Cut(exact, n, true);
    const bool down_reads = ReadsBackAs(down, value);
    const bool up_reads = ReadsBackAs(up, value);
    if (!down_reads && !up_reads) continue;
    if (down_reads != up_reads) return down_reads ? down : up;
    const std::string tail = exact.digits.substr(n);
    const int order = tail.compare("5");  // the dropped digits against half a unit
    if (order != 0) return order < 0 ? down : up;
    return (exact.digits[n - 1] - '0') % 2 == 0 ? down : up;
  }
}

Real6 Stored(const char* text) {
  return Real6::Store(*ReadNumber(text));
}

Real6 FromFields(bool negative, int exponent, std::uint64_t fraction) {
  return Real6::FromFields({negative, static_cast<std::uint8_t>(exponent), fraction});
}

constexpr std::uint64_t kAllOnes = (std::uint64_t{1} << Real6::kFractionBits) - 1;

void ExpectAgreesWithModel(Real6 value) {
  const std::string written = ShortestDecimal(value);
  SCOPED_TRACE(written);
  // JSON's number grammar, which Python and pandas read too.
  static const std::regex kJsonNumber(R"(-?(0|[1-9][0-9]*)(\.[0-9]+)?(e-?[0-9]+)?)");
  EXPECT_TRUE(std::regex_match(written, kJsonNumber));
  EXPECT_EQ(Parse(written), ModelShortest(value));
  EXPECT_TRUE(ReadsBackAs(Parse(written), value));
}

TEST(ShortestDecimalTest, WritesTheseTexts) {
  struct Case {
    Real6 value;
    const char* text;
  };
  const Case cases[] = {
      {Real6{}, "0"},
      {Stored("0.2"), "0.2"},  // a short decimal stays short
      {Stored("-0.2"), "-0.2"},
      {Stored("1e12"), "1000000000000"},  // the impedance and VSWR guard
      {Stored("400"), "400"},             // the return loss guard
      {Stored("12.99999999999"), "12.99999999999"},
      {Stored("0.001"), "0.001"},  // plain down to 1e-3: pandas keeps 17 digits, zeros too
      {Stored("0.0012345678901"), "0.0012345678901"},
      {Stored("0.00098765"), "9.8765e-4"},
      {Stored("1.5e-7"), "1.5e-7"},
      {Stored("1e14"), "100000000000000"},  // plain below 1e15
      {Stored("1e15"), "1e15"},
      {Stored("2.25e20"), "2.25e20"},
      {FromFields(false, 1, 0), "2.938735877056e-39"},           // 2^-128, the smallest
      {FromFields(true, 255, kAllOnes), "-1.701411834603e38"},   // the largest
      {FromFields(false, 129 + 40, 1), "1099511627778"},         // 2^40 + 2: units of 2
      {FromFields(false, 129 + 40, 0), "1099511627776"},         // 2^40
      {FromFields(false, 129 - 1, kAllOnes), "0.999999999999"},  // below 1
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ShortestDecimal(c.value), c.text);
    ExpectAgreesWithModel(c.value);
  }
}

TEST(ShortestDecimalTest, AppendsToWhatIsThere) {
  std::string out = "x=";
  AppendShortestDecimal(Stored("-12.5"), out);
  EXPECT_EQ(out, "x=-12.5");
}

// The ends of every binade and of the range, and the values beside each power of ten,
// where the rounding interval is lopsided or a digit count changes.
TEST(ShortestDecimalTest, AgreesWithTheModelAtTheBoundaries) {
  for (int exponent = 1; exponent <= 255; ++exponent) {
    for (const std::uint64_t fraction :
         {std::uint64_t{0}, std::uint64_t{1}, kAllOnes, kAllOnes - 1, std::uint64_t{1} << 38}) {
      for (const bool negative : {false, true}) {
        ExpectAgreesWithModel(FromFields(negative, exponent, fraction));
      }
    }
  }
  for (int power = -38; power <= 38; ++power) {
    const Real6 near = Stored(("1e" + std::to_string(power)).c_str());
    const Real6::Fields f = near.ToFields();
    for (std::int64_t step = -3; step <= 3; ++step) {
      const auto fraction =
          static_cast<std::uint64_t>(static_cast<std::int64_t>(f.fraction) + step);
      if (fraction <= kAllOnes) ExpectAgreesWithModel(FromFields(false, f.exponent, fraction));
    }
  }
}

TEST(ShortestDecimalTest, AgreesWithTheModelOnRandomValues) {
  std::mt19937_64 random(16);
  for (int i = 0; i < test::RandomCases(100000); ++i) {
    const std::uint64_t bits = random();
    // Half over the whole range, half where results live (2^-20 to 2^40).
    const int exponent =
        i % 2 == 0 ? 1 + static_cast<int>(bits % 255) : 109 + static_cast<int>(bits % 61);
    ExpectAgreesWithModel(FromFields((bits >> 63) != 0, exponent, (bits >> 8) & kAllOnes));
  }
  // Decimals of up to five digits, as engineers type them, come back as typed: no
  // shorter decimal lies as close.
  for (int i = 0; i < 5000; ++i) {
    const std::string typed = std::to_string(random() % 100000) + "e" +
                              std::to_string(static_cast<int>(random() % 40) - 20);
    const Real6 value = Stored(typed.c_str());
    ExpectAgreesWithModel(value);
    EXPECT_EQ(Parse(ShortestDecimal(value)), Parse(typed));
  }
}

}  // namespace
}  // namespace koberlin
