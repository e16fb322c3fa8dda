#include "core/real6.h"

namespace koberlin::inline KOBERLIN_ARITHMETIC {

void Real6::FailToStore(FloatingPointError::Kind kind) {
  throw FloatingPointError(kind);
}

}  // namespace koberlin::inline KOBERLIN_ARITHMETIC
