#pragma once
// The open sweeps handed to the converter's writers sample by sample, as the converter
// hands them a file's: each frequency's ports, then its transmissions, with the texts the
// converter writes (sample_result.h), so that an export equals the converter's output.

#include <span>

#include "run/sweep_sample.h"
#include "sweep/sweep.h"

namespace koberlin::sweep {

// Every sample of every sweep, in order, to `sink`; each file's name as the converter
// shows it. The transmissions only with `transmissions`; a reflection's texts only if
// `texts` asks for them.
void FeedSweeps(std::span<const Sweep> sweeps, run::SweepSink& sink, bool transmissions,
                run::Texts texts = run::Texts::kWritten);

}  // namespace koberlin::sweep
