#include "core/mismatch.h"

#include "core/reflection.h"

namespace koberlin::inline KOBERLIN_ARITHMETIC {

Real6 ReflectedShare(TComplex g) {
  const Extended m = CAbs(g).Load();
  return Real6::Store(m * m);
}

Real6 MismatchLoss(Real6 share) {
  // At and beyond a share of 1 the difference is 0 or negative, where Log10 gives -20.
  const Real6 absorbed = Real6::Store(1 - share.Load());
  return Real6::Store(Log10(absorbed).Load() * -10);
}

Real6 ReflectedPower(Real6 share) {
  return Real6::Store(share.Load() * 100);
}

}  // namespace koberlin::inline KOBERLIN_ARITHMETIC
