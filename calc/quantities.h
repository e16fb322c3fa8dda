#pragma once
// The quantities a run writes, a reflection's and a transmission's, each described once:
// its label as the window shows it, its field name for tools, its unit and how its text
// is written. The flow, the converter's table, blocks and tab-separated rows, the chart's
// tooltips and the measurement window all read this table, so that a quantity is named the
// same wherever it appears; the frequency plots name the quantities they draw by it too.

#include <array>
#include <cstddef>
#include <string_view>

#include "calc/text_slots.h"
#include "text/unit.h"

namespace koberlin {

enum class Quantity {
  kReflCoeff,
  kImpedance,
  kReturnLoss,
  kVswr,
  kMismatchLoss,    // an extra: not shown by the window
  kReflectedPower,  // an extra: not shown by the window
  // A network file's transmissions (S21, S12, ...).
  kGain,
  kPhase,
  kGroupDelay,
};

// How a quantity's stored value becomes its text.
enum class Written {
  kRectangular,  // real + j imaginary, the prefix on the imaginary part
  kPolar,        // magnitude with prefix and unit, then the angle in degrees
  kPlain,        // one number with prefix and unit
};

struct QuantityInfo {
  Quantity quantity;
  std::string_view label;  // as the window labels its box
  std::string_view field;  // the column name in tab-separated output
  Unit unit;
  Written written;
};

// In the order of the converter's columns: the four quantities, the extras, then a
// transmission's.
inline constexpr std::array<QuantityInfo, 9> kQuantities{{
    {Quantity::kReflCoeff, "Reflection Coefficient", "reflection_coefficient", Unit::kNone,
     Written::kRectangular},
    {Quantity::kImpedance, "Impedance", "impedance", Unit::kOhms, Written::kRectangular},
    {Quantity::kReturnLoss, "Return Loss", "return_loss", Unit::kDecibels, Written::kPolar},
    {Quantity::kVswr, "VSWR", "vswr", Unit::kNone, Written::kPolar},
    {Quantity::kMismatchLoss, "Mismatch Loss", "mismatch_loss", Unit::kDecibels, Written::kPlain},
    {Quantity::kReflectedPower, "Reflected Power", "reflected_power", Unit::kPerCent,
     Written::kPlain},
    {Quantity::kGain, "Gain", "gain", Unit::kDecibels, Written::kPlain},
    {Quantity::kPhase, "Phase", "phase", Unit::kDegrees, Written::kPlain},
    {Quantity::kGroupDelay, "Group Delay", "group_delay", Unit::kSeconds, Written::kPlain},
}};

// A reflection's quantities, the table's first rows: the texts a run's result holds.
inline constexpr std::size_t kQuantityCount = 6;
// A transmission's, the rows after them.
inline constexpr std::array<Quantity, 3> kTransmissionQuantities{Quantity::kGain, Quantity::kPhase,
                                                                 Quantity::kGroupDelay};
// The quantities the window shows; the others are extras.
inline constexpr std::size_t kShownCount = 4;

constexpr std::size_t IndexOf(Quantity quantity) {
  return static_cast<std::size_t>(quantity);
}

constexpr const QuantityInfo& InfoOf(Quantity quantity) {
  return kQuantities[IndexOf(quantity)];
}

// The window's order of its boxes, top to bottom, which its labelled blocks follow.
inline constexpr std::array<Quantity, kShownCount> kWindowOrder{
    Quantity::kReflCoeff, Quantity::kReturnLoss, Quantity::kVswr, Quantity::kImpedance};

// The quantity one of the four quantity boxes holds (the reference slot holds none).
constexpr Quantity QuantityOf(Slot slot) {
  switch (slot) {
    case Slot::kReflection:
      return Quantity::kReflCoeff;
    case Slot::kReturnLoss:
      return Quantity::kReturnLoss;
    case Slot::kVswr:
      return Quantity::kVswr;
    case Slot::kImpedance:
    case Slot::kReference:
      break;
  }
  return Quantity::kImpedance;
}

// The table is indexed by the enumeration.
static_assert([] {
  for (std::size_t i = 0; i < kQuantities.size(); ++i) {
    if (IndexOf(kQuantities[i].quantity) != i) return false;
  }
  return true;
}());

}  // namespace koberlin
