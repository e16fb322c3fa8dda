#include "smith/chart_geometry.h"

#include <charconv>
#include <cmath>

namespace koberlin::smith {
namespace {

constexpr std::string_view kMinus = "\xE2\x88\x92";  // U+2212, the typographic minus
constexpr std::string_view kInfinity = "\xE2\x88\x9E";

// +1 for the impedance grid, -1 for the admittance grid: its half turn about the centre.
double Turn(GridFamily family) {
  return family == GridFamily::kImpedance ? 1 : -1;
}

// Labels of the imaginary parts sit `gap` units outside the rim (inside for a negative
// gap), in line with the arc's end; half a cap height lower so that the text's middle,
// not its baseline, is on that line.
ChartLabel ImaginaryPartLabel(GridFamily family, double value, std::string text, double gap) {
  const GammaPoint rim = ImaginaryPartArc(family, value).from;
  const double dx = rim.re;
  const double dy = -rim.im;
  constexpr double kHalfCapHeight = 4.5;
  const double outward = gap > 0 ? dx : -dx;
  const TextAnchor anchor = outward > 0.2    ? TextAnchor::kStart
                            : outward < -0.2 ? TextAnchor::kEnd
                                             : TextAnchor::kMiddle;
  return {rim, gap * dx, gap * dy + kHalfCapHeight + 4 * dy, anchor, std::move(text)};
}

void AppendImaginaryPartLabels(GridFamily family, double gap, std::vector<ChartLabel>& out) {
  for (const GridValue& v : kGridValues) {
    out.push_back(ImaginaryPartLabel(family, v.value, std::string("+j").append(v.text), gap));
    out.push_back(
        ImaginaryPartLabel(family, -v.value, std::string(kMinus).append("j").append(v.text), gap));
  }
}

}  // namespace

GridCircle RealPartCircle(GridFamily family, double value) {
  return {{Turn(family) * value / (1 + value), 0}, 1 / (1 + value)};
}

double RealPartCrossing(GridFamily family, double value) {
  return Turn(family) * (value - 1) / (value + 1);
}

GridArc ImaginaryPartArc(GridFamily family, double value) {
  const double d = value * value + 1;
  const double turn = Turn(family);
  // A half turn keeps the sense of rotation: the arc turns as the impedance arc does.
  return {{turn * (value * value - 1) / d, turn * 2 * value / d},
          {turn, 0},
          1 / (value < 0 ? -value : value),
          value < 0};
}

double VswrCircleRadius(double vswr) {
  return (vswr - 1) / (vswr + 1);
}

std::string VswrText(double vswr) {
  std::array<char, 32> digits{};
  const auto [end, ec] = std::to_chars(digits.data(), digits.data() + digits.size(), vswr);
  return "VSWR " + std::string(digits.data(), ec == std::errc() ? end : digits.data());
}

OnDisc PlaceOnDisc(double re, double im) {
  // Well inside the rim, the exact magnitude is not needed: a window places millions.
  if (re * re + im * im < 0.99) return {{re, im}, false};
  const double magnitude = std::hypot(re, im);
  if (magnitude > 1) return {{re / magnitude, im / magnitude}, magnitude > 1 + kRimTolerance};
  return {{re, im}, false};
}

std::vector<ChartLabel> ImpedanceLabels() {
  std::vector<ChartLabel> labels;
  labels.push_back({{-1, 0}, -6, 4.5, TextAnchor::kEnd, "0"});
  for (const GridValue& r : kGridValues) {
    labels.push_back({{RealPartCrossing(GridFamily::kImpedance, r.value), 0},
                      3,
                      -4,
                      TextAnchor::kStart,
                      std::string(r.text)});
  }
  labels.push_back({{1, 0}, 6, 4.5, TextAnchor::kStart, std::string(kInfinity)});
  AppendImaginaryPartLabels(GridFamily::kImpedance, 10, labels);
  return labels;
}

std::vector<ChartLabel> AdmittanceLabels(bool alone) {
  std::vector<ChartLabel> labels;
  if (alone) {
    labels.push_back({{-1, 0}, -6, 4.5, TextAnchor::kEnd, std::string(kInfinity)});
    labels.push_back({{1, 0}, 6, 4.5, TextAnchor::kStart, "0"});
  }
  for (const GridValue& g : kGridValues) {
    labels.push_back({{RealPartCrossing(GridFamily::kAdmittance, g.value), 0},
                      -3,
                      14,
                      TextAnchor::kEnd,
                      std::string(g.text)});
  }
  AppendImaginaryPartLabels(GridFamily::kAdmittance, alone ? 10 : -14, labels);
  return labels;
}

ChartLabel VswrCircleLabel(double vswr) {
  const double reach = VswrCircleRadius(vswr) * std::sqrt(0.5);
  return {{-reach, reach}, -3, -3, TextAnchor::kEnd, VswrText(vswr)};
}

}  // namespace koberlin::smith
