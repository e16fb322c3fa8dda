#pragma once
// The units results are written in. Each one's text is written here and nowhere else: the
// formatter writes it, and the reading note knows a result read back by it.

#include <array>
#include <string_view>

namespace koberlin {

enum class Unit {
  kNone,
  kOhms,
  kDecibels,
  kPerCent,
  kDegrees,
  kSeconds,
  kHenries,
  kFarads,
  kMetres,
  kHertz
};

// Every unit of a result that an entry may carry back, in no particular order. Seconds, a
// network file's group delay, and the henries, farads, metres and hertz of a matching
// network's parts, lines and frequency are never typed back.
inline constexpr std::array kWrittenUnits{Unit::kOhms, Unit::kDecibels, Unit::kPerCent,
                                          Unit::kDegrees};

constexpr std::string_view UnitText(Unit unit) {
  switch (unit) {
    case Unit::kOhms:
      return "ohms";
    case Unit::kDecibels:
      return "dB";
    case Unit::kPerCent:
      return "%";
    case Unit::kDegrees:
      return "degs";
    case Unit::kSeconds:
      return "s";
    case Unit::kHenries:
      return "H";
    case Unit::kFarads:
      return "F";
    case Unit::kMetres:
      return "m";
    case Unit::kHertz:
      return "Hz";
    case Unit::kNone:
      break;
  }
  return {};
}

// A ratio in dB or per cent, or a plain number, is never scaled by an SI prefix.
constexpr bool TakesPrefix(Unit unit) {
  return unit == Unit::kOhms || unit == Unit::kDegrees || unit == Unit::kSeconds ||
         unit == Unit::kHenries || unit == Unit::kFarads || unit == Unit::kMetres ||
         unit == Unit::kHertz;
}

}  // namespace koberlin
