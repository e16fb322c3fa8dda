#include "calc/quantity_text.h"

#include "text/format_eng.h"

namespace koberlin::inline KOBERLIN_ARITHMETIC {

std::string QuantityText(Quantity quantity, TComplex value) {
  const QuantityInfo& info = InfoOf(quantity);
  return info.written == Written::kPolar ? FormatPolar(value, info.unit)
                                         : FormatRect(value, info.unit);
}

std::string QuantityText(Quantity quantity, Real6 value) {
  // The calculator writes every plain result to three places.
  constexpr int kPlaces = 3;
  return FormatEng(value, kPlaces, InfoOf(quantity).unit);
}

}  // namespace koberlin::inline KOBERLIN_ARITHMETIC
