#include "svg/trace_styles.h"

#include <array>

namespace koberlin::svg {
namespace {

// Distinct on a light background and for the common colour blindnesses (after Okabe and
// Ito), darkened where a thin line would be too pale.
constexpr std::array<const char*, 7> kTracePalette = {"#d55e00", "#009e73", "#7b3fa0", "#0072b2",
                                                      "#c98a00", "#cc3d8c", "#333333"};

}  // namespace

const char* TraceColour(std::size_t trace) {
  return kTracePalette[trace % kTracePalette.size()];
}

const char* TraceDashes(std::size_t trace) {
  return trace < kTracePalette.size() ? "" : "8 4";
}

std::size_t DistinctTraceStyles() {
  return 2 * kTracePalette.size();
}

}  // namespace koberlin::svg
