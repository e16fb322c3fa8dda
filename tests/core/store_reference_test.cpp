// Real6::Store against the independent reference of store_reference.h: on a table of the
// boundaries of the rule, then on random extended values from every exponent range.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <optional>
#include <random>
#include <sstream>
#include <string>

#include "core/float_error.h"
#include "core/real6.h"
#include "tests/core/store_reference.h"
#include "tests/support/errors.h"
#include "tests/support/long_double.h"

namespace koberlin {
namespace {

using test::ReferenceStore;
using test::ReferenceValue;
using Outcome = std::optional<Real6::Bytes>;  // nullopt: the store overflowed

Outcome StoreUnderTest(long double x) {
  try {
    return Real6::Store(test::X(x)).ToBytes();
  } catch (const FloatingPointError& e) {
    EXPECT_EQ(e.kind(), FloatingPointError::Kind::Overflow) << e.what();
    return std::nullopt;
  }
}

std::string Hex(long double x) {
  std::ostringstream out;
  out << std::hexfloat << x;
  return out.str();
}

std::string Describe(const Outcome& outcome) {
  if (!outcome) return "overflow";
  std::string text;
  for (std::uint8_t byte : *outcome) {
    char hex[4];
    std::snprintf(hex, sizeof hex, "%02X ", byte);
    text += hex;
  }
  return text + "(" + Hex(ReferenceValue(*outcome)) + ")";
}

constexpr std::optional<long double> kOverflow = std::nullopt;
constexpr long double kLargest = 0x1.fffffffffep126L;  // (2 - 2^-39) * 2^126

TEST(StoreReference, AgreesOnTheBoundariesOfTheRule) {
  struct Case {
    long double in;
    std::optional<long double> stored;
  } const cases[] = {
      {0.0L, 0.0L},
      {-0.0L, 0.0L},  // no negative zero
      {1.0L, 1.0L},
      {-20.0L, -20.0L},
      {1e12L, 1e12L},              // exact in 40 bits
      {0.1L, 0xCCCCCCCCCDp-43L},   // 0.1 rounds up at the 41st bit
      {1e-6L, 0x8637BD05AFp-59L},  // rounds down, just below NearZero
      {1e38L, 0x96769950B5p87L},
      // exact halves go away from zero, whatever the last kept bit
      {1.0L + 0x1p-40L, 1.0L + 0x1p-39L},
      {-1.0L - 0x1p-40L, -1.0L - 0x1p-39L},
      {1.0L + 0x1p-39L + 0x1p-40L, 1.0L + 0x1p-38L},  // odd last bit: up (ties-to-even would too)
      // even last bit: still up, where ties-to-even would go down
      {1.0L + 0x1p-38L + 0x1p-40L, 1.0L + 0x1p-38L + 0x1p-39L},
      {-1.5L - 0x1p-40L, -1.5L - 0x1p-39L},
      // just below and just above a half
      {1.0L + 0x1p-40L - 0x1p-63L, 1.0L},
      {1.0L + 0x1p-40L + 0x1p-63L, 1.0L + 0x1p-39L},
      {-1.0L - 0x1p-40L + 0x1p-63L, -1.0L},
      {1.0L + 0x1p-41L, 1.0L},
      {1.0L + 0x1p-39L - 0x1p-63L, 1.0L + 0x1p-39L},  // the whole dropped tail set: up
      // rounding that carries into the next exponent
      {2.0L - 0x1p-40L, 2.0L},  // 40 ones after the point: an exact half
      {2.0L - 0x1p-63L, 2.0L},  // all 64 bits set
      {-(2.0L - 0x1p-41L), -2.0L},
      {2.0L - 0x1p-39L, 2.0L - 0x1p-39L},             // the largest 40-bit significand, kept
      {2.0L - 0x1p-40L - 0x1p-63L, 2.0L - 0x1p-39L},  // just below the carry
      {0x1p-100L * (2.0L - 0x1p-40L), 0x1p-99L},
      // 2^-128, the smallest stored magnitude, and its neighbours
      {0x1p-128L, 0x1p-128L},
      {-0x1p-128L, -0x1p-128L},
      {0x1p-128L + 0x1p-167L, 0x1p-128L + 0x1p-167L},  // the next Real6 up
      {0x1p-128L + 0x1p-168L, 0x1p-128L + 0x1p-167L},  // half way to it: up
      {0x1p-128L - 0x1p-192L, 0.0L},   // largest extended below 2^-128: 0, never rounded up
      {-0x1p-128L + 0x1p-192L, 0.0L},  // and no negative zero
      {0x1p-129L, 0.0L},
      // 2^127 and its neighbours; the largest Real6
      {kLargest, kLargest},
      {-kLargest, -kLargest},
      {0x1p126L, 0x1p126L},
      {kLargest + 0x1p86L - 0x1p63L, kLargest},  // just below half a unit above the largest
      {kLargest + 0x1p86L, kOverflow},           // half a unit above: rounds to 2^127
      {-kLargest - 0x1p86L, kOverflow},
      {0x1p127L - 0x1p63L, kOverflow},  // the largest extended below 2^127 rounds up to it
      {0x1p127L, kOverflow},
      {-0x1p127L, kOverflow},
      {1.7e38L, 0xFFC99E3C67p87L},  // rounds up, still inside the range
      // extended denormals and the extremes of the extended range
      {std::numeric_limits<long double>::denorm_min(), 0.0L},
      {-std::numeric_limits<long double>::denorm_min(), 0.0L},
      {std::numeric_limits<long double>::min() - std::numeric_limits<long double>::denorm_min(),
       0.0L},  // the largest denormal
      {std::numeric_limits<long double>::min(), 0.0L},
      {std::numeric_limits<long double>::max(), kOverflow},
      {-std::numeric_limits<long double>::max(), kOverflow},
      {std::numeric_limits<long double>::infinity(), kOverflow},
      {-std::numeric_limits<long double>::infinity(), kOverflow},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Hex(c.in));
    const Outcome reference = ReferenceStore(c.in);
    // The row pins the reference, and the reference pins the store routine.
    if (c.stored) {
      ASSERT_TRUE(reference);
      EXPECT_EQ(ReferenceValue(*reference), *c.stored);
      if (*c.stored == 0.0L) {
        EXPECT_EQ(*reference, Real6::Bytes{});  // all six bytes, whatever the sign of the input
      }
      EXPECT_EQ(test::L(Real6::FromBytes(*reference).Load()), *c.stored);
    } else {
      EXPECT_FALSE(reference);
    }
    EXPECT_EQ(Describe(StoreUnderTest(c.in)), Describe(reference));
  }
}

// Extended values from every exponent range the rule cares about, both signs, and
// significands gathered around the rounding decision.
class ExtendedValues {
 public:
  explicit ExtendedValues(std::uint64_t seed) : bits_(seed) {}

