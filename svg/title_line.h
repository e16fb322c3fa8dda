#pragma once
// One line of a drawn point's tooltip, as the Smith chart and the frequency plot take it.

#include <string_view>

namespace koberlin::svg {

// "Impedance: 59.589 + j41.096 ohms".
struct TitleLine {
  std::string_view name;
  std::string_view text;
};

}  // namespace koberlin::svg
