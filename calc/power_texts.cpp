#include "calc/power_texts.h"

#include "calc/quantity_text.h"
#include "core/mismatch.h"

namespace koberlin::inline KOBERLIN_ARITHMETIC {

PowerValues WritePowerTexts(TComplex refl_coeff, std::string& mismatch_loss,
                            std::string& reflected_power) {
  // The share and the loss are worked out here, not inside a formatter: they too need the
  // calculator's own precision and rounding, whatever control word the caller left.
  const ExtendedScope scope;
  const Real6 share = ReflectedShare(refl_coeff);
  PowerValues values;
  values.mismatch_loss = MismatchLoss(share);
  mismatch_loss = QuantityText(Quantity::kMismatchLoss, values.mismatch_loss);
  values.reflected_power = ReflectedPower(share);
  reflected_power = QuantityText(Quantity::kReflectedPower, values.reflected_power);
  return values;
}

}  // namespace koberlin::inline KOBERLIN_ARITHMETIC
