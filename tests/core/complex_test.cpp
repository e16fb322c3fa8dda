#include "core/complex.h"

#include <gtest/gtest.h>

#include <string>

#include "core/float_error.h"
#include "tests/support/digits.h"
#include "tests/support/errors.h"

namespace koberlin {
namespace {

using test::C6;
using test::R6;

constexpr const char* kOverflow = "Floating point overflow";
constexpr const char* kInvalid = "Invalid floating point operation";

// Every result in the tables is exact: the decimal shown (to 15 significant digits where
// the value needs them) stores as exactly the Real6 expected, so a result one bit off fails.
std::string Exact(const std::string& text) {
  return "=" + text;
}

template <typename Run>
void ExpectResult(Run run, const char* re, const char* im) {
  if (std::string(re) == kOverflow || std::string(re) == kInvalid) {
    EXPECT_TRUE(test::RaisesError(run, re));
    return;
  }
  EXPECT_DIGITS2(run(), Exact(re), Exact(im));
}

TEST(ComplexArithmetic, WorkedExamples) {
  struct Case {
    TComplex (*op)(TComplex, TComplex);
    const char* row;
    const char *a_re, *a_im, *b_re, *b_im, *re, *im;
  } const cases[] = {
      {CMul, "CMul", "1", "2", "3", "4", "-5", "10"},
      {CMul, "CMul", "0", "1", "0", "1", "-1", "0"},
      {CMul, "CMul", "2", "-3", "-4", "5", "7", "22"},
      {CMul, "CMul", "1e20", "0", "1e20", "0", kOverflow, ""},
      {CMul, "CMul", "1e-20", "0", "1e-20", "0", "0", "0"},
      {CDiv, "CDiv", "1", "2", "3", "4", "0.440000000000055", "0.0800000000000409"},
      {CDiv, "CDiv", "1", "0", "0", "1", "0", "-1"},
      {CDiv, "CDiv", "10", "0", "3", "0", "3.33333333333212", "0"},
      {CDiv, "CDiv", "2", "3", "1e-3", "-1e-3", "-500.000000000466", "2500"},
      {CDiv, "CDiv by zero", "1", "0", "0", "0", "1e12", "0"},
      {CDiv, "CDiv zero by zero", "0", "0", "0", "0", "1e12", "0"},
      {CDiv, "CDiv by stored 1e-6", "5", "7", "1e-6", "0", "1e12", "0"},
      {CDiv, "CDiv small modulus", "1", "0", "7e-7", "7e-7", "1e12", "0"},
      {CDiv, "CDiv just above guard", "1", "0", "1.000001e-6", "0", "999999.000000954", "0"},
      {CDiv, "CDiv", "1e38", "0", "1e-5", "0", kOverflow, ""},
      {CAdd, "CAdd", "1", "2", "3", "4", "4", "6"},
      {CAdd, "CAdd", "0.1", "0.2", "0.2", "0.1", "0.300000000000182", "0.300000000000182"},
      {CAdd, "CAdd half", "1", "0", "0x1p-40", "0", "0x1.0000000002p0", "0"},
      {CAdd, "CAdd quarter", "1", "0", "0x1p-41", "0", "1", "0"},
      {CAdd, "CAdd", "1e38", "0", "1e38", "0", kOverflow, ""},
      {CSub, "CSub", "1", "2", "3", "4", "-2", "-2"},
      {CSub, "CSub half", "-1", "0", "0x1p-40", "0", "-0x1.0000000002p0", "0"},
      {CSub, "CSub", "1e38", "0", "1e38", "0", "0", "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.row) + " (" + c.a_re + ", " + c.a_im + "), (" + c.b_re + ", " +
                 c.b_im + ")");
    ExpectResult([&] { return c.op(C6(c.a_re, c.a_im), C6(c.b_re, c.b_im)); }, c.re, c.im);
  }
}

TEST(ComplexArithmetic, CAbsWorkedExamples) {
  struct Case {
    const char *re, *im, *abs;
  } const cases[] = {
      {"3", "4", "5"},
      {"-5", "12", "13"},
      {"1", "1", "1.41421356237333"},
      {"0.1", "0.2", "0.223606797750108"},
      {"1.5e38", "1.5e38", kOverflow},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.re) + ", " + c.im);
    ExpectResult([&] { return TComplex{CAbs(C6(c.re, c.im)), Real6{}}; }, c.abs, "0");
  }
}

TEST(PolarConversion, WorkedExamples) {
  struct Case {
    TComplex (*op)(TComplex);
    const char* row;
    const char *in_re, *in_im, *re, *im;
  } const cases[] = {
      {RectToPolar, "RectToPolar", "0", "0", "0", "0"},
      {RectToPolar, "RectToPolar", "1", "0", "1", "0"},
      {RectToPolar, "RectToPolar", "-1", "0", "1", "180"},
      {RectToPolar, "RectToPolar", "0", "1", "1", "90"},
      {RectToPolar, "RectToPolar", "0", "-1", "1", "-90"},
      {RectToPolar, "RectToPolar", "3", "4", "5", "53.1301023539854"},
      {RectToPolar, "RectToPolar", "-3", "4", "5", "126.869897646015"},
      {RectToPolar, "RectToPolar", "-3", "-4", "5", "-126.869897646015"},
      {RectToPolar, "RectToPolar", "3", "-4", "5", "-53.1301023539854"},
      {RectToPolar, "RectToPolar", "1", "1", "1.41421356237333", "44.9999999998254"},
      {RectToPolar, "RectToPolar", "-1", "1", "1.41421356237333", "135.000000000233"},
      {RectToPolar, "RectToPolar", "0.35", "-0.87", "0.937763296359662", "-68.0851336725755"},
      {RectToPolar, "RectToPolar", "1", "1e-6", "1", "0"},
      {RectToPolar, "RectToPolar", "-1", "1e-6", "1", "180"},
      {RectToPolar, "RectToPolar", "-1", "1.000002e-6", "1", "179.999942704104"},
      {RectToPolar, "RectToPolar", "-5e-7", "0", "4.99999999999633e-7", "180"},
      {RectToPolar, "RectToPolar", "1e-7", "1e-7", "1.41421356237171e-7", "0"},
      {RectToPolar, "RectToPolar", "-1e-7", "-1e-7", "1.41421356237171e-7", "180"},
      {RectToPolar, "RectToPolar", "5e-7", "-1", "1", "-90"},
      {RectToPolar, "RectToPolar", "1e-6", "-3", "3", "-90"},
      {RectToPolar, "RectToPolar", "-1e12", "2e-6", "1e12", "180"},
      {RectToPolar, "RectToPolar", "-1e12", "-2e-6", "1e12", "-180"},
      {RectToPolar, "RectToPolar", "1e12", "2e-6", "1e12", "1.14591559025661e-16"},
      {RectToPolar, "RectToPolar", "2e-6", "1e12", "1e12", "89.9999999996508"},
      // the imaginary part is tested first; tiny parts of either sign give exact angles
      {RectToPolar, "RectToPolar", "0", "5e-7", "5e-7", "0"},
      {RectToPolar, "RectToPolar", "0", "-5e-7", "5e-7", "0"},
      {RectToPolar, "RectToPolar", "1e-7", "-1e-7", "1.41421356237171e-7", "0"},
      {RectToPolar, "RectToPolar", "1e-7", "-1", "1", "-90"},
      {RectToPolar, "RectToPolar", "1.5e38", "1.5e38", kOverflow, ""},
      {PolarToRect, "PolarToRect", "1", "0", "1", "0"},
      {PolarToRect, "PolarToRect", "1", "90", "-5.10338095907216e-12", "1"},
      {PolarToRect, "PolarToRect", "1", "-90", "-5.10338095907216e-12", "-1"},
      {PolarToRect, "PolarToRect", "1", "180", "-1", "-1.02067619181443e-11"},
      {PolarToRect, "PolarToRect", "1", "-180", "-1", "1.02067619181443e-11"},
      {PolarToRect, "PolarToRect", "1", "270", "1.53101426603893e-11", "-1"},
      {PolarToRect, "PolarToRect", "1", "360", "1", "2.04135238362886e-11"},
      {PolarToRect, "PolarToRect", "1", "45", "0.707106781184848", "0.707106781188486"},
      {PolarToRect, "PolarToRect", "2", "30", "1.73205080756634", "1.00000000000364"},
      {PolarToRect, "PolarToRect", "-2", "60", "-0.999999999994543", "-1.73205080757180"},
      {PolarToRect, "PolarToRect", "0.5", "-124", "-0.279596451738144", "-0.414518786275494"},
      {PolarToRect, "PolarToRect", "0", "123", "0", "0"},
      {PolarToRect, "PolarToRect", "5", "53.1301023539854", "3", "4"},
      {PolarToRect, "PolarToRect", "1", "53.13010235415598", "0.599999999997635",
       "0.800000000002001"},
      {PolarToRect, "PolarToRect 5e20 degrees", "1", "5e20", "", ""},
      {PolarToRect, "PolarToRect 6e20 degrees", "1", "6e20", kInvalid, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.row) + " (" + c.in_re + ", " + c.in_im + ")");
    const auto run = [&] { return c.op(C6(c.in_re, c.in_im)); };
    if (*c.re == '\0') {
      EXPECT_NO_THROW((void)run());  // converts, to whatever the reduction gives
    } else {
      ExpectResult(run, c.re, c.im);
    }
  }
}

