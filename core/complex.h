#pragma once
// The numeric core: the complex record, the shared constants and the complex operations.
// Every operation loads its Real6 operands exactly, keeps all intermediates in extended
// precision and stores each result component once, at the end of its own formula. The
// reflection conversions (reflection.h) and the text and calculation layers build on these.

#include <cstdint>

#include "core/real6.h"

namespace koberlin::inline KOBERLIN_ARITHMETIC {

// Two Real6 fields read as (real, imaginary) or as (magnitude, angle in degrees); the
// variable's role says which, the record carries no tag.
struct TComplex {
  Real6 Re;
  Real6 Im;

  friend constexpr bool operator==(const TComplex&, const TComplex&) = default;
};

// (1, 0).
inline constexpr TComplex COne{Real6::FromBytes({0x81, 0, 0, 0, 0, 0}), Real6{}};
// 1e12, exact: stands in for an unbounded result.
inline constexpr Real6 BigValue = Real6::FromBytes({0xA8, 0x00, 0x10, 0xA5, 0xD4, 0x68});
// The extended value nearest 1e-6, threshold of every near-zero guard.
inline constexpr Extended NearZero = Extended::FromSignificand(0x8637BD05AF6C69B6, -83);
// The decimal 0.01745329252 (not pi/180): degrees are multiplied by it, radians divided.
// This significand is one unit above the decimal's nearest extended value.
inline constexpr Extended DegToRad = Extended::FromSignificand(0x8EFA351296E887BD, -69);

// +1 for X >= 0 (zero included), -1 for X < 0.
std::int8_t SignOf(Real6 x);
bool IsNegative(Real6 x);

// The modulus; throws on store overflow.
Real6 CAbs(TComplex z);
TComplex CMul(TComplex a, TComplex b);
// (BigValue, 0) when the stored modulus of b is below NearZero, whatever a is.
TComplex CDiv(TComplex a, TComplex b);
TComplex CAdd(TComplex a, TComplex b);
TComplex CSub(TComplex a, TComplex b);

// (magnitude, angle in degrees) with the angle in [-180, 180]; components below NearZero
// pick the exact angles 0, 180 or +-90.
TComplex RectToPolar(TComplex z);
// No guard or normalisation; throws InvalidOperation for |angle in radians| >= 2^63.
TComplex PolarToRect(TComplex p);

}  // namespace koberlin::inline KOBERLIN_ARITHMETIC
