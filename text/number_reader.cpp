#include "text/number_reader.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "text/number_scan.h"
#include "text/powers_of_ten.h"

namespace koberlin::inline KOBERLIN_ARITHMETIC {
namespace {

constexpr int kExponentLimit = 4998;
// 19 digits stay below 2^64, which an Extended holds exactly.
constexpr int kFastDigits = 19;

std::string_view WithoutLeadingZeros(std::string_view digits) {
  return digits.substr(std::min(digits.find_first_not_of('0'), digits.size()));
}

}  // namespace

std::optional<Extended> ReadNumber(std::string_view text) {
  const char* p = text.data();
  const char* const end = p + text.size();
  while (p != end && *p == ' ') ++p;
  const ScannedNumber number = ScanNumber(p, end, kTypedNumber);
  if (number.end != end || std::abs(number.exponent) > kExponentLimit) return std::nullopt;

  // The significant digits run from the first that is not 0, the point left out; with none
  // the value is 0.
  const std::string_view whole = WithoutLeadingZeros(number.whole);
  const std::string_view fraction =
      whole.empty() ? WithoutLeadingZeros(number.fraction) : number.fraction;
  if (whole.empty() && fraction.empty()) return Extended{};
  const std::size_t significant_digits = whole.size() + fraction.size();

  // Up to 19 digits and 10^±27 are both exact, so one multiplication or division rounds
  // correctly, and much faster than the general conversion.
  const long long scale = number.exponent - static_cast<long long>(number.fraction.size());
  Extended value;
  if (significant_digits <= kFastDigits && std::abs(scale) <= kExactPowersOfTen) {
    std::uint64_t significand = 0;
    for (const std::string_view part : {whole, fraction}) {
      for (const char c : part)
        significand = significand * 10 + static_cast<std::uint64_t>(c - '0');
    }
    const Extended power = kPowersOfTen[static_cast<std::size_t>(std::abs(scale))];
    const Extended digits = Extended::FromSignificand(significand, 0);
    value = scale >= 0 ? digits * power : digits / power;
  } else {
    std::string digits(whole);
    digits += fraction;
    value = DecimalValue(digits, static_cast<long>(scale));
    // Beyond the extended range; below it the value reads as 0.
    if (value.Unpack().kind == ExtendedParts::Kind::kInfinity) return std::nullopt;
  }
  return number.negative ? -value : value;
}

}  // namespace koberlin::inline KOBERLIN_ARITHMETIC
