#pragma once
// Reads a network file into a Sweep: every sample through the run service without its
// texts, in the converter's order and with its rules, so that what is kept gives back
// the converter's texts (sample_result.h). Plain C++: the window runs it in a worker
// thread and watches `bytes_read`.

#include <atomic>
#include <cstdint>
#include <string>

#include "sweep/sweep.h"

namespace koberlin::measurement {

struct LoadControl {
  const std::atomic<bool>* cancel = nullptr;         // set by another thread: stop at the next row
  std::atomic<std::uint64_t>* bytes_read = nullptr;  // updated as the file is read
};

struct LoadOutcome {
  enum class Kind {
    kRead,        // to its proper end
    kCancelled,   // stopped by LoadControl::cancel; the sweep holds what was read
    kMalformed,   // refused where the message says; the sweep holds the rows before
    kUnreadable,  // could not be opened or read on; the sweep holds what was read
  };
  Kind kind = Kind::kRead;
  std::string message;  // "FILE:LINE: message" or "cannot open FILE: reason"
};

// Reads `path` into `sweep`, replacing what it held. The file is named in messages as the
// converter names it. The transmissions are kept for a file whose name says 2 to
// touchstone::kMaxTransmissionPorts ports. Throws only std::bad_alloc.
LoadOutcome LoadSweep(const std::string& path, sweep::Sweep& sweep, const LoadControl& control);

}  // namespace koberlin::measurement
