// The arithmetic's definition, checked on both backends: known correctly rounded results
// at the edges (ties, subnormals, overflow, invalid operations), and the backend's own
// operations against MPFR's on random operands from the whole exponent range (on the x87
// backend that compares the hardware with MPFR; on the MPFR backend it checks the packing).

#include "core/extended.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>

#include "core/mpfr_arithmetic.h"
#include "tests/support/long_double.h"
#include "tests/support/random_cases.h"

namespace koberlin {
namespace {

using test::L;
using test::X;
using Kind = ExtendedParts::Kind;

constexpr Extended kOne = 1;
const Extended kSmallest = Extended::FromSignificand(1, -16445);  // subnormal
const Extended kMinNormal = Extended::FromSignificand(1, -16382);
const Extended kLargest = Extended::FromSignificand(~std::uint64_t{0}, 16383 - 63);

Extended Ulps(Extended x, std::uint64_t units) {  // x + units × 2^(e − 63), x normal
  return x + Extended::FromSignificand(units, x.Unpack().exponent - 63);
}

TEST(Extended, RoundsToNearestWithTiesToEven) {
  const Extended half_unit = Extended::FromSignificand(1, -64);
  EXPECT_EQ(kOne + half_unit, kOne);                                       // tie: stays even
  EXPECT_EQ(Ulps(kOne, 1) + half_unit, Ulps(kOne, 2));                     // tie: up to even
  EXPECT_EQ(kOne + half_unit + Extended::FromSignificand(1, -100), kOne);  // two roundings
  EXPECT_EQ(kOne + (half_unit + Extended::FromSignificand(1, -100)), Ulps(kOne, 1));
  EXPECT_EQ(kOne / 3, Extended::FromSignificand(0xAAAAAAAAAAAAAAAB, -65));
  EXPECT_EQ(Sqrt(2), Extended::FromSignificand(0xB504F333F9DE6484, -63));
  EXPECT_EQ(-kOne / 3, -Extended::FromSignificand(0xAAAAAAAAAAAAAAAB, -65));
}

TEST(Extended, HasTheX87RangeWithSubnormals) {
  EXPECT_EQ(kMinNormal / 2, Extended::FromSignificand(1, -16383));
  EXPECT_EQ(kSmallest.Unpack().exponent, -16445);
  EXPECT_EQ(kSmallest / 2, Extended{});                         // a tie goes to the even 0
  EXPECT_EQ(kSmallest * 3 / 2, kSmallest * 2);                  // 1.5 units: to the even 2
  EXPECT_EQ((kSmallest * 3 / 4), kSmallest);                    // 0.75 units: up to 1
  EXPECT_EQ((kMinNormal - kSmallest) + kSmallest, kMinNormal);  // subnormal sums are exact
  EXPECT_EQ((kLargest * 2).Unpack().kind, Kind::kInfinity);
  EXPECT_EQ((-kLargest * 2).Unpack(), (ExtendedParts{Kind::kInfinity, true, 0, 0}));
  EXPECT_EQ((kOne / 0).Unpack().kind, Kind::kInfinity);
  EXPECT_EQ((Extended{} / 0).Unpack().kind, Kind::kNaN);
  EXPECT_EQ(Sqrt(-1).Unpack().kind, Kind::kNaN);
}

TEST(Extended, ComparesAsIeeeDoes) {
  const Extended nan = Extended{} / 0;
  EXPECT_FALSE(nan == nan);
  EXPECT_FALSE(nan < kOne || nan > kOne || nan <= kOne || nan >= kOne);
  EXPECT_TRUE(-Extended{} == Extended{});
  EXPECT_TRUE(-kLargest < -kOne && -kOne < -kSmallest && -kSmallest < Extended{});
  EXPECT_TRUE(Extended{} < kSmallest && kSmallest < kMinNormal && kMinNormal < kLargest);
  EXPECT_TRUE(kLargest < kLargest * 2);
  EXPECT_TRUE(Ulps(kOne, 1) > kOne && Abs(-kOne) == kOne);
}

TEST(Extended, ReadsDecimalsCorrectlyRounded) {
  EXPECT_EQ(DecimalValue("1", -3), kOne / 1000);
  // 0.01745329252: DegToRad is one unit above it.
  EXPECT_EQ(DecimalValue("1745329252", -11), Extended::FromSignificand(0x8EFA351296E887BC, -69));
  EXPECT_EQ(DecimalValue("36", -4952), kSmallest);   // 0.99 of the smallest subnormal
  EXPECT_EQ(DecimalValue("19", -4952), kSmallest);   // 0.52 of it
  EXPECT_EQ(DecimalValue("18", -4952), Extended{});  // 0.49 of it
  EXPECT_EQ(DecimalValue("118973149535723176502", 4912), kLargest);
  EXPECT_EQ(DecimalValue("119", 4930).Unpack().kind, Kind::kInfinity);
}

TEST(Extended, PacksAndUnpacksExactly) {
  for (const Extended x : {Extended{}, -Extended{}, kOne, -kOne, kSmallest, kSmallest * 5,
                           kMinNormal, kLargest, -kLargest, kLargest * 2, Extended{} / 0}) {
    const ExtendedParts parts = x.Unpack();
    EXPECT_EQ(Extended::Pack(parts).Unpack(), parts);
    if (parts.kind == Kind::kFinite) {
      EXPECT_NE(parts.significand >> 63, 0U);
      EXPECT_EQ(L(x), L(Extended::Pack(parts)));
    }
  }
  EXPECT_EQ((kSmallest * 5).Unpack(),
            (ExtendedParts{Kind::kFinite, false, std::uint64_t{5} << 61, -16443}));
  EXPECT_EQ(X(-0x1.8p-3L).Unpack(),
            (ExtendedParts{Kind::kFinite, true, std::uint64_t{3} << 62, -3}));
}

// Operands with random significands, mostly near the middle of the range, some at its
// ends, where overflow, underflow and subnormals come in.
class Operands {
 public:
  explicit Operands(std::uint64_t seed) : bits_(seed) {}
  Extended Next() {
    std::uint64_t significand = bits_() | (std::uint64_t{1} << 63);
    if (bits_() % 4 == 0) significand &= ~((std::uint64_t{1} << (bits_() % 64)) - 1);
    int exponent = static_cast<int>(bits_() % 200) - 100;
    if (bits_() % 8 == 0) exponent = static_cast<int>(bits_() % 32900) - 16450;
    ExtendedParts parts{Kind::kFinite, (bits_() & 1) != 0, significand, exponent};
    parts.exponent = std::clamp(exponent, -16445, 16383);
    if (parts.exponent < -16382) {  // a subnormal keeps only the bits above 2^-16445
      const int dropped = -16382 - parts.exponent;
      parts.significand &= ~((std::uint64_t{1} << dropped) - 1);
    }
    return Extended::Pack(parts);
  }

 private:
  std::mt19937_64 bits_;
};

TEST(Extended, OperationsAgreeWithMpfr) {
  using mpfr_arithmetic::Operation;
  Operands operands(64);
  for (int i = 0; i < test::RandomCases(200'000); ++i) {
    const Extended a = operands.Next(), b = operands.Next();
    SCOPED_TRACE(testing::Message() << std::hexfloat << L(a) << ", " << L(b));
    ASSERT_EQ((a + b).Unpack(), mpfr_arithmetic::Combine(Operation::kAdd, a.Unpack(), b.Unpack()));
    ASSERT_EQ((a - b).Unpack(),
              mpfr_arithmetic::Combine(Operation::kSubtract, a.Unpack(), b.Unpack()));
    ASSERT_EQ((a * b).Unpack(),
              mpfr_arithmetic::Combine(Operation::kMultiply, a.Unpack(), b.Unpack()));
    ASSERT_EQ((a / b).Unpack(),
              mpfr_arithmetic::Combine(Operation::kDivide, a.Unpack(), b.Unpack()));
    ASSERT_EQ(Sqrt(Abs(a)).Unpack(), mpfr_arithmetic::SquareRoot(Abs(a).Unpack()));
  }
}

}  // namespace
}  // namespace koberlin
