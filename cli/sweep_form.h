#pragma once
// The samples of a network file's sweep as the converter hands them on: to the form that
// writes them to standard output (a table, tab-separated rows, ...) and to the side
// outputs of the run (the Smith chart, ...), each sample the moment it is worked out.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "cli/options.h"
#include "run/result.h"
#include "touchstone/header.h"

namespace koberlin::cli {

// One port at one frequency, and what its run gave.
struct SweepSample {
  std::string_view file;  // as shown in messages
  const touchstone::Header& header;
  std::string_view frequency;  // in hertz, as written
  std::size_t port;            // from 0
  std::string_view port_text;  // from 1, as written
  const run::Result& result;
};

// How standard output shows a run's samples. Each call appends to `out`, which the caller
// hands on in blocks.
class SweepForm {
 public:
  virtual ~SweepForm() = default;
  // Before the first file: what the whole run's rows hold, where the form says so.
  virtual void StartRun(std::string& /*out*/) {}
  // Before each file's first sample; `first` for the run's first file.
  virtual void StartFile(std::string_view /*file*/, bool /*first*/, std::string& /*out*/) {}
  virtual void Add(const SweepSample& sample, std::string& out) = 0;
  // After each file's last sample, whether or not it was read through. `hand_on` passes
  // what `out` holds on, for a form that writes much at once (a summary's bands), so
  // that memory does not grow with what it writes.
  virtual void EndFile(std::string& /*out*/, const std::function<void()>& /*hand_on*/) {}
  // Whether a sample's error is also said on standard error, after its row: a person
  // reads the table on a terminal, where a row's last column is easily missed.
  virtual bool TellsErrors() const = 0;
};

// The form the options ask for; `several_files` when the run reads more than one file.
std::unique_ptr<SweepForm> MakeSweepForm(const Options& options, bool several_files);

// A side output of the run, fed the same samples as the form.
class SweepSink {
 public:
  virtual ~SweepSink() = default;
  virtual void StartFile() {}
  virtual void Add(const SweepSample& sample) = 0;
  virtual void EndFile() {}
};

}  // namespace koberlin::cli
