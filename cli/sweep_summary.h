#pragma once
// --summary: what a sweep comes to per file and port (bands/port_summary.h), written when
// each file ends, in place of the sample rows.

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "bands/port_summary.h"
#include "cli/options.h"
#include "cli/sweep_form.h"

namespace koberlin::cli {

// The limit the options give a band: --rl-limit, else --vswr-limit, else VSWR 2; and
// --min-band-width.
bands::Limit SummaryLimit(const Options& options);

// How one file's summaries are written: a table for a person, rows for a tool.
class SummaryWriter {
 public:
  virtual ~SummaryWriter() = default;
  virtual void StartRun(std::string& /*out*/) {}
  // `ports` by port, from 0; empty when the file gave no sample. `hand_on` passes `out`
  // on, called once it holds a block.
  virtual void Write(std::string_view file, bool first, std::span<const bands::PortSummary> ports,
                     std::string& out, const std::function<void()>& hand_on) = 0;
};

// Per file, a line per port with its range and count, its worst and best match, then a
// line per band; "==> FILE <==" before each file when there are several.
std::unique_ptr<SummaryWriter> MakeSummaryTable(bands::Limit limit, bool several_files);

// For tools, numbers without units or prefixes (the return losses and VSWRs as stored, in
// the shortest decimal of the stored value; frequencies and the figures worked out from
// them in the shortest decimal of their double). CSV: a line of field names, then a row
// per band, a port's figures on each of its rows, a port with no band on one row of its
// own. JSON Lines: an object per port, its bands an array. Under a minimum band width
// both also carry it, the port's bands dropped, and for each band how many it joins and
// its worst sample.
std::unique_ptr<SummaryWriter> MakeSummaryCsv(bands::Limit limit, bool several_files);
std::unique_ptr<SummaryWriter> MakeSummaryJson(bands::Limit limit, bool several_files);

std::unique_ptr<SweepForm> MakeSummaryForm(const Options& options, bool several_files);

}  // namespace koberlin::cli
