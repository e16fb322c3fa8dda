#include "calc/power_texts.h"

#include "calc/quantity_text.h"
#include "core/mismatch.h"

namespace koberlin::inline KOBERLIN_ARITHMETIC {

void WritePowerTexts(TComplex refl_coeff, std::string& mismatch_loss,
                     std::string& reflected_power) {
  // The share and the loss are worked out here, not inside a formatter: they too need the
  // calculator's own precision and rounding, whatever control word the caller left.
  const ExtendedScope scope;
  const Real6 share = ReflectedShare(refl_coeff);
  mismatch_loss = QuantityText(Quantity::kMismatchLoss, MismatchLoss(share));
  reflected_power = QuantityText(Quantity::kReflectedPower, ReflectedPower(share));
}

}  // namespace koberlin::inline KOBERLIN_ARITHMETIC
