#pragma once
// Frequencies typed on the command line, with an SI prefix as engineers write them.

#include <optional>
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

}  // namespace koberlin
