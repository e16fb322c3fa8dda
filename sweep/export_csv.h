#pragma once
// The open sweeps as comma-separated values in the converter's --csv columns: the same
// bytes as `koberlin-cli --touchstone FILE... --csv` (with --transmission when asked).

#include <span>
#include <string>

#include "sweep/sample_ref.h"
#include "sweep/sweep.h"

namespace koberlin::sweep {

// Every sample of every sweep; a file column leads when there are several. Throws
// std::runtime_error as WriteExport does.
void ExportSweepCsv(const std::string& path, std::span<const Sweep> sweeps, bool transmissions);

// The markers' samples, one row each, the marker's letter first: the rest of a row is the
// converter's `--csv --transmission` row of that sample with the file column. Throws
// std::runtime_error as WriteExport does.
void ExportMarkerCsv(const std::string& path, std::span<const Sweep> sweeps,
                     std::span<const Marker> markers);

}  // namespace koberlin::sweep
