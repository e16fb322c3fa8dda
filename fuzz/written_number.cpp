#include "fuzz/written_number.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "fuzz/invariants.h"
#include "tests/support/long_double.h"
#include "text/parse_complex.h"

namespace koberlin::fuzz {
namespace {

using test::L;

struct Prefix {
  long double threshold;  // the smallest magnitude that takes this prefix
  std::string_view letter;
  long double scale;  // the power of ten the letter stands for
};

// The thresholds are decimals compared with the exact Real6 value. Comparing with the
// nearest long double instead decides the same way: no long double lies strictly between
// a decimal and its nearest long double, and the nearest long doubles to 0.001, 1e-6 and
// 1e-9 have non-zero low bits, so none of them is a Real6.
constexpr Prefix kPrefixes[] = {
    {1e9L, "G", 1e9L},   {1e6L, "M", 1e6L},   {1e3L, "k", 1e3L},   {1.0L, "", 1.0L},
    {1e-3L, "m", 1e-3L}, {1e-6L, "u", 1e-6L}, {1e-9L, "n", 1e-9L}, {0.0L, "p", 1e-12L},
};

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

bool AllDigits(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), IsDigit);
}

std::string Describe(std::string_view text, long double value) {
  char number[64];
  std::snprintf(number, sizeof number, "%.21Lg", value);
  return std::string(text) + "\" written from \"" + number;
}

// " 1.32922799578491587E+0036" or "-1.3...E-0036": a sign or space, a digit, "." and 17
// digits, "E", a signed four-digit exponent.
bool IsScientific(std::string_view n) {
  return n.size() == 26 && (n[0] == ' ' || n[0] == '-') && IsDigit(n[1]) && n[2] == '.' &&
         AllDigits(n.substr(3, 17)) && n[20] == 'E' && (n[21] == '+' || n[21] == '-') &&
         AllDigits(n.substr(22, 4));
}

// "-"?, the integer digits without a leading zero (or a lone "0"), then "." and exactly
// `decimals` digits when decimals > 0.
bool IsFixed(std::string_view n, int decimals, bool negative) {
  if (negative != (!n.empty() && n[0] == '-')) return false;
  if (negative) n.remove_prefix(1);
  const std::string_view integer = n.substr(0, n.find('.'));
  if (!AllDigits(integer) || (integer.size() > 1 && integer[0] == '0')) return false;
  n.remove_prefix(integer.size());
  if (decimals == 0) return n.empty();
  return n.size() == static_cast<std::size_t>(decimals) + 1 && n[0] == '.' &&
         AllDigits(n.substr(1));
}

// One unit in the last place of a Real6 of magnitude m.
long double Real6Ulp(long double m) {
  return m == 0.0L ? 0.0L : std::ldexp(1.0L, std::ilogb(m) - 39);
}

// Whether `read`, the Real6 that ParseComplex made of a number written as `written` (the
// value already divided by its prefix's power of ten) with `decimals` decimals, is close
// enough: half a unit of the last decimal, plus a unit of the 18th significant digit (the
// formatter rounds there first, so a double rounding may add that much), plus one Real6
// unit for storing the read value (the reader works in extended precision, so a decimal
// next to a tie may land on either neighbour), plus 1e-12 relative when a prefix divided
// the value (the divisors are the stored literals, not the exact powers of ten).
bool ReadsBack(long double read, long double written, int decimals, bool prefixed) {
  const long double magnitude = std::max(std::fabs(read), std::fabs(written));
  const long double tolerance = 0.5L * std::pow(10.0L, -decimals) + magnitude * 1e-17L +
                                Real6Ulp(magnitude) + (prefixed ? magnitude * 1e-12L : 0.0L);
  return std::fabs(read - written) <= tolerance;
}

TComplex ParseWritten(std::string_view text) {
  TComplex z;
  Completes([&] { z = ParseComplex(text); }, {});
  return z;
}

}  // namespace

Real6 Magnitude(Real6 x) {
  Real6::Fields fields = x.ToFields();
  fields.negative = false;
  return Real6::FromFields(fields);
}

