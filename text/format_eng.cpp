#include "text/format_eng.h"

#include <array>

#include "core/real6.h"
#include "text/fixed_point.h"
#include "text/number_reader.h"
#include "text/result_text.h"

namespace koberlin::inline KOBERLIN_ARITHMETIC {
namespace {

struct Prefix {
  Extended threshold;  // the decimal itself, compared with the exact value
  Extended divisor;    // the stored literal, which for 0.001 and below is not the decimal
  char symbol;         // '\0' for none
};

// The decimal's value, correctly rounded.
Extended ExactDecimal(std::string_view text) {
  return *ReadNumber(text);
}

Extended Stored(std::string_view text) {
  return Real6::Store(ExactDecimal(text)).Load();
}

// Searched from the top; the last row takes everything below 1e-9. The thresholds 0.001,
// 1e-6 and 1e-9 are not Real6 values, so comparing a Real6 with their nearest extended
// values decides exactly as comparing it with the decimals would.
const std::array<Prefix, 8>& PrefixTable() {
  static const std::array<Prefix, 8> table{{
      {1'000'000'000, 1'000'000'000, 'G'},
      {1'000'000, 1'000'000, 'M'},
      {1'000, 1'000, 'k'},
      {1, 1, '\0'},
      {ExactDecimal("1e-3"), Stored("1e-3"), 'm'},
      {ExactDecimal("1e-6"), Stored("1e-6"), 'u'},
      {ExactDecimal("1e-9"), Stored("1e-9"), 'n'},
      {0, Stored("1e-12"), 'p'},
  }};
  return table;
}

const Prefix& PrefixFor(Extended magnitude) {
  const auto& table = PrefixTable();
  for (const Prefix& row : table) {
    if (magnitude >= row.threshold) return row;
  }
  return table.back();
}

// FormatEng's text, appended to a result that may already hold the first half of a pair.
// v is the exact value of a Real6, or its magnitude, which is one too.
void AppendEng(ResultText& text, Extended v, int decimals, Unit unit) {
  char prefix = '\0';
  if (v == 0) {
    text.Append('0');
  } else {
    Extended divisor = 1;
    if (TakesPrefix(unit)) {
      const Prefix& row = PrefixFor(Abs(v));
      divisor = row.divisor;
      prefix = row.symbol;
    }
    // The quotient is written as it is, never stored as a Real6 first. Without a prefix
    // it is v itself, exactly, so the division is left out.
    FixedPointBuffer number;
    text.Append(FixedPointText(divisor == 1 ? v : v / divisor, decimals, number));
  }
  if (unit == Unit::kNone) return;  // a plain number has no prefix either
  text.Append(' ');
  if (prefix != '\0') text.Append(prefix);
  text.Append(UnitText(unit));
}

}  // namespace

std::string FormatEng(Real6 value, int decimals, Unit unit) {
  const ExtendedScope scope;
  ResultText text;
  AppendEng(text, value.Load(), decimals, unit);
  return text.ToString();
}

std::string FormatRect(TComplex z, Unit unit) {
  const ExtendedScope scope;
  ResultText text;
  const Extended im = z.Im.Load();
  AppendEng(text, z.Re.Load(), 3, Unit::kNone);
  text.Append(im < 0 ? " - j" : " + j");
  AppendEng(text, Abs(im), 3, unit);
  return text.ToString();
}

std::string FormatPolar(TComplex z, Unit unit) {
  const ExtendedScope scope;
  ResultText text;
  const Extended angle = z.Im.Load();
  AppendEng(text, z.Re.Load(), 3, unit);
  text.Append(angle < 0 ? " - <" : " + <");
  AppendEng(text, Abs(angle), 3, Unit::kDegrees);
  return text.ToString();
}

}  // namespace koberlin::inline KOBERLIN_ARITHMETIC
