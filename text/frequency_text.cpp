#include "text/frequency_text.h"

#include <charconv>
#include <cmath>
#include <string>

namespace koberlin {
namespace {

// The exponent of an SI prefix letter, or 0 for none of them.
int PrefixExponent(char letter) {
  switch (letter) {
    case 'k':
      return 3;
    case 'M':
      return 6;
    case 'G':
      return 9;
    case 'T':
      return 12;
    default:
      return 0;
  }
}

bool IsNumberByte(char c) {
  return (c >= '0' && c <= '9') || c == '.' || c == 'e' || c == 'E' || c == '+' || c == '-';
}

}  // namespace

std::optional<double> ReadSiFrequency(std::string_view text) {
  if (text.size() >= 2 && text.substr(text.size() - 2) == "Hz") text.remove_suffix(2);
  int exponent = 0;
  if (!text.empty() && (exponent = PrefixExponent(text.back())) != 0) text.remove_suffix(1);
  // from_chars would also take "inf" and "nan"; a sign is refused here, where it stands
  // first.
  if (text.empty() || !((text.front() >= '0' && text.front() <= '9') || text.front() == '.')) {
    return std::nullopt;
  }
  for (const char c : text) {
    if (!IsNumberByte(c) || (exponent != 0 && (c == 'e' || c == 'E'))) return std::nullopt;
  }
  std::string number(text);
  if (exponent != 0) number.append("e").append(std::to_string(exponent));
  double hz = 0;
  const char* const end = number.data() + number.size();
  const auto [stop, ec] = std::from_chars(number.data(), end, hz);
  if (ec != std::errc() || stop != end || !std::isfinite(hz)) return std::nullopt;
  return hz;
}

}  // namespace koberlin
