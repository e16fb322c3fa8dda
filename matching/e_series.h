#pragma once
// Standard parts: the E series of preferred values (IEC 60063) and L networks rebuilt with
// the nearest of them, judged through the calculator's own flow.

#include <cstdint>
#include <span>
#include <vector>

#include <string>

#include "calc/calculate.h"
#include "matching/l_network.h"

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

// What the flow of a typed impedance (calc/calculate.h) makes of the impedance seen
// through a network: the texts it writes, so the return loss and VSWR are the
// calculator's, the stored values, and the message of the FloatingPointError that ended
// it ("" if none).
struct NetworkResult {
  StringSlots texts;
  CalcValues values;
  std::string error;

  bool failed() const { return !error.empty(); }
};

// An L network rebuilt with standard parts, and what the calculator makes of the
// impedance seen through it.
struct StandardNetwork {
  LNetwork ideal;
  Element series;
  Element shunt;
  NetworkResult result;
};

// Each of `networks` (designed for `load` against `z0` at `frequency`) with the nearest
// parts of `series`, ranked by the return loss they give, highest first; equal losses keep
// their order, and a network whose run failed comes after every one that ran.
std::vector<StandardNetwork> WithStandardParts(const std::vector<LNetwork>& networks, Series series,
                                               TComplex load, TComplex z0, Real6 frequency);

}  // namespace koberlin::matching
