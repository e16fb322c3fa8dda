#pragma once
// --match with --touchstone: each port's network, designed at the file's sample nearest
// the frequency asked for, for the sweep to be seen through.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "cli/options.h"
#include "io/streams.h"
#include "run/matched_sample.h"

namespace koberlin::cli {

struct SweepMatch {
  // Per port, from 0: the network its samples are seen through; none where the design
  // was refused, and then nothing of the port is written.
  std::vector<std::optional<matching::BuiltNetwork>> networks;
  // What was done at each port, a line for standard error; and whether any was refused.
  std::vector<std::string> told;
  bool refused = false;
};

// Reads `in` through once to the sample nearest options.match_hz (of two as near, the
// first) and designs each port's L-networks there: the --network'th of the ranking by the
// return loss its --series parts give, with those parts under --standard-parts, else its
// own values. A file refused on the way is matched at the nearest sample before the
// fault, which the next reading tells; one with no sample there gives no networks.
// Throws StreamError.
SweepMatch MatchSweep(const Options& options, io::Input& in, const std::string& shown_name,
                      const std::string& ports_hint, const std::function<void()>& before_read);

}  // namespace koberlin::cli
