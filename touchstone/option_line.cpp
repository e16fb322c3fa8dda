#include "touchstone/option_line.h"

#include <cstddef>
#include <string>
#include <utility>

#include "core/float_error.h"
#include "core/real6.h"
#include "touchstone/file_error.h"
#include "touchstone/tokens.h"

namespace koberlin::touchstone {
namespace {

constexpr std::pair<std::string_view, int> kUnits[] = {
    {"hz", 0}, {"khz", 3}, {"mhz", 6}, {"ghz", 9}};
constexpr std::pair<std::string_view, Format> kFormats[] = {
    {"ri", Format::RI}, {"ma", Format::MA}, {"db", Format::DB}};

// What a reference resistance needs, after "needs a resistance". The second, for one above
// 0, is the range of the stored real, from 2^-128 (below which a value stores as 0) to
// 2^127, rounded inwards.
constexpr std::string_view kAboveZero = "greater than 0";
constexpr std::string_view kStoredRange = "from 2.94e-39 to 1.7e38";

template <typename T, std::size_t N>
bool Lookup(const std::pair<std::string_view, T> (&table)[N], std::string_view field, T& value) {
  for (const auto& [name, v] : table) {
    if (EqualsIgnoringCase(field, name)) {
      value = v;
      return true;
    }
  }
  return false;
}

bool ReadParameter(std::string_view field, Parameter& parameter) {
  for (std::size_t i = 0; i < kParameterLetters.size(); ++i) {
    if (EqualsIgnoringCase(field, kParameterLetters.substr(i, 1))) {
      parameter = static_cast<Parameter>(i);
      return true;
    }
  }
  return false;
}

// The fields an option line may hold, as the message for an unknown one lists them.
std::string KnownFields() {
  std::string fields = "Hz, kHz, MHz, GHz, ";
  for (const char letter : kParameterLetters) fields.append(1, letter).append(", ");
  return fields + "RI, MA, DB or R n";
}

// Whether x, above 0, stays above 0 once stored, and does not overflow.
bool StoresAboveZero(const Number& x) {
  try {
    return !Real6::Store(x).IsZero();
  } catch (const FloatingPointError&) {
    return false;
  }
}

}  // namespace

std::string ReadOptionLine(std::string_view fields, Header& header) {
  bool unit = false;
  bool parameter = false;
  bool format = false;
  bool resistance = false;
  const auto repeated = [](std::string_view field, const char* what) {
    return "option line: " + Quoted(field) + " gives the " + what + " a second time";
  };
  for (std::string_view field = NextField(fields); !field.empty(); field = NextField(fields)) {
    if (Lookup(kUnits, field, header.unit_power)) {
      if (std::exchange(unit, true)) return repeated(field, "frequency unit");
    } else if (ReadParameter(field, header.parameter)) {
      if (std::exchange(parameter, true)) return repeated(field, "parameter");
    } else if (Lookup(kFormats, field, header.format)) {
      if (std::exchange(format, true)) return repeated(field, "format");
    } else if (EqualsIgnoringCase(field, "r")) {
      if (std::exchange(resistance, true)) return repeated(field, "reference resistance");
      const std::string_view value = NextField(fields);
      const Resistance read = ReadResistance(value);
      if (!read.value) {
        return "option line: R needs a resistance " + std::string(read.needed) + ", found " +
               Quoted(value);
      }
      header.resistance = *read.value;
      // Version 2.1 allows one resistance per port here; the [Reference] keyword says
      // the same thing.
      std::string_view after = fields;
      if (IsNumberToken(NextField(after))) {
        return "option line: one resistance per port after R is not supported (use "
               "[Reference])";
      }
    } else {
      return "option line: unknown field " + Quoted(field) + " (expected " + KnownFields() + ")";
    }
  }
  return "";
}

Resistance ReadResistance(std::string_view field) {
  if (!IsNumberToken(field)) return {std::nullopt, kAboveZero};
  const auto number = ReadNumber(field);
  // One the reader does not take (an exponent past 4998 either way, a magnitude past the
  // extended range) is below 0 by its sign, else out of the stored range.
  if (number ? !(Number(0) < *number) : field.front() == '-') return {std::nullopt, kAboveZero};
  if (!number || !StoresAboveZero(*number)) return {std::nullopt, kStoredRange};
  return {number, {}};
}

}  // namespace koberlin::touchstone
