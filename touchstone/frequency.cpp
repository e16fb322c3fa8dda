#include "touchstone/frequency.h"

#include <algorithm>

namespace koberlin::touchstone {
namespace {

constexpr std::int64_t kPlaceLimit = 100;
// Stops an exponent of many digits from overflowing; far beyond the limit anyway.
constexpr std::int64_t kExponentCap = 1'000'000;

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

}  // namespace

bool Frequency::Read(std::string_view token, int power_of_ten) {
  std::size_t i = 0;
  negative_ = false;
  if (i < token.size() && (token[i] == '+' || token[i] == '-')) negative_ = token[i++] == '-';
  digits_.clear();
  std::int64_t integer_digits = 0;          // digits before the point, leading zeros left out
  std::int64_t leading_fraction_zeros = 0;  // zeros after the point before the first digit
  std::size_t mantissa_digits = 0;
  bool point = false;
  for (; i < token.size(); ++i) {
    const char c = token[i];
    if (c == '.' && !point) {
      point = true;
      continue;
    }
    if (!IsDigit(c)) break;
    ++mantissa_digits;
    if (digits_.empty() && c == '0') {
      if (point) ++leading_fraction_zeros;
      continue;
    }
    digits_ += c;
    if (!point) ++integer_digits;
  }
  if (mantissa_digits == 0) return false;

  std::int64_t exponent = 0;
  if (i < token.size() && (token[i] == 'e' || token[i] == 'E')) {
    ++i;
    bool negative_exponent = false;
    if (i < token.size() && (token[i] == '+' || token[i] == '-')) {
      negative_exponent = token[i++] == '-';
    }
    const std::size_t first = i;
    for (; i < token.size() && IsDigit(token[i]); ++i) {
      exponent = std::min(exponent * 10 + (token[i] - '0'), kExponentCap);
    }
    if (i == first) return false;
    if (negative_exponent) exponent = -exponent;
  }
  if (i != token.size()) return false;

  const std::size_t last = digits_.find_last_not_of('0');
  digits_.erase(last == std::string::npos ? 0 : last + 1);
  if (digits_.empty()) {
    negative_ = false;  // -0 is 0
    place_ = 0;
    return true;
  }
  place_ =
      (integer_digits > 0 ? integer_digits : -leading_fraction_zeros) + exponent + power_of_ten;
  const auto length = static_cast<std::int64_t>(digits_.size());
  return place_ <= kPlaceLimit && place_ - length >= -kPlaceLimit;
}

void Frequency::AppendHertz(std::string& out) const {
  if (digits_.empty()) {
    out += '0';
    return;
  }
  if (negative_) out += '-';
  const auto length = static_cast<std::int64_t>(digits_.size());
  if (place_ <= 0) {
    out += "0.";
    out.append(static_cast<std::size_t>(-place_), '0');
    out += digits_;
  } else if (place_ >= length) {
    out += digits_;
    out.append(static_cast<std::size_t>(place_ - length), '0');
  } else {
    const auto whole = static_cast<std::size_t>(place_);
    out.append(digits_, 0, whole);
    out += '.';
    out.append(digits_, whole);
  }
}

bool operator<(const Frequency& a, const Frequency& b) {
  // Magnitudes first, then the sign decides.
  const auto magnitude_less = [](const Frequency& x, const Frequency& y) {
    if (x.digits_.empty() || y.digits_.empty()) return x.digits_.empty() && !y.digits_.empty();
    if (x.place_ != y.place_) return x.place_ < y.place_;
    return x.digits_ < y.digits_;  // digits after the last one count as zeros
  };
  if (a.negative_ != b.negative_) return a.negative_;
  return a.negative_ ? magnitude_less(b, a) : magnitude_less(a, b);
}

}  // namespace koberlin::touchstone
