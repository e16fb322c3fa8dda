#pragma once
// A port's summary in words, as the converter's `--summary` table and the measurement
// window's band panel both write it:
//
//   Port 1: 2.4 GHz to 2.5 GHz, 101 samples
//     worst return loss  7.207 dB at 2.4 GHz (VSWR 2.535)
//     best match         20.831 dB at 2.45 GHz (VSWR 1.200)
//     VSWR <= 2          2.41669 GHz to 2.48988 GHz, width 73.1908 MHz (2.99 %)
//
// Under a minimum band width a line before the bands says so and how many were dropped,
// and a band joined from several says how many and its worst sample, which misses the
// limit:
//
//     min band width     5 MHz: closer bands joined, 2 narrower dropped
//     VSWR <= 2          2.4 GHz to 2.5 GHz, width 100 MHz (4.08 %), 3 joined, worst
//                        9.103 dB at 2.43 GHz (VSWR 2.081)   (on one line)

#include <cstddef>
#include <functional>
#include <string>

#include "bands/port_summary.h"

namespace koberlin::bands {

// The caption of the bands' lines ("VSWR <= 2", "return loss >= 10 dB") and the width of
// the captions' column that lines up every figure.
class SummaryWords {
 public:
  explicit SummaryWords(Limit limit);

  // The port's lines, numbered from 1; `after_band` runs after each band's line, so that a
  // writer may hand a long list on as it grows.
  void AppendPort(std::size_t number, const PortSummary& port, std::string& out,
                  const std::function<void()>& after_band) const;

 private:
  std::string caption_;
  std::size_t width_;
  double min_width_hz_;
};

}  // namespace koberlin::bands
