#pragma once
// Frequency as it was before it read through the shared number scan (text/number_scan.h),
// copied unchanged but for its namespace: the reference of field_scan_previous_test.cpp.
//
// Frequencies kept as the decimals the file writes. Scaling by the unit only moves the
// decimal point, so "1.234567891234 GHz" becomes exactly 1234567891.234 Hz rather than the
// nearest binary number; comparing two of them is exact too.

#include <cstdint>
#include <string>
#include <string_view>

namespace koberlin::touchstone::previous {

class Frequency {
 public:
  // Reads a number token of the file ([+-] digits [. digits] [e [+-] digits], or from the
  // point on) and multiplies it by 10^power_of_ten. False for any other text, and for a
  // value whose plain decimal would need more than 100 places on either side of the point.
  bool Read(std::string_view token, int power_of_ten);

  // The value as a plain decimal: no exponent, no leading zeros before the point, no
  // trailing zeros after it, no point for a whole number ("1500000000", "0.5", "0").
  void AppendHertz(std::string& out) const;

  // Below 0; a zero written "-0" is not.
  bool negative() const { return negative_; }

  // Exact comparison of two values read.
  friend bool operator<(const Frequency& a, const Frequency& b);

 private:
  bool negative_ = false;
  std::string digits_;      // significant digits: no leading or trailing zeros; empty for 0
  std::int64_t place_ = 0;  // the value is 0.digits_ * 10^place_
};

}  // namespace koberlin::touchstone::previous