  long double Next() {
    constexpr std::uint64_t kTail = (std::uint64_t{1} << 24) - 1;  // the 24 dropped bits
    constexpr std::uint64_t kHalf = std::uint64_t{1} << 23;
    std::uint64_t significand = bits_() | (std::uint64_t{1} << 63);
    switch (bits_() % 8) {
      case 0:
        significand = (significand & ~kTail) | kHalf;
        break;  // an exact half
      case 1:
        significand = (significand & ~kTail) | (kHalf - 1);
        break;  // just below one
      case 2:
        significand = (significand & ~kTail) | (kHalf + 1);
        break;  // just above one
      case 3:
        significand |= ~kTail;
        break;  // every kept bit set: carries when rounded up
      case 4:
        significand &= ~kTail;
        break;  // already a Real6 significand
      default:
        break;  // a random tail
    }
    int exponent = 0;  // of the leading bit
    switch (bits_() % 8) {
      case 0:
        exponent = Uniform(-16382 - 64, 16383);
        break;  // anywhere, denormals included
      case 1:
        exponent = Uniform(-140, -120);
        break;  // around 2^-128
      case 2:
        exponent = Uniform(120, 130);
        break;  // around 2^127
      default:
        exponent = Uniform(-135, 135);
        break;  // the Real6 range and a margin
    }
    const long double x = std::ldexp(static_cast<long double>(significand), exponent - 63);
    return (bits_() & 1) != 0 ? -x : x;
  }

