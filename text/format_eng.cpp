#include "text/format_eng.h"

#include <array>
#include <cmath>

#include "text/fixed_point.h"

namespace koberlin {
namespace {

constexpr std::size_t kMaxText = 255;

struct Prefix {
  long double threshold;  // the decimal itself, compared with the exact value
  long double divisor;    // the stored literal, which for 0.001 and below is not the decimal
  const char* symbol;
};

// Searched from the top; the last row takes everything below 1e-9. The thresholds 0.001,
// 1e-6 and 1e-9 are not Real6 values, so comparing a Real6 with their nearest extended
// values decides exactly as comparing it with the decimals would.
const std::array<Prefix, 8>& PrefixTable() {
  static const std::array<Prefix, 8> table{{
      {1e9L, 1e9L, "G"},
      {1e6L, 1e6L, "M"},
      {1e3L, 1e3L, "k"},
      {1.0L, 1.0L, ""},
      {1e-3L, Real6::Store(1e-3L), "m"},
      {1e-6L, Real6::Store(1e-6L), "u"},
      {1e-9L, Real6::Store(1e-9L), "n"},
      {0.0L, Real6::Store(1e-12L), "p"},
  }};
  return table;
}

const Prefix& PrefixFor(long double magnitude) {
  const auto& table = PrefixTable();
  for (const Prefix& row : table) {
    if (magnitude >= row.threshold) return row;
  }
  return table.back();
}

Real6 Magnitude(Real6 x) {
  return Real6::Store(std::fabs(x.Load()));
}

std::string Cut(std::string text) {
  if (text.size() > kMaxText) text.resize(kMaxText);
  return text;
}

}  // namespace

std::string FormatEng(Real6 value, int decimals, std::string_view unit) {
  const long double v = value;
  std::string number = "0";
  std::string_view prefix;
  if (v != 0.0L) {
    // A ratio in dB, or a plain number, is never scaled.
    long double divisor = 1.0L;
    if (unit != "dB" && !unit.empty()) {
      const Prefix& row = PrefixFor(std::fabs(v));
      divisor = row.divisor;
      prefix = row.symbol;
    }
    // The quotient is written as it is, never stored as a Real6 first.
    number = FixedPointText(v / divisor, decimals);
  }
  if (prefix.empty() && unit.empty()) return number;
  return Cut(number.append(" ").append(prefix).append(unit));
}

std::string FormatRect(TComplex z, std::string_view unit) {
  const char* joiner = z.Im.Load() < 0.0L ? " - j" : " + j";
  return Cut(FormatEng(z.Re, 3, "") + joiner + FormatEng(Magnitude(z.Im), 3, unit));
}

std::string FormatPolar(TComplex z, std::string_view unit) {
  const char* joiner = z.Im.Load() < 0.0L ? " - <" : " + <";
  return Cut(FormatEng(z.Re, 3, unit) + joiner + FormatEng(Magnitude(z.Im), 3, "degs"));
}

}  // namespace koberlin
