#include "core/extended.h"
#include "core/mpfr_arithmetic.h"

namespace koberlin::inline KOBERLIN_ARITHMETIC {
namespace {

Extended Apply(mpfr_arithmetic::Operation op, Extended a, Extended b) {
  return Extended::Pack(mpfr_arithmetic::Combine(op, a.Unpack(), b.Unpack()));
}

}  // namespace

ExtendedScope::ExtendedScope()
    : saved_emin_(mpfr_arithmetic::CurrentEmin()), saved_emax_(mpfr_arithmetic::CurrentEmax()) {
  mpfr_arithmetic::SetRange(mpfr_arithmetic::X87Emin(), mpfr_arithmetic::X87Emax());
}

ExtendedScope::~ExtendedScope() {
  mpfr_arithmetic::SetRange(saved_emin_, saved_emax_);
}

Extended operator+(Extended a, Extended b) {
  return Apply(mpfr_arithmetic::Operation::kAdd, a, b);
}

Extended operator-(Extended a, Extended b) {
  return Apply(mpfr_arithmetic::Operation::kSubtract, a, b);
}

Extended operator*(Extended a, Extended b) {
  return Apply(mpfr_arithmetic::Operation::kMultiply, a, b);
}

Extended operator/(Extended a, Extended b) {
  return Apply(mpfr_arithmetic::Operation::kDivide, a, b);
}

Extended Sqrt(Extended x) {
  return Extended::Pack(mpfr_arithmetic::SquareRoot(x.Unpack()));
}

Extended Approximate(Transcendental f, Extended x) {
  return Evaluate(f, x);
}

}  // namespace koberlin::inline KOBERLIN_ARITHMETIC
