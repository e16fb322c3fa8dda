#include "text/format_eng.h"

#include <array>
#include <cmath>

#include "text/fixed_point.h"
#include "text/result_text.h"

namespace koberlin {
namespace {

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

// FormatEng's text, appended to a result that may already hold the first half of a pair.
// v is the exact value of a Real6, or its magnitude, which is one too.
void AppendEng(ResultText& text, long double v, int decimals, std::string_view unit) {
  std::string_view prefix;
  if (v == 0.0L) {
    text.Append("0");
  } else {
    // A ratio in dB or per cent, or a plain number, is never scaled.
    long double divisor = 1.0L;
    if (unit != "dB" && unit != "%" && !unit.empty()) {
      const Prefix& row = PrefixFor(std::fabs(v));
      divisor = row.divisor;
      prefix = row.symbol;
    }
    // The quotient is written as it is, never stored as a Real6 first.
    FixedPointBuffer number;
    text.Append(FixedPointText(v / divisor, decimals, number));
  }
  if (unit.empty()) return;  // a plain number has no prefix either
  text.Append(" ");
  text.Append(prefix);
  text.Append(unit);
}

}  // namespace

std::string FormatEng(Real6 value, int decimals, std::string_view unit) {
  ResultText text;
  AppendEng(text, value.Load(), decimals, unit);
  return text.ToString();
}

std::string FormatRect(TComplex z, std::string_view unit) {
  ResultText text;
  const long double im = z.Im.Load();
  AppendEng(text, z.Re.Load(), 3, "");
  text.Append(im < 0.0L ? " - j" : " + j");
  AppendEng(text, std::fabs(im), 3, unit);
  return text.ToString();
}

std::string FormatPolar(TComplex z, std::string_view unit) {
  ResultText text;
  const long double angle = z.Im.Load();
  AppendEng(text, z.Re.Load(), 3, unit);
  text.Append(angle < 0.0L ? " - <" : " + <");
  AppendEng(text, std::fabs(angle), 3, "degs");
  return text.ToString();
}

}  // namespace koberlin
