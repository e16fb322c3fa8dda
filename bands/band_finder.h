#pragma once
// Band analysis of a sweep: the contiguous frequency bands where a port's match meets a
// limit, and a summary of the port (range, worst and best return loss, its bands). Plain
// doubles in, in frequency order, one sample at a time; no I/O, so the converter's summary,
// its plot and the measurement window share it.

#include <cstddef>
#include <vector>

namespace koberlin::bands {

// The match a band must meet: VSWR at most `value`, or return loss at least `value` dB.
// With a minimum width, bands closer than it are joined into one, then bands narrower
// than it dropped, so that a noisy sweep reads as the bands an engineer sees.
struct Limit {
  enum class Kind { kVswr, kReturnLoss } kind;
  double value;
  double min_width_hz = 0;  // 0: none, every band as found
};

// Between two samples, one meeting the limit and one not, an edge lies where the return
// loss in dB, taken as linear in frequency between them, crosses the limit's return loss.
// A band that starts at the first sample or ends at the last has that sample's frequency
// as its edge: nothing is extrapolated beyond the data.
struct Band {
  double low_hz;
  double high_hz;
};

// A sample where the return loss is at an extreme; the first such sample on a tie.
struct Extreme {
  double hertz = 0;
  double return_loss_db = 0;
  double vswr = 0;
};

// What a band kept under a minimum width holds: how many bands as found it joins (1 for
// one alone) and its worst sample, which misses the limit when it joins several: the
// samples of the gaps between them are inside it.
struct Join {
  std::size_t bands = 1;
  Extreme worst;
};

// Streams one port's samples in frequency order; memory is the bands found, and under a
// minimum width the one band held until the next shows whether it joins.
class BandFinder {
 public:
  explicit BandFinder(Limit limit);
  // A failed sample is not added: the samples either side of it are neighbours.
  void Add(double hertz, double return_loss_db, double vswr);
  void Finish();  // closes an open band
  const std::vector<Band>& bands() const;
  // One per band, in step with bands(), under a minimum width; empty without one.
  const std::vector<Join>& joins() const { return joins_; }
  // The bands, joined ones counted as one, dropped for being narrower than the minimum.
  std::size_t dropped() const { return dropped_; }
  // Hands over the bands closed for good and forgets them, their joins with them, so that
  // a caller that passes them on as they come keeps memory flat on a noisy sweep.
  std::vector<Band> TakeBands();

 private:
  void Open(double low_hz, const Extreme& sample);
  // Holds a band just closed until the next one shows whether it joins.
  void Close(Band band);
  // Keeps the band held, unless it is narrower than the minimum.
  void Settle();

  Limit limit_;
  double limit_db_;  // the limit as a return loss
  bool any_ = false;
  bool inside_ = false;
  double last_hz_ = 0;
  double last_db_ = 0;
  double low_hz_ = 0;  // of the open band
  Join join_;          // of the open band
  Extreme gap_worst_;  // since the last band closed
  bool held_ = false;
  Band held_band_{0, 0};
  Join held_join_;
  std::vector<Band> bands_;
  std::vector<Join> joins_;
  std::size_t dropped_ = 0;
};

// A band's width, and its width over its centre frequency (the fractional bandwidth,
// 2 (high - low) / (high + low)); a band at 0 Hz alone has a relative width of 0.
double Width(const Band& band);
double RelativeWidth(const Band& band);

// The return loss in dB that a VSWR limit amounts to: 20 log10((s + 1) / (s - 1)).
double ReturnLossOfVswr(double vswr);

// Whether a sample meets the limit, judged by the limit's own quantity.
bool Meets(const Limit& limit, double return_loss_db, double vswr);

}  // namespace koberlin::bands
