#include "core/real6.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/complex.h"
#include "core/float_error.h"
#include "tests/support/errors.h"
#include "tests/support/long_double.h"

namespace koberlin {
namespace {

using Bytes = Real6::Bytes;
using test::L;
using test::X;

TEST(Real6, KnownEncodingsRoundTrip) {
  struct Case {
    long double value;
    Bytes bytes;
  } const cases[] = {
      {1.0L, {0x81, 0x00, 0x00, 0x00, 0x00, 0x00}},
      {-20.0L, {0x85, 0x00, 0x00, 0x00, 0x00, 0xA0}},
      {90.0L, {0x87, 0x00, 0x00, 0x00, 0x00, 0x34}},
      {180.0L, {0x88, 0x00, 0x00, 0x00, 0x00, 0x34}},
      {1e12L, {0xA8, 0x00, 0x10, 0xA5, 0xD4, 0x68}},
      // the stored 1e-6 and its upper neighbour, on either side of NearZero
      {0x1.0c6f7a0b5ep-20L, {0x6D, 0xAF, 0x05, 0xBD, 0x37, 0x06}},
      {0x1.0c6f7a0b60p-20L, {0x6D, 0xB0, 0x05, 0xBD, 0x37, 0x06}},
      {0x1p-128L, {0x01, 0, 0, 0, 0, 0}},                           // smallest
      {0x1.fffffffffep126L, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}},  // largest
      {-0x1.fffffffffep126L, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<double>(c.value));
    const Real6 stored = Real6::Store(X(c.value));
    EXPECT_EQ(stored.ToBytes(), c.bytes);
    EXPECT_EQ(L(Real6::FromBytes(c.bytes).Load()), c.value);
    EXPECT_EQ(Real6::FromBytes(c.bytes), stored);
  }
  EXPECT_EQ(L(BigValue.Load()), 1e12L);
  EXPECT_EQ(L(COne.Re.Load()), 1.0L);
}

TEST(Real6, ZeroExponentByteIsZeroWhateverTheRest) {
  const Real6 junk = Real6::FromBytes({0x00, 0x12, 0x34, 0x56, 0x78, 0x9A});
  EXPECT_EQ(L(junk.Load()), 0.0L);
  EXPECT_FALSE(std::signbit(L(junk.Load())));
  EXPECT_EQ(junk, Real6{});
}

TEST(Real6, StoreRoundsHalvesAwayFromZero) {
  struct Case {
    long double in;
    long double out;
  } const cases[] = {
      {1.0L + 0x1p-40L, 1.0L + 0x1p-39L},             // exact half: up
      {-1.0L - 0x1p-40L, -1.0L - 0x1p-39L},           // and away from zero when negative
      {1.0L + 0x1p-41L, 1.0L},                        // below half: down
      {1.0L + 0x1p-40L - 0x1p-63L, 1.0L},             // just below half: the 41st bit is 0
      {1.0L + 0x1p-39L + 0x1p-40L, 1.0L + 0x1p-38L},  // half on an odd last bit: still up
      {2.0L - 0x1p-41L, 2.0L},                        // the carry moves to the next exponent
      {0x1p-128L, 0x1p-128L},                         // the smallest magnitude is kept
      {0x1p-128L - 0x1p-191L, 0.0L},                  // anything below it is 0, no rounding up
      {-0x1p-129L, 0.0L},                             // and never a negative zero
      {-0.0L, 0.0L},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<double>(c.in));
    const Real6 r = Real6::Store(X(c.in));
    EXPECT_EQ(L(r.Load()), c.out);
    EXPECT_FALSE(std::signbit(L(r.Load())) && L(r.Load()) == 0.0L);
  }
}

TEST(Real6, StoreOverflowsAt2To127AfterRounding) {
  const long double just_rounds_up = 0x1.ffffffffffp126L;  // the largest plus half a unit
  for (long double x : {0x1p127L, -0x1p127L, just_rounds_up, 1e39L, 1e4000L,
                        std::numeric_limits<long double>::infinity()}) {
    SCOPED_TRACE(static_cast<double>(x));
    try {
      (void)Real6::Store(X(x));
      ADD_FAILURE() << "no overflow";
    } catch (const FloatingPointError& e) {
      EXPECT_EQ(e.kind(), FloatingPointError::Kind::Overflow);
      EXPECT_STREQ(e.what(), "Floating point overflow");
    }
  }
  EXPECT_NO_THROW((void)Real6::Store(X(0x1.ffffffffffp126L - 0x1p63L)));  // just below that
}

TEST(Real6, StoreOfNaNIsAnInvalidOperation) {
  EXPECT_TRUE(test::RaisesError(
      [] { return Real6::Store(X(std::numeric_limits<long double>::quiet_NaN())); },
      "Invalid floating point operation"));
}

TEST(Real6, ErrorMessagesAreTheFixedTexts) {
  using Kind = FloatingPointError::Kind;
  EXPECT_STREQ(FloatingPointError(Kind::Overflow).what(), "Floating point overflow");
  EXPECT_STREQ(FloatingPointError(Kind::InvalidOperation).what(),
               "Invalid floating point operation");
  EXPECT_STREQ(FloatingPointError(Kind::DivisionByZero).what(), "Floating point division by zero");
}

TEST(Constants, AreBuiltFromTheirSignificands) {
  // 1.0000000000000000000362503631645e-6 and the decimal 0.01745329252 to the last bit.
  EXPECT_EQ(L(NearZero), 0x8637BD05AF6C69B6p-83L);
  const Extended decimal = DecimalValue("1745329252", -11);  // 0.01745329252, rounded
  EXPECT_GT(DegToRad, decimal);                              // the decimal rounds one unit lower
  EXPECT_EQ(DegToRad - decimal, Extended::FromSignificand(1, -69));
  // NearZero lies strictly between the stored 1e-6 and the next Real6 above it.
  EXPECT_LT(Real6::Store(X(1e-6L)).Load(), NearZero);
  EXPECT_GT(Real6::FromBytes({0x6D, 0xB0, 0x05, 0xBD, 0x37, 0x06}).Load(), NearZero);
}

}  // namespace
}  // namespace koberlin
