#pragma once
// A marker's row of the marker table: the texts the converter writes for its sample, in
// the columns of its table as --tsv --transmission lays them out, led by the marker's
// letter and its file.

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "calc/quantities.h"
#include "sweep/sample_ref.h"
#include "sweep/sweep.h"

namespace koberlin::sweep {

// Marker, File, Frequency (Hz), Port, the quantities, Gain, Phase, Group Delay, Error.
inline constexpr std::size_t kMarkerColumnCount = kQuantityCount + 8;
inline constexpr std::size_t kFirstQuantityColumn = 4;
inline constexpr std::size_t kFirstTransmissionColumn = kFirstQuantityColumn + kQuantityCount;

// The column titles: the converter's table headings after "Marker" and "File".
std::array<std::string_view, kMarkerColumnCount> MarkerColumnTitles();

struct MarkerRow {
  std::array<std::string, kMarkerColumnCount> cells;
  // For the calculator: a reflection's coefficient ("re + jim") and its port's reference,
  // each number the shortest decimal that reads back to the stored value; the
  // coefficient is empty for a transmission and for a run that failed before it.
  std::string gamma;
  std::string z0;
};

// The sample's port as the converter writes it: "2", or for a transmission "21" (to, then
// from), "10,1" in a file of ten ports or more.
std::string PortText(const Sweep& sweep, const SampleRef& at);

// The marker's row; the file is named by its base name. The marker must be on a sample
// of `sweeps`.
MarkerRow RowOf(std::span<const Sweep> sweeps, const Marker& marker);

}  // namespace koberlin::sweep