TEST(PolarConversion, RoundTripCancelsTheDegreeConstant) {
  EXPECT_EQ(PolarToRect(RectToPolar(C6("3", "4"))), C6("3", "4"));
  EXPECT_DIGITS2(PolarToRect(RectToPolar(C6("0.35", "-0.87"))), "=0.349999999999909",
                 "=-0.869999999999891");
}

TEST(SignTests, ZeroIsNonNegative) {
  EXPECT_EQ(SignOf(Real6{}), 1);
  EXPECT_FALSE(IsNegative(Real6{}));
  EXPECT_EQ(SignOf(R6("-1e-38")), -1);
  EXPECT_TRUE(IsNegative(R6("-1e-38")));
  EXPECT_EQ(SignOf(R6("2")), 1);
}

TEST(ComplexArithmetic, ResultMayBeStoredIntoItsArgument) {
  TComplex z = C6("2", "3");
  z = CMul(z, z);
  EXPECT_EQ(z, C6("-5", "12"));
}

// The operations hand their result back rather than write it through a reference, so a
// failing one cannot leave its destination half written: the assignment never happens.
// What can go wrong is a part stored without its check. The real part is stored first, so
// an overflow of the imaginary part alone must still raise, not hand back a result with a
// stand-in for its second half.
TEST(ComplexArithmetic, FailureInEitherPartRaises) {
  struct Case {
    TComplex (*op)(TComplex, TComplex);
    const char* row;
    const char *a_re, *a_im, *b_re, *b_im;
  } const cases[] = {
      {CAdd, "CAdd real part", "1e38", "0", "1e38", "0"},
      {CAdd, "CAdd imaginary part", "0", "1e38", "0", "1e38"},
      {CSub, "CSub real part", "1e38", "0", "-1e38", "0"},
      {CSub, "CSub imaginary part", "0", "1e38", "0", "-1e38"},
      {CMul, "CMul imaginary part", "1e20", "0", "0", "1e20"},
      {CDiv, "CDiv imaginary part", "0", "1e38", "1e-5", "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.row) + " (" + c.a_re + ", " + c.a_im + "), (" + c.b_re + ", " +
                 c.b_im + ")");
    EXPECT_TRUE(
        test::RaisesError([&] { return c.op(C6(c.a_re, c.a_im), C6(c.b_re, c.b_im)); }, kOverflow));
  }
}

}  // namespace
}  // namespace koberlin
