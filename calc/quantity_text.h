#pragma once
// A quantity's stored value as its text, in the unit and form its row of the table
// (calc/quantities.h) gives: the one place the flow and the extras turn values into texts.

#include <string>

#include "calc/quantities.h"
#include "core/complex.h"

namespace koberlin::inline KOBERLIN_ARITHMETIC {

// A rectangular or polar quantity's value; throws nothing.
std::string QuantityText(Quantity quantity, TComplex value);
// A plain quantity's value, to three places; throws nothing.
std::string QuantityText(Quantity quantity, Real6 value);

}  // namespace koberlin::inline KOBERLIN_ARITHMETIC
