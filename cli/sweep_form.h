#pragma once
// The samples of a network file's sweep as the converter hands them on: to the form that
// writes them to standard output (a table, tab-separated rows, ...) and to the side
// outputs of the run (the Smith chart, ...), each sample the moment it is worked out.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "cli/options.h"
#include "run/sweep_sample.h"

namespace koberlin::cli {

using run::SweepSample;
using run::SweepSink;
using run::TransmissionSample;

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
  // With --transmission, after each frequency's samples.
  virtual void AddTransmission(const TransmissionSample& sample, std::string& out) = 0;
  // After each file's last sample, whether or not it was read through. `hand_on` passes
  // what `out` holds on, for a form that writes much at once (a summary's bands), so
  // that memory does not grow with what it writes.
  virtual void EndFile(std::string& /*out*/, const std::function<void()>& /*hand_on*/) {}
  // Whether a sample's error is also said on standard error, after its row: a person
  // reads the table on a terminal, where a row's last column is easily missed.
  virtual bool TellsErrors() const = 0;
  // Whether the form shows the samples' texts; one that shows only numbers spares the run
  // their formatting, unless a side output needs them.
  virtual bool ShowsTexts() const { return true; }
};

// The form the options ask for; `several_files` when the run reads more than one file.
std::unique_ptr<SweepForm> MakeSweepForm(const Options& options, bool several_files);

}  // namespace koberlin::cli
