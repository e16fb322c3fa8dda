#include "tests/support/digits.h"

#include <locale.h>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "tests/support/long_double.h"

namespace koberlin::test {
namespace {

long double ReadDecimal(const std::string& text) {
  // strtold_l with the C locale, so a comma-decimal test locale cannot change it.
  static const locale_t c_locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  char* end = nullptr;
  const long double value = strtold_l(text.c_str(), &end, c_locale);
  if (end == text.c_str() || *end != '\0') ADD_FAILURE() << "bad decimal in a test table: " << text;
  return value;
}

// Half a unit of the last significant digit written in `text`.
long double HalfUnitOfLastDigit(const std::string& text) {
  int exponent = 0;
  std::string mantissa = text;
  if (const auto e = text.find_first_of("eE"); e != std::string::npos) {
    exponent = std::stoi(text.substr(e + 1));
    mantissa = text.substr(0, e);
  }
  const auto point = mantissa.find('.');
  const int decimals =
      point == std::string::npos ? 0 : static_cast<int>(mantissa.size() - point - 1);
  return 0.5L * powl(10.0L, static_cast<long double>(exponent - decimals));
}

std::string Describe(long double value) {
  std::ostringstream out;
  out.precision(21);
  out << value;
  return out.str();
}

}  // namespace

Real6 R6(const char* decimal) {
  return Real6::Store(X(ReadDecimal(decimal)));
}

TComplex C6(const char* re, const char* im) {
  return TComplex{R6(re), R6(im)};
}

::testing::AssertionResult MatchesDigits(const char* actual_expr, const char*, Real6 actual,
                                         const std::string& shown) {
  const bool exact = !shown.empty() && shown.front() == '=';
  const std::string decimal = exact ? shown.substr(1) : shown;
  const long double expected = ReadDecimal(decimal);
  const bool ok =
      exact ? actual == Real6::Store(X(expected))
            : fabsl(L(actual.Load()) - expected) <= HalfUnitOfLastDigit(decimal) * 1.0000001L;
  if (ok) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << actual_expr << " is " << Describe(L(actual.Load())) << ", expected " << shown;
}

::testing::AssertionResult MatchesDigits2(const char* actual_expr, const char*, const char*,
                                          TComplex actual, const std::string& re,
                                          const std::string& im) {
  auto result = MatchesDigits((std::string(actual_expr) + ".Re").c_str(), "", actual.Re, re);
  if (!result) return result;
  return MatchesDigits((std::string(actual_expr) + ".Im").c_str(), "", actual.Im, im);
}

}  // namespace koberlin::test
