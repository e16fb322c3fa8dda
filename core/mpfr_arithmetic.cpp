#include "core/mpfr_arithmetic.h"

#include <gmp.h>
#include <mpfr.h>

#include <string>

namespace koberlin::inline KOBERLIN_ARITHMETIC::mpfr_arithmetic {
namespace {

static_assert(GMP_NUMB_BITS == 64, "a 64-bit significand is held in one 64-bit limb");

constexpr mpfr_prec_t kPrecision = 64;
// MPFR writes a value as 0.1bbb... × 2^e, one place above the x87 view of 1.bbb... × 2^e.
// So the largest finite value (1 − 2^-64) × 2^16384 has e = 16384, and the smallest
// subnormal 2^-16445 has e = -16444.
constexpr mpfr_exp_t kEmin = kExtendedMinSubnormalExponent + 1;
constexpr mpfr_exp_t kEmax = kExtendedMaxExponent + 1;

// Puts MPFR's exponent range to that of the x87 for the lifetime of the object, so that
// overflow, underflow and subnormals come out as on the hardware; the caller's range comes
// back afterwards.
class X87ExponentRange {
 public:
  X87ExponentRange() : emin_(mpfr_get_emin()), emax_(mpfr_get_emax()) {
    if (emin_ != kEmin) mpfr_set_emin(kEmin);
    if (emax_ != kEmax) mpfr_set_emax(kEmax);
  }
  ~X87ExponentRange() {
    if (emin_ != kEmin) mpfr_set_emin(emin_);
    if (emax_ != kEmax) mpfr_set_emax(emax_);
  }
  X87ExponentRange(const X87ExponentRange&) = delete;
  X87ExponentRange& operator=(const X87ExponentRange&) = delete;

 private:
  mpfr_exp_t emin_;
  mpfr_exp_t emax_;
};

// A 64-bit MPFR number whose significand lives in the object itself, through MPFR's custom
// interface: no allocation for any operand or result.
class Number {
 public:
  Number() { Set(ExtendedParts{}); }
  explicit Number(const ExtendedParts& parts) { Set(parts); }
  Number(const Number&) = delete;
  Number& operator=(const Number&) = delete;

  mpfr_ptr get() { return number_; }
  mpfr_srcptr get() const { return number_; }

  // Rounds a result once more to the precision that the x87 subnormals have (MPFR has
  // kept 64 bits), given the ternary value of the operation that made it, and takes it
  // apart.
  ExtendedParts Finish(int ternary) {
    (mpfr_subnormalize)(number_, ternary, MPFR_RNDN);
    ExtendedParts parts;
    const int kind = (mpfr_custom_get_kind)(number_);
    parts.negative = kind < 0;
    switch (kind < 0 ? -kind : kind) {
      case MPFR_NAN_KIND:
        parts.kind = ExtendedParts::Kind::kNaN;
        parts.negative = false;
        break;
      case MPFR_INF_KIND:
        parts.kind = ExtendedParts::Kind::kInfinity;
        break;
      case MPFR_ZERO_KIND:
        parts.kind = ExtendedParts::Kind::kZero;
        break;
      default:
        parts.kind = ExtendedParts::Kind::kFinite;
        parts.significand = limb_;
        parts.exponent = static_cast<int>((mpfr_custom_get_exp)(number_)-1);
        break;
    }
    return parts;
  }

 private:
  void Set(const ExtendedParts& parts) {
    int kind = MPFR_ZERO_KIND;
    switch (parts.kind) {
      case ExtendedParts::Kind::kZero:
        break;
      case ExtendedParts::Kind::kInfinity:
        kind = MPFR_INF_KIND;
        break;
      case ExtendedParts::Kind::kNaN:
        kind = MPFR_NAN_KIND;
        break;
      case ExtendedParts::Kind::kFinite:
        kind = MPFR_REGULAR_KIND;
        break;
    }
    limb_ = parts.significand;
    (mpfr_custom_init_set)(number_, parts.negative ? -kind : kind, parts.exponent + 1, kPrecision,
                           &limb_);
  }

  mp_limb_t limb_ = 0;
  mpfr_t number_;
};

}  // namespace

long X87Emin() {
  return kEmin;
}

long X87Emax() {
  return kEmax;
}

long CurrentEmin() {
  return mpfr_get_emin();
}

long CurrentEmax() {
  return mpfr_get_emax();
}

void SetRange(long emin, long emax) {
  mpfr_set_emin(emin);
  mpfr_set_emax(emax);
}

ExtendedParts Combine(Operation op, const ExtendedParts& a, const ExtendedParts& b) {
  const X87ExponentRange range;
  const Number x(a), y(b);
  Number r;
  int ternary = 0;
  switch (op) {
    case Operation::kAdd:
      ternary = mpfr_add(r.get(), x.get(), y.get(), MPFR_RNDN);
      break;
    case Operation::kSubtract:
      ternary = mpfr_sub(r.get(), x.get(), y.get(), MPFR_RNDN);
      break;
    case Operation::kMultiply:
      ternary = mpfr_mul(r.get(), x.get(), y.get(), MPFR_RNDN);
      break;
    case Operation::kDivide:
      ternary = mpfr_div(r.get(), x.get(), y.get(), MPFR_RNDN);
      break;
  }
  return r.Finish(ternary);
}

ExtendedParts SquareRoot(const ExtendedParts& x) {
  const X87ExponentRange range;
  const Number a(x);
  Number r;
  return r.Finish(mpfr_sqrt(r.get(), a.get(), MPFR_RNDN));
}

ExtendedParts Evaluate(Transcendental f, const ExtendedParts& x) {
  const X87ExponentRange range;
  const Number a(x);
  Number r;
  int ternary = 0;
  switch (f) {
    case Transcendental::kLn:
      ternary = mpfr_log(r.get(), a.get(), MPFR_RNDN);
      break;
    case Transcendental::kExp:
      ternary = mpfr_exp(r.get(), a.get(), MPFR_RNDN);
      break;
    case Transcendental::kAtan:
      ternary = mpfr_atan(r.get(), a.get(), MPFR_RNDN);
      break;
    case Transcendental::kSin:
      ternary = mpfr_sin(r.get(), a.get(), MPFR_RNDN);
      break;
    case Transcendental::kCos:
      ternary = mpfr_cos(r.get(), a.get(), MPFR_RNDN);
      break;
  }
  return r.Finish(ternary);
}

ExtendedParts Decimal(std::string_view digits, long exponent) {
  // Digits and an exponent only, no decimal point, so the locale has nothing to say.
  std::string text(digits);
  text += 'e';
  text += std::to_string(exponent);
  const X87ExponentRange range;
  Number r;
  return r.Finish(mpfr_strtofr(r.get(), text.c_str(), nullptr, 10, MPFR_RNDN));
}

}  // namespace koberlin::inline KOBERLIN_ARITHMETIC::mpfr_arithmetic
