#pragma once
// The option line, "# <unit> <parameter> <format> R <n>": its fields in any order, in any
// case, each at most once; a field left out keeps its default (GHz S MA R 50).

#include <optional>
#include <string>
#include <string_view>

#include "touchstone/header.h"

namespace koberlin::touchstone {

// Reads the text after "#" (comment already removed) into header. Returns "" when the
// line is good, otherwise the message for the file's error.
std::string ReadOptionLine(std::string_view fields, Header& header);

// A reference resistance, as the option line's R and [Reference] give it: a number above
// 0 that the calculator's stored real holds, every row being converted against it stored.
// Smaller ones would store as 0 and larger ones overflow on every row.
struct Resistance {
  std::optional<Number> value;  // empty for anything else,
  std::string_view needed;      // and then what was needed: "greater than 0" or a range
};
Resistance ReadResistance(std::string_view field);

}  // namespace koberlin::touchstone
