#pragma once
// Standard parts: the E series of preferred values (IEC 60063) and L networks rebuilt with
// the nearest of them, judged through the calculator's own flow.

#include <cstdint>
#include <span>
#include <vector>

#include "matching/l_network.h"
#include "run/result.h"

namespace koberlin::matching {

enum class Series { kE12, kE24, kE48, kE96 };

// One decade of the series, ascending, as the standard writes it: two significant digits
// for E12 and E24 (10 to 82, 10 to 91), three for E48 and E96 (100 to 953, 100 to 976).
std::span<const std::uint16_t> SeriesValues(Series series);

// The value of the series nearest `value` (above 0) by difference, a tie taking the
// smaller one: the decimal, correctly rounded, then stored. Throws FloatingPointError
// where that overflows the store.
Real6 NearestValue(Series series, Real6 value);

// The element with the nearest value of its kind; no element stays none.
Element NearestPart(Series series, Element element);

// An L network rebuilt with standard parts, and what the calculator makes of the
// impedance seen through it: the flow of a typed impedance (calc/calculate.h) fills
// `result`, so its return loss and VSWR texts are the calculator's; a FloatingPointError
// on the way leaves its message in result.error.
struct StandardNetwork {
  LNetwork ideal;
  Element series;
  Element shunt;
  run::Result result;
};

// Each of `networks` (designed for `load` against `z0` at `frequency`) with the nearest
// parts of `series`, ranked by the return loss they give, highest first; equal losses keep
// their order, and a network whose run failed comes after every one that ran.
std::vector<StandardNetwork> WithStandardParts(const std::vector<LNetwork>& networks, Series series,
                                               TComplex load, TComplex z0, Real6 frequency);

}  // namespace koberlin::matching
