#include "touchstone/frequency.h"

#include "text/number_scan.h"

namespace koberlin::touchstone {
namespace {

constexpr std::int64_t kPlaceLimit = 100;

}  // namespace

bool Frequency::Read(std::string_view token, int power_of_ten) {
  const char* const end = token.data() + token.size();
  const ScannedNumber number = ScanNumber(token.data(), end, kFileNumber);
  negative_ = number.negative;
  if (number.end != end) return false;
  const char* whole = number.whole.data();
  const char* whole_end = whole + number.whole.size();
  const char* fraction = number.fraction.data();
  const char* fraction_end = fraction + number.fraction.size();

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
  place_ += number.exponent + power_of_ten;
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
