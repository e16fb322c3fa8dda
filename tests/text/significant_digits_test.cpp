#include "text/significant_digits.h"

#include <gtest/gtest.h>
#include <mpfr.h>

#include <bit>
#include <cstdlib>
#include <random>
#include <string>

// Values are built as integers and powers of two, and quotients worked out by MPFR, so
// that these tests hold whatever long double a platform has.
namespace koberlin {
namespace {

static_assert(sizeof(unsigned long) == sizeof(std::uint64_t), "MPFR's ui functions take 64 bits");

struct Binary {
  std::uint64_t significand;
  int exponent;
};

// The reference: MPFR's conversion of the exact value, rounded to nearest with ties to even.
SignificantDigits MpfrDigits(Binary v) {
  if (v.significand == 0) return {0, 0};
  mpfr_t x;
  mpfr_init2(x, 64);
  mpfr_set_ui_2exp(x, v.significand, v.exponent, MPFR_RNDN);  // exact at 64 bits
  mpfr_exp_t decimal = 0;                                     // x = 0.ddd... × 10^decimal
  char* text = mpfr_get_str(nullptr, &decimal, 10, 18, x, MPFR_RNDN);
  const SignificantDigits d{std::strtoull(text, nullptr, 10), static_cast<int>(decimal) - 1};
  mpfr_free_str(text);
  mpfr_clear(x);
  return d;
}

// a ÷ b correctly rounded to a 64-bit significand, as the extended division gives it.
Binary Quotient(Binary a, Binary b) {
  mpfr_t x, y;
  mpfr_inits2(64, x, y, static_cast<mpfr_ptr>(nullptr));
  mpfr_set_ui_2exp(x, a.significand, a.exponent, MPFR_RNDN);
  mpfr_set_ui_2exp(y, b.significand, b.exponent, MPFR_RNDN);
  mpfr_div(x, x, y, MPFR_RNDN);
  const auto exponent = static_cast<int>(mpfr_get_exp(x)) - 64;
  mpfr_mul_2si(x, x, -exponent, MPFR_RNDN);  // now an integer below 2^64
  const Binary q{mpfr_get_ui(x, MPFR_RNDN), exponent};
  mpfr_clears(x, y, static_cast<mpfr_ptr>(nullptr));
  return q;
}

std::string Describe(Binary v) {
  return std::to_string(v.significand) + " × 2^" + std::to_string(v.exponent);
}

// Both the fast path and the exact expansion against MPFR.
void ExpectReferenceDigits(Binary v) {
  const SignificantDigits want = MpfrDigits(v);
  const SignificantDigits fast = EighteenDigits(v.significand, v.exponent);
  const SignificantDigits exact = ExactEighteenDigits(v.significand, v.exponent);
  if (fast.digits == want.digits && fast.exponent == want.exponent && exact.digits == want.digits &&
      exact.exponent == want.exponent) {
    return;
  }
  ADD_FAILURE() << Describe(v) << ": want " << want.digits << "e" << want.exponent << ", fast "
                << fast.digits << "e" << fast.exponent << ", exact " << exact.digits << "e"
                << exact.exponent;
}

// The same value with its leading bit at bit 63, so that a step of one in the significand
// is one unit in the last place of a 64-bit significand.
Binary Normalised(Binary v) {
  const int shift = std::countl_zero(v.significand);
  return {v.significand << shift, v.exponent - shift};
}

// Random stored values over every divisor of FormatEng.
void SweepQuotients(std::uint64_t seed, int count) {
  // 1, 1e3, 1e6, 1e9 and the Real6 nearest 1e-3, 1e-6, 1e-9 and 1e-12.
  const Binary divisors[] = {{1, 0},
                             {1000, 0},
                             {1000000, 0},
                             {1000000000, 0},
                             {0x83126e978d, -49},
                             {0x8637bd05af, -59},
                             {0x89705f4137, -69},
                             {0x8cbccc096f, -79}};
  std::mt19937_64 random(seed);
  std::uniform_int_distribution<int> exponent(-128, 126);  // every stored magnitude
  std::uniform_int_distribution<std::uint64_t> fraction(0, (std::uint64_t{1} << 39) - 1);
  for (int n = 0; n < count; ++n) {
    const Binary stored{(std::uint64_t{1} << 39) | fraction(random), exponent(random) - 39};
    ExpectReferenceDigits(Quotient(stored, divisors[n % 8]));
  }
}

TEST(EighteenDigitsTest, AgreesWithMpfrOnTheQuotientsFormatEngWrites) {
  SweepQuotients(7, 40'000);
}

#ifdef KOBERLIN_EXHAUSTIVE
TEST(EighteenDigitsTest, AgreesWithMpfrOnTenMillionQuotients) {
  SweepQuotients(5, 10'000'000);
}
#endif

// Random 64-bit significands over the extended range and beyond: the fast path within its
// table, the exact expansion outside it.
TEST(EighteenDigitsTest, AgreesWithMpfrOnAnySignificandAndExponent) {
  std::mt19937_64 random(11);
  std::uniform_int_distribution<int> near(-300, 300);
  std::uniform_int_distribution<int> far(-16500, 16400);
  std::uniform_int_distribution<int> bits(1, 64);
  for (int n = 0; n < 20000; ++n) {
    const std::uint64_t significand = random() >> (64 - bits(random));
    ExpectReferenceDigits({significand, n % 100 == 0 ? far(random) : near(random)});
  }
}

// Exact ties at the eighteenth digit go to the even neighbour, both where the power of ten
// is held exactly and where it is cut (which the exact expansion decides); one unit of the
// last place away they round to the nearer neighbour.
TEST(EighteenDigitsTest, TiesGoToEvenAndNearTiesToTheNearerDigits) {
  struct Case {
    Binary value;
    std::uint64_t digits;
    int exponent;
  } const cases[] = {
      {{1234567890123456785, 0}, 123456789012345678, 18},
      {{1234567890123456775, 0}, 123456789012345678, 18},
      {{12345678901234567850U, 0}, 123456789012345678, 19},
      {{246913578024691357, -1}, 123456789012345678, 17},  // ...678.5
      {{246913578024691355, -1}, 123456789012345678, 17},  // ...677.5
      {{49382715604938269, -2}, 123456789012345672, 16},   // ...672.25
      {{1, -26}, 149011611938476562, -8},                  // 1.490116119384765625e-8
      {{1, -27}, 745058059692382812, -9},                  // 7.450580596923828125e-9
      {{1999999999999999999, -1}, 100000000000000000, 18},
      {{100000000000000000, 0}, 100000000000000000, 17},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Describe(c.value));
    const SignificantDigits d = EighteenDigits(c.value.significand, c.value.exponent);
    EXPECT_EQ(d.digits, c.digits);
    EXPECT_EQ(d.exponent, c.exponent);
    ExpectReferenceDigits(c.value);
  }

  std::mt19937_64 random(13);
  std::uniform_int_distribution<std::uint64_t> eighteen(100000000000000000, 999999999999999999);
  for (int n = 0; n < 3000; ++n) {
    const std::uint64_t c = eighteen(random);
    const Binary ties[] = {{2 * c + 1, -1},  // c.5
                           {10 * c + 5, 0},
                           {5 * (c / 10 * 10 + 5), 1},  // 19 digits then 50
                           {c / 10 * 4 + 1, -2}};       // 17 digits then .25
    for (const Binary& tie : ties) {
      const Binary t = Normalised(tie);
      ExpectReferenceDigits(t);
      ExpectReferenceDigits({t.significand - 1, t.exponent});
      ExpectReferenceDigits({t.significand + 1, t.exponent});
    }
  }
}

TEST(EighteenDigitsTest, ZeroHasNoDigits) {
  const SignificantDigits zero = EighteenDigits(0, 0);
  EXPECT_EQ(zero.digits, 0U);
  EXPECT_EQ(zero.exponent, 0);
}

}  // namespace
}  // namespace koberlin
