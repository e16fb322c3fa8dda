#include "touchstone/option_line.h"

#include <cstddef>
#include <string>
#include <utility>

#include "touchstone/file_error.h"
#include "touchstone/tokens.h"

namespace koberlin::touchstone {
namespace {

constexpr std::pair<std::string_view, int> kUnits[] = {
    {"hz", 0}, {"khz", 3}, {"mhz", 6}, {"ghz", 9}};
constexpr std::pair<std::string_view, Format> kFormats[] = {
    {"ri", Format::RI}, {"ma", Format::MA}, {"db", Format::DB}};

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
      const auto resistance_value = ReadResistance(value);
      if (!resistance_value) {
        return "option line: R needs a resistance greater than 0, found " + Quoted(value);
      }
      header.resistance = *resistance_value;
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

std::optional<Number> ReadResistance(std::string_view field) {
  const auto number = IsNumberToken(field) ? ReadNumber(field) : std::nullopt;
  if (!number || !(Number(0) < *number)) return std::nullopt;
  return number;
}

}  // namespace koberlin::touchstone
