#pragma once
// Band analysis of a sweep: the contiguous frequency bands where a port's match meets a
// limit, and a summary of the port (range, worst and best return loss, its bands). Plain
// doubles in, in frequency order, one sample at a time; no I/O, so the converter's summary,
// its plot and the measurement window share it.

#include <vector>

namespace koberlin::bands {

// The match a band must meet: VSWR at most `value`, or return loss at least `value` dB.
struct Limit {
  enum class Kind { kVswr, kReturnLoss } kind;
  double value;
};

// Between two samples, one meeting the limit and one not, an edge lies where the return
// loss in dB, taken as linear in frequency between them, crosses the limit's return loss.
// A band that starts at the first sample or ends at the last has that sample's frequency
// as its edge: nothing is extrapolated beyond the data.
struct Band {
  double low_hz;
  double high_hz;
};

// Streams one port's samples in frequency order; memory is the bands found.
class BandFinder {
 public:
  explicit BandFinder(Limit limit);
  // A failed sample is not added: the samples either side of it are neighbours.
  void Add(double hertz, double return_loss_db, double vswr);
  void Finish();  // closes an open band
  const std::vector<Band>& bands() const;

 private:
  Limit limit_;
  double limit_db_;  // the limit as a return loss
  bool any_ = false;
  bool inside_ = false;
  double last_hz_ = 0;
  double last_db_ = 0;
  double low_hz_ = 0;  // of the open band
  std::vector<Band> bands_;
};

// The return loss in dB that a VSWR limit amounts to: 20 log10((s + 1) / (s - 1)).
double ReturnLossOfVswr(double vswr);

// Whether a sample meets the limit, judged by the limit's own quantity.
bool Meets(const Limit& limit, double return_loss_db, double vswr);

}  // namespace koberlin::bands
