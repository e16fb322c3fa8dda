#pragma once
// The samples of a network file's sweep as they are handed on: one port or one
// transmission at one frequency, with what its run gave.

#include <cstddef>
#include <string_view>

#include "run/result.h"
#include "run/transmission_run.h"
#include "touchstone/header.h"

namespace koberlin::run {

// One port at one frequency, and what its run gave.
struct SweepSample {
  std::string_view file;  // as shown in messages
  const touchstone::Header& header;
  std::string_view frequency;  // in hertz, as written
  std::size_t port;            // from 0
  std::string_view port_text;  // from 1, as written
  const Result& result;
};

// One transmission at one frequency, and what its run gave.
struct TransmissionSample {
  std::string_view file;  // as shown in messages
  const touchstone::Header& header;
  std::string_view frequency;  // in hertz, as written
  std::size_t to;              // the port it reaches, from 0
  std::size_t from;            // the port it leaves, from 0
  std::string_view path_text;  // "21" for S21, to first; "10,1" in a file of 10 ports or more
  const Transmission& result;
};

// What is fed a sweep's samples as they are worked out: a side output of the converter
// (the Smith chart, the plot), or a window's export of the sweeps it holds.
class SweepSink {
 public:
  virtual ~SweepSink() = default;
  virtual void StartFile() {}
  virtual void Add(const SweepSample& sample) = 0;
  virtual void AddTransmission(const TransmissionSample& /*sample*/) {}
  virtual void EndFile() {}
};

}  // namespace koberlin::run
