#pragma once
// What a sweep keeps beside its plain numbers so that any sample's texts can be worked out
// again, exactly as the converter writes them (sample_result.h), without holding a text
// per sample: about 6 bytes per transmission sample and nothing per reflection sample of
// an S file, whose stored reflection coefficient the double trace holds exactly.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "core/complex.h"
#include "core/real6.h"
#include "touchstone/header.h"

namespace koberlin::sweep {

// A sample whose run failed, so that its trace holds NaN: the stored value the run began
// from, if it got that far, else only the error.
struct FailedSample {
  std::size_t sample = 0;
  std::optional<TComplex> input;
  std::string error;
  std::size_t line = 0;  // where its row begins in the file
};

struct ReflectionRecord {
  // Of a one-port Z, Y, H or G file: the file's value at each sample, as stored, which the
  // trace's reflection coefficient cannot give back exactly. Empty for an S file.
  std::vector<TComplex> inputs;
  std::vector<FailedSample> failures;  // by sample, ascending
};

// A transmission's gain and phase come from its trace; the group delay, which the whole
// sweep's unwrapped phase decides, is kept.
struct TransmissionRecord {
  std::vector<Real6> delays;  // one per sample; read only where the delay was written
  // Samples whose delay was not written, ascending: no neighbour to form it with (empty
  // error), or the error of the delay, the gain or the phase. A sample whose value failed
  // is in failures instead.
  struct Undelayed {
    std::size_t sample = 0;
    std::string error;
  };
  std::vector<Undelayed> undelayed;
  std::vector<FailedSample> failures;  // input is never set: the trace holds it
};

struct SweepRecord {
  touchstone::Header header;  // its references are each port's Z0
  // Frequencies whose converter text is not the shortest decimal of frequency_hz, with
  // that text; ascending by sample.
  struct FrequencyText {
    std::size_t sample = 0;
    std::string hertz;
  };
  std::vector<FrequencyText> frequency_texts;
  std::vector<ReflectionRecord> reflections;      // one per Sweep::reflections
  std::vector<TransmissionRecord> transmissions;  // one per Sweep::transmissions
};

}  // namespace koberlin::sweep
