#pragma once
// Frequencies as engineers write them, with an SI prefix: read from the command line, and
// written for the drawings, the summaries and the window's axis. Every frequency text
// with a prefix is written here.

#include <optional>
#include <string>
#include <string_view>

namespace koberlin {

// "2.45G", "2450M", "915k", "2.45e9", "50", each optionally followed by "Hz" ("2.4GHz"),
// as a frequency in hertz: a finite number of zero or more, read with "." whatever the
// locale, then at most one of the prefixes k, M, G and T. The number with a prefix is
// read as one decimal (2.45G is the double nearest 2.45e9, not 2.45 × 1e9 rounded
// twice), so a prefixed number may not have an exponent of its own ("1e3k"). Nothing
// else is accepted: no blanks, no sign, no other letters; nullopt for any other text.
// Does not throw.
std::optional<double> ReadSiFrequency(std::string_view text);

// A unit of frequency: its size in hertz and its name ("GHz").
struct HertzUnit {
  double hz;
  const char* name;
};

enum class LargestUnit { kGigahertz, kTerahertz };

// The largest unit, from Hz up to `largest`, that leaves |hz| at least 1; Hz for anything
// smaller and for NaN.
HertzUnit UnitOfHertz(double hz, LargestUnit largest);

// How a frequency is written under its unit: at most `significant` digits, and with
// `fixed` never with an exponent (trailing zeros dropped either way).
struct HertzStyle {
  LargestUnit largest;
  int significant;
  bool fixed;
};

// The charts' and the plot's: "2.4 GHz", "915 MHz", "1e-05 Hz".
inline constexpr HertzStyle kDrawingHertz{LargestUnit::kGigahertz, 10, false};
// The band summaries': "2.43725 GHz", "1.5 THz", "0.00001 Hz".
inline constexpr HertzStyle kSummaryHertz{LargestUnit::kTerahertz, 6, true};

// Appends `hz` in the unit UnitOfHertz picks, a blank and the unit's name, with "."
// whatever the locale. A number too long for the writer's buffer (only beyond 60 digits
// in fixed point) is written "?". Never throws (beyond allocation).
void AppendHertz(double hz, HertzStyle style, std::string& out);
std::string HertzText(double hz, HertzStyle style);

}  // namespace koberlin