 private:
  int Uniform(int low, int high) {
    return low + static_cast<int>(bits_() % static_cast<std::uint64_t>(high - low + 1));
  }
  std::mt19937_64 bits_;
};

// Compares `count` random values and checks that each kind of outcome came up often.
void Sweep(std::uint64_t seed, long count) {
  long underflows = 0, overflows = 0, exact = 0, halves = 0, carries = 0, negatives = 0;
  ExtendedValues values(seed);
  for (long i = 0; i < count; ++i) {
    const long double x = values.Next();
    const Outcome reference = ReferenceStore(x);
    const Outcome stored = StoreUnderTest(x);
    if (stored != reference) {
      FAIL() << "value " << i << " of seed " << seed << ": " << Hex(x) << " stores as "
             << Describe(stored) << ", the reference gives " << Describe(reference);
    }
    if (!reference) {
      ++overflows;
      continue;
    }
    const long double value = ReferenceValue(*reference);
    if (test::L(Real6::FromBytes(*reference).Load()) != value)
      FAIL() << "Load of " << Describe(reference);
    if (value == 0.0L) {
      ++underflows;
      continue;
    }
    if (value < 0.0L) ++negatives;
    if (value == x) ++exact;
    if (std::fabs(value - x) == std::ldexp(1.0L, std::ilogb(x) - 40)) ++halves;
    if (std::ilogb(value) != std::ilogb(x)) ++carries;
  }
  const long enough = count / 100;
  EXPECT_GT(underflows, enough);
  EXPECT_GT(overflows, enough);
  EXPECT_GT(exact, enough);
  EXPECT_GT(halves, enough);
  EXPECT_GT(carries, enough);
  EXPECT_GT(negatives, enough);
}

TEST(StoreReference, AgreesOnOneHundredThousandRandomValues) {
  Sweep(20261212, 100'000);
}

// A double goes the same way as the extended value it equals: against the reference on
// random doubles of every exponent the store meets and a few beyond, their low bits set
// about the rounding bit; and back exactly from any stored value's double.
TEST(StoreReference, FromDoubleAgreesOnRandomDoubles) {
  std::mt19937_64 random(1729);
  std::uniform_int_distribution<int> exponent(-140, 140);
  std::uniform_int_distribution<int> low_bits(0, 3);
  for (int i = 0; i < 100'000; ++i) {
    std::uint64_t fraction = random() & ((std::uint64_t{1} << 52) - 1);
    // A tie, one below and one above it at the rounding bit, or random bits.
    const std::uint64_t tie = std::uint64_t{1} << (52 - Real6::kFractionBits - 1);
    switch (low_bits(random)) {
      case 0:
        fraction = (fraction & ~(2 * tie - 1)) | tie;
        break;
      case 1:
        fraction = (fraction & ~(2 * tie - 1)) | (tie - 1);
        break;
      case 2:
        fraction = (fraction & ~(2 * tie - 1)) | (tie + 1);
        break;
      default:
        break;
    }
    const double x = std::ldexp(
        (random() % 2 ? -1.0 : 1.0) * (1.0 + std::ldexp(static_cast<double>(fraction), -52)),
        exponent(random));
    Outcome from_double;
    try {
      from_double = Real6::FromDouble(x).ToBytes();
    } catch (const FloatingPointError& e) {
      EXPECT_EQ(e.kind(), FloatingPointError::Kind::Overflow) << e.what();
    }
    ASSERT_EQ(from_double, ReferenceStore(x)) << Hex(x);
    if (from_double) {
      const Real6 stored = Real6::FromBytes(*from_double);
      ASSERT_EQ(Real6::FromDouble(stored.ToDouble()), stored) << Hex(x);
    }
  }
  for (const double zero : {0.0, -0.0, 0x1p-1074, -0x1p-129})
    EXPECT_EQ(Real6::FromDouble(zero), Real6{});
  EXPECT_TRUE(
      test::RaisesError([] { return Real6::FromDouble(std::numeric_limits<double>::quiet_NaN()); },
                        "Invalid floating point operation"));
  EXPECT_TRUE(
      test::RaisesError([] { return Real6::FromDouble(-std::numeric_limits<double>::infinity()); },
                        "Floating point overflow"));
}

#ifdef KOBERLIN_EXHAUSTIVE
TEST(StoreReference, AgreesOnTenMillionRandomValues) {
  Sweep(5, 10'000'000);
}
#endif

}  // namespace
}  // namespace koberlin
