#include <cmath>

#include "core/extended.h"
#include "core/mpfr_arithmetic.h"

namespace koberlin::inline KOBERLIN_ARITHMETIC {
namespace {

// Control word bits: the six exception masks (0-5), precision control (8-9, 11 = 64-bit
// significand) and rounding control (10-11, 00 = to nearest).
constexpr std::uint16_t kDefinedBits = 0x0F3F;
constexpr std::uint16_t kDefinedValue = 0x033F;

std::uint16_t ControlWord() {
  std::uint16_t word = 0;
  __asm__ volatile("fnstcw %0" : "=m"(word) : : "memory");
  return word;
}

void SetControlWord(std::uint16_t word) {
  __asm__ volatile("fldcw %0" : : "m"(word) : "memory");
}

}  // namespace

ExtendedScope::ExtendedScope() : saved_(ControlWord()) {
  if ((saved_ & kDefinedBits) != kDefinedValue) {
    changed_ = true;
    SetControlWord(static_cast<std::uint16_t>((saved_ & ~kDefinedBits) | kDefinedValue));
  }
}

ExtendedScope::~ExtendedScope() {
  if (changed_) {
    // Exceptions flagged while they were masked would trap at the caller's next
    // instruction once its own word unmasks them.
    __asm__ volatile("fnclex" : : : "memory");
    SetControlWord(saved_);
  }
}

Extended Abs(Extended x) {
  return Extended::Raw(std::fabs(x.Native()));
}

Extended Sqrt(Extended x) {
  return Extended::Raw(sqrtl(x.Native()));
}

Extended Evaluate(Transcendental f, Extended x) {
  return Extended::Pack(mpfr_arithmetic::Evaluate(f, x.Unpack()));
}

Extended Approximate(Transcendental f, Extended x) {
  const long double v = x.Native();
  switch (f) {
    case Transcendental::kLn:
      return Extended::Raw(logl(v));
    case Transcendental::kExp:
      return Extended::Raw(expl(v));
    case Transcendental::kAtan:
      return Extended::Raw(atanl(v));
    case Transcendental::kSin:
      return Extended::Raw(sinl(v));
    case Transcendental::kCos:
      break;
  }
  return Extended::Raw(cosl(v));
}

Extended DecimalValue(std::string_view digits, long exponent) {
  return Extended::Pack(mpfr_arithmetic::Decimal(digits, exponent));
}

}  // namespace koberlin::inline KOBERLIN_ARITHMETIC
