#include "text/frequency_text.h"

#include <algorithm>
#include <array>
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

// Largest first.
constexpr std::array<HertzUnit, 5> kUnits{
    {{1e12, "THz"}, {1e9, "GHz"}, {1e6, "MHz"}, {1e3, "kHz"}, {1, "Hz"}}};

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

HertzUnit UnitOfHertz(double hz, LargestUnit largest) {
  const std::size_t first = largest == LargestUnit::kTerahertz ? 0 : 1;
  for (std::size_t u = first; u < kUnits.size(); ++u) {
    if (std::fabs(hz) >= kUnits[u].hz) return kUnits[u];
  }
  return kUnits.back();
}

void AppendHertz(double hz, HertzStyle style, std::string& out) {
  const HertzUnit unit = UnitOfHertz(hz, style.largest);
  const double scaled = hz / unit.hz;
  std::array<char, 64> digits{};
  char* const first = digits.data();
  char* const last = first + digits.size();
  std::to_chars_result written{};
  if (style.fixed) {
    const int whole_digits =
        scaled == 0 ? 1 : static_cast<int>(std::floor(std::log10(std::fabs(scaled)))) + 1;
    written = std::to_chars(first, last, scaled, std::chars_format::fixed,
                            std::max(0, style.significant - whole_digits));
  } else {
    written = std::to_chars(first, last, scaled, std::chars_format::general, style.significant);
  }
  if (written.ec != std::errc()) {
    out += '?';
  } else {
    std::string_view number(first, static_cast<std::size_t>(written.ptr - first));
    // The general form drops its zeros itself; fixed point keeps them.
    if (style.fixed && number.find('.') != std::string_view::npos) {
      number.remove_suffix(number.size() - 1 - number.find_last_not_of('0'));
      if (number.back() == '.') number.remove_suffix(1);
    }
    out += number;
  }
  out.append(1, ' ').append(unit.name);
}

std::string HertzText(double hz, HertzStyle style) {
  std::string text;
  AppendHertz(hz, style, text);
  return text;
}

}  // namespace koberlin
