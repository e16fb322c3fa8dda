#include "tests/touchstone/previous_frequency.h"

#include <algorithm>

#include "tests/touchstone/previous_tokens.h"

namespace koberlin::touchstone::previous {
namespace {

constexpr std::int64_t kPlaceLimit = 100;
// Stops an exponent of many digits from overflowing; far beyond the limit anyway.
constexpr std::int64_t kExponentCap = 1'000'000;

}  // namespace

bool Frequency::Read(std::string_view token, int power_of_ten) {
  const char* p = token.data();
  const char* const end = p + token.size();
  negative_ = false;
  if (p != end && (*p == '+' || *p == '-')) negative_ = *p++ == '-';
  const char* whole = p;
  const char* whole_end = SkipDigits(whole, end);
  const char* fraction = whole_end;
  p = whole_end;
  if (p != end && *p == '.') {
    fraction = p + 1;
    p = SkipDigits(fraction, end);
  }
  const char* fraction_end = p;
  if (whole == whole_end && fraction == fraction_end) return false;

  std::int64_t exponent = 0;
  if (p != end && (*p == 'e' || *p == 'E')) {
    ++p;
    bool negative_exponent = false;
    if (p != end && (*p == '+' || *p == '-')) negative_exponent = *p++ == '-';
    const char* const first = p;
    for (; p != end && text_class::IsDigit(*p); ++p) {
      exponent = std::min(exponent * 10 + (*p - '0'), kExponentCap);
    }
    if (p == first) return false;
    if (negative_exponent) exponent = -exponent;
  }
  if (p != end) return false;

  // The significant digits are the two parts of the mantissa, the point left out, less
  // the zeros before the first other digit and after the last; copied in one piece each.
  while (whole != whole_end && *whole == '0') ++whole;
  if (whole == whole_end) {
    const char* const fraction_begin = fraction;
    while (fraction != fraction_end && *fraction == '0') ++fraction;
    place_ = -(fraction - fraction_begin);
  } else {
    place_ = whole_end - whole;
  }
  while (fraction != fraction_end && fraction_end[-1] == '0') --fraction_end;
  if (fraction == fraction_end) {
    while (whole != whole_end && whole_end[-1] == '0') --whole_end;
  }
  digits_.assign(whole, static_cast<std::size_t>(whole_end - whole));
  digits_.append(fraction, static_cast<std::size_t>(fraction_end - fraction));
  if (digits_.empty()) {
    negative_ = false;  // -0 is 0
    place_ = 0;
    return true;
  }
  place_ += exponent + power_of_ten;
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

}  // namespace koberlin::touchstone::previous
