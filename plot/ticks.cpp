#include "plot/ticks.h"

#include <array>
#include <charconv>
#include <cmath>

namespace koberlin::plot {
namespace {

// A tick this close to an end of the axis is on it: ends are often round values.
constexpr double kTickSlack = 1e-6;

}  // namespace

double RoundStep(double span, int pieces) {
  const double rough = span / pieces;
  const double decade = std::pow(10.0, std::floor(std::log10(rough)));
  for (const double mantissa : {1.0, 2.0, 5.0}) {
    if (mantissa * decade >= rough * (1 - kTickSlack)) return mantissa * decade;
  }
  return 10 * decade;
}

std::vector<Tick> LinearTicks(double low, double high, int pieces) {
  std::vector<Tick> ticks;
  if (!(high > low)) return ticks;
  const double step = RoundStep(high - low, pieces);
  const double first = std::ceil(low / step - kTickSlack);
  const double last = std::floor(high / step + kTickSlack);
  // + 0.0 turns the -0 of a first tick just above zero ("-0 Hz") into 0.
  for (double k = first; k <= last; ++k) ticks.push_back({k * step + 0.0, true});
  return ticks;
}

std::vector<Tick> LogTicks(double low, double high) {
  std::vector<Tick> ticks;
  if (!(low > 0) || !(high > low)) return ticks;
  const double decades = std::log10(high / low);
  const int first = static_cast<int>(std::floor(std::log10(low)));
  const int last = static_cast<int>(std::ceil(std::log10(high)));
  std::size_t labelled = 0;
  for (int n = first; n <= last && decades <= 6; ++n) {
    const double decade = std::pow(10.0, n);
    for (int m = 1; m <= 9; ++m) {
      const double value = m * decade;
      if (value < low * (1 - kTickSlack) || value > high * (1 + kTickSlack)) continue;
      const bool label = m == 1 || (decades <= 3 && (m == 2 || m == 5));
      labelled += label ? 1 : 0;
      ticks.push_back({value, label});
    }
  }
  if (decades > 6) {
    for (int n = first; n <= last; ++n) {
      const double value = std::pow(10.0, n);
      if (value >= low * (1 - kTickSlack) && value <= high * (1 + kTickSlack)) {
        ticks.push_back({value, true});
        ++labelled;
      }
    }
  }
  if (labelled < 2) return LinearTicks(low, high, 5);
  return ticks;
}

std::string TickText(double value) {
  std::array<char, 64> buffer{};
  const auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                       std::chars_format::general, 6);
  std::string text(buffer.data(), ec == std::errc{} ? end : buffer.data());
  if (text == "-0") text = "0";
  return text;
}

}  // namespace koberlin::plot
