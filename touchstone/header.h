#pragma once
// What a Touchstone file says about its data before the data begins: the option line
// ("# <unit> <parameter> <format> R <n>") and, in version 2 files, the keywords.

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "text/number_reader.h"

namespace koberlin::touchstone {

// A number of the file read to the calculator's working precision, not yet stored.
using Number = decltype(ReadNumber(std::string_view{}))::value_type;

// Beyond any instrument, and small enough that a row's count of numbers cannot overflow.
inline constexpr std::size_t kMaxPorts = 10000;

enum class Parameter { S, Y, Z, H, G };
// The letter of each Parameter, in its order: the option line's field, and the first
// letter of a matrix entry's name ("S11", "Z11").
inline constexpr std::string_view kParameterLetters = "SYZHG";

constexpr char LetterOf(Parameter parameter) {
  return kParameterLetters[static_cast<std::size_t>(parameter)];
}

enum class Format { RI, MA, DB };  // (re, im), (magnitude, degrees), (20 log10 |x|, degrees)
enum class MatrixFormat { Full, Lower, Upper };

struct Header {
  int version = 1;        // 1, or 2 for a file that starts with [Version] 2.0 or 2.1
  std::size_t ports = 0;  // 0 while unknown
  int unit_power = 9;     // frequencies are in 10^unit_power Hz (GHz by default)
  Parameter parameter = Parameter::S;
  Format format = Format::MA;
  Number resistance{50};           // the option line's R
  std::vector<Number> references;  // one per port once the data begins
  MatrixFormat matrix = MatrixFormat::Full;
  // A two-port row's middle entries are S21 then S12: always in version 1, and in version
  // 2 when [Two-Port Data Order], which a two-port file must give, says 21_12.
  bool two_port_21_12 = true;
};

}  // namespace koberlin::touchstone
