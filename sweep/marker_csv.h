#pragma once
// The marker table for Export, Marker Table as CSV: each marker's sample in the
// converter's --csv columns, as `koberlin-cli --csv --touchstone FILE ...` writes them for
// several files, led by the marker's letter.

#include <span>
#include <string>

#include "sweep/sample_ref.h"
#include "sweep/sweep.h"

namespace koberlin::sweep {

// marker, file, frequency_hz, port, the numbers, error: a header and a record per marker,
// in the order given. With a marker on a transmission the columns gain_db, phase_deg and
// group_delay_s come before error, as with --transmission. The file is named as the
// converter names it, its path escaped.
std::string MarkerTableCsv(std::span<const Sweep> sweeps, std::span<const Marker> markers);

}  // namespace koberlin::sweep