void CheckEngText(std::string_view text, Real6 value, int decimals, std::string_view unit) {
  const long double v = L(value.Load());
  // The description is only worth its allocation once something has gone wrong.
  const auto require = [&](bool holds, std::string_view what) {
    if (!holds) Violation(what, Describe(text, v));
  };
  const int shown_decimals = std::clamp(decimals, 0, 18);

  const Prefix* prefix = &kPrefixes[3];  // none
  if (v != 0.0L && !unit.empty() && unit != "dB") {
    prefix = std::find_if(std::begin(kPrefixes), std::end(kPrefixes),
                          [&](const Prefix& p) { return std::fabs(v) >= p.threshold; });
  }

  // " <prefix><unit>" at the end, unless both are empty.
  std::string_view number = text;
  if (const std::size_t suffix = prefix->letter.size() + unit.size(); suffix > 0) {
    const std::string_view tail = text.substr(text.size() - std::min(text.size(), suffix + 1));
    require(tail.size() == suffix + 1 && tail[0] == ' ' &&
                tail.substr(1, prefix->letter.size()) == prefix->letter && tail.ends_with(unit),
            "a written number without the expected prefix and unit");
    number.remove_suffix(tail.size());
  }

  const bool scientific = IsScientific(number);
  if (v == 0.0L) {
    require(number == "0", "zero not written as the single digit 0");
  } else if (scientific) {
    require(prefix->scale == 1.0L && std::fabs(v) >= 1e36L * (1.0L - 1e-15L),
            "the scientific form for a number below 1e36");
    require((number[0] == '-') == (v < 0.0L), "a scientific form with the wrong sign");
  } else {
    require(IsFixed(number, shown_decimals, v < 0.0L), "a malformed fixed-point number");
    require(std::fabs(v) / prefix->scale < 1e36L * (1.0L + 1e-15L),
            "fixed point for a number of 1e36 or more");
  }

  // The whole text reads back (the parser skips the prefix and the unit) to the digits.
  const TComplex back = ParseWritten(text);
  require(back.Im.IsZero(), "a written number that reads back with an imaginary part");
  require(ReadsBack(L(back.Re.Load()), v / prefix->scale, scientific ? 0 : shown_decimals,
                    prefix->scale != 1.0L),
          "a written number that does not read back to within its last digit");
}

namespace {

// Splits "<first> + <marker><second>" (or " - ") and returns whether the joiner said minus.
bool SplitJoined(std::string_view text, char marker, std::string_view& first,
                 std::string_view& second) {
  const std::size_t at = text.find(marker);
  Require(at != std::string_view::npos && at >= 3, "a joined text without its joiner", text);
  const std::string_view joiner = text.substr(at - 3, 3);
  Require(joiner == " + " || joiner == " - ", "a joined text with a malformed joiner", text);
  first = text.substr(0, at - 3);
  second = text.substr(at + 1);
  return joiner == " - ";
}

}  // namespace

void CheckRectText(std::string_view text, TComplex z, std::string_view unit) {
  std::string_view re, im;
  const bool minus = SplitJoined(text, 'j', re, im);
  Require(minus == (z.Im.Load() < 0), "a rectangular text whose joiner has the wrong sign", text);
  CheckEngText(re, z.Re, 3, "");
  CheckEngText(im, Magnitude(z.Im), 3, unit);
  if (unit.empty()) {  // no prefix anywhere: the user can calculate from this very text
    const TComplex back = ParseWritten(text);
    Require(ReadsBack(L(back.Re.Load()), L(z.Re.Load()), 3, false) &&
                ReadsBack(L(back.Im.Load()), L(z.Im.Load()), 3, false),
            "a rectangular text that does not read back as its value", text);
  }
}

void CheckPolarText(std::string_view text, TComplex z, std::string_view unit) {
  std::string_view magnitude, angle;
  const bool minus = SplitJoined(text, '<', magnitude, angle);
  Require(minus == (z.Im.Load() < 0), "a polar text whose joiner has the wrong sign", text);
  CheckEngText(magnitude, z.Re, 3, unit);
  CheckEngText(angle, Magnitude(z.Im), 3, "degs");
}

}  // namespace koberlin::fuzz
