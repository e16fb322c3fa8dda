#include "matching/e_series.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "calc/calculate.h"

namespace koberlin::matching {
namespace {

constexpr std::array<std::uint16_t, 12> kE12{10, 12, 15, 18, 22, 27, 33, 39, 47, 56, 68, 82};

constexpr std::array<std::uint16_t, 24> kE24{10, 11, 12, 13, 15, 16, 18, 20, 22, 24, 27, 30,
                                             33, 36, 39, 43, 47, 51, 56, 62, 68, 75, 82, 91};

constexpr std::array<std::uint16_t, 48> kE48{
    100, 105, 110, 115, 121, 127, 133, 140, 147, 154, 162, 169, 178, 187, 196, 205,
    215, 226, 237, 249, 261, 274, 287, 301, 316, 332, 348, 365, 383, 402, 422, 442,
    464, 487, 511, 536, 562, 590, 619, 649, 681, 715, 750, 787, 825, 866, 909, 953};

constexpr std::array<std::uint16_t, 96> kE96{
    100, 102, 105, 107, 110, 113, 115, 118, 121, 124, 127, 130, 133, 137, 140, 143,
    147, 150, 154, 158, 162, 165, 169, 174, 178, 182, 187, 191, 196, 200, 205, 210,
    215, 221, 226, 232, 237, 243, 249, 255, 261, 267, 274, 280, 287, 294, 301, 309,
    316, 324, 332, 340, 348, 357, 365, 374, 383, 392, 402, 412, 422, 432, 442, 453,
    464, 475, 487, 499, 511, 523, 536, 549, 562, 576, 590, 604, 619, 634, 649, 665,
    681, 698, 715, 732, 750, 768, 787, 806, 825, 845, 866, 887, 909, 931, 953, 976};

// The exponent of ten that makes a decade's first value 1.
long DigitsBelowOne(Series series) {
  return series == Series::kE12 || series == Series::kE24 ? 1 : 2;
}

}  // namespace

std::span<const std::uint16_t> SeriesValues(Series series) {
  switch (series) {
    case Series::kE12:
      return kE12;
    case Series::kE24:
      return kE24;
    case Series::kE48:
      return kE48;
    case Series::kE96:
      break;
  }
  return kE96;
}

Real6 NearestValue(Series series, Real6 value) {
  const ExtendedScope scope;
  const Extended v = value.Load();
  const std::span<const std::uint16_t> values = SeriesValues(series);
  // The decade from a double only picks where to look; exact differences decide. It is
  // off by one only within a rounding of a power of ten, which is then the nearest value,
  // so the decade's values with the last one below it and the first one above suffice.
  const long decade = std::lround(std::floor(std::log10(value.ToDouble())));
  const long shift = DigitsBelowOne(series);
  const auto at = [&](std::uint16_t m, long e) {
    return DecimalValue(std::to_string(m), e - shift);
  };
  Extended below = at(values.back(), decade - 1);
  Extended above = at(values.front(), decade + 1);
  // Ascending: the first value at or above v and the one before it bracket v.
  for (std::uint16_t m : values) {
    const Extended candidate = at(m, decade);
    if (candidate >= v) {
      above = candidate;
      break;
    }
    below = candidate;
  }
  return Real6::Store(v - below <= above - v ? below : above);
}

Element NearestPart(Series series, Element element) {
  if (element.part == Part::kNone) return element;
  return {element.part, NearestValue(series, element.value)};
}

std::vector<StandardNetwork> WithStandardParts(const std::vector<LNetwork>& networks, Series series,
                                               TComplex load, TComplex z0, Real6 frequency) {
  std::vector<StandardNetwork> out;
  out.reserve(networks.size());
  for (const LNetwork& network : networks) {
    StandardNetwork& s = out.emplace_back();
    s.ideal = network;
    try {
      s.series = NearestPart(series, network.series);
      s.shunt = NearestPart(series, network.shunt);
      const TComplex seen = InputImpedance(network.topology, s.series, s.shunt, load, frequency);
      CalculateFromImpedance(seen, z0, s.result.texts, s.result.values);
    } catch (const FloatingPointError& e) {
      s.result.error = ShownMessage(e);
    }
  }
  std::stable_sort(out.begin(), out.end(), [](const StandardNetwork& a, const StandardNetwork& b) {
    if (a.result.failed() != b.result.failed()) return b.result.failed();
    if (a.result.failed()) return false;
    return b.result.values.RL.Re.Load() < a.result.values.RL.Re.Load();
  });
  return out;
}

}  // namespace koberlin::matching
