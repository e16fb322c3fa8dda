#pragma once
// A slow, independent statement of the store rule, kept only to check Real6::Store
// against. It takes the extended value apart with frexp (never by its bytes), rounds the
// exact significand to 40 bits by comparing the distances to the two neighbours (a tie
// goes to the larger magnitude), and lays the six bytes out field by field.

#include <optional>

#include "core/real6.h"

namespace koberlin::test {

// The six bytes that storing x gives, or nullopt when the store overflows. x is not a NaN.
std::optional<Real6::Bytes> ReferenceStore(long double x);

// The value that six bytes stand for, worked out from the fields with ldexp.
long double ReferenceValue(const Real6::Bytes& bytes);

}  // namespace koberlin::test
