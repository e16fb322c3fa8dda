#pragma once
// What a port's sweep comes to: its frequency range and sample count, the worst and the
// best return loss and where they fall, and the bands that meet a limit.

#include <cstddef>
#include <vector>

#include "bands/band_finder.h"

namespace koberlin::bands {

// Streams one port's samples in frequency order, as BandFinder; memory is the bands found.
class PortSummary {
 public:
  explicit PortSummary(Limit limit) : finder_(limit) {}

  void Add(double hertz, double return_loss_db, double vswr);
  // A sample whose run failed: it counts, and bounds the range, but has no figures.
  void AddFailed(double hertz);
  void Finish() { finder_.Finish(); }

  std::size_t samples() const { return samples_; }  // failed ones included
  std::size_t failed() const { return failed_; }
  double low_hz() const { return low_hz_; }    // of the first sample; 0 with none
  double high_hz() const { return high_hz_; }  // of the last sample
  // The worst and the best match; only when a sample did not fail.
  bool has_figures() const { return samples_ > failed_; }
  const Extreme& worst() const { return worst_; }
  const Extreme& best() const { return best_; }
  const std::vector<Band>& bands() const { return finder_.bands(); }
  const std::vector<Join>& joins() const { return finder_.joins(); }
  std::size_t dropped() const { return finder_.dropped(); }

 private:
  void Count(double hertz);

  BandFinder finder_;
  std::size_t samples_ = 0;
  std::size_t failed_ = 0;
  double low_hz_ = 0;
  double high_hz_ = 0;
  Extreme worst_;
  Extreme best_;
};

}  // namespace koberlin::bands
