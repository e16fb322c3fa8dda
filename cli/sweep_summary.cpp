#include "cli/sweep_summary.h"

#include <charconv>
#include <utility>
#include <vector>

namespace koberlin::cli {
namespace {

class SummaryForm final : public SweepForm {
 public:
  SummaryForm(bands::Limit limit, std::unique_ptr<SummaryWriter> writer)
      : limit_(limit), writer_(std::move(writer)) {}

  void StartRun(std::string& out) override { writer_->StartRun(out); }

  void StartFile(std::string_view file, bool first, std::string& /*out*/) override {
    file_ = file;
    first_ = first;
    ports_.clear();
  }

  void Add(const SweepSample& sample, std::string& /*out*/) override {
    if (sample.port >= ports_.size()) ports_.resize(sample.port + 1, bands::PortSummary(limit_));
    double hertz = 0;
    std::from_chars(sample.frequency.data(), sample.frequency.data() + sample.frequency.size(),
                    hertz);
    bands::PortSummary& port = ports_[sample.port];
    const run::Result& result = sample.result;
    if (result.failed()) {
      port.AddFailed(hertz);
    } else {
      port.Add(hertz, result.values.RL.Re.ToDouble(), result.values.VSWR.Re.ToDouble());
    }
  }

  // The options refuse --summary with --transmission: there is none to take.
  void AddTransmission(const TransmissionSample& /*sample*/, std::string& /*out*/) override {}

  // A file that failed part-way is summarised as far as it was read; its message is
  // already out.
  void EndFile(std::string& out, const std::function<void()>& hand_on) override {
    for (bands::PortSummary& port : ports_) port.Finish();
    writer_->Write(file_, first_, ports_, out, hand_on);
  }

  // The summary counts the failed samples; which ones failed, and why, goes to standard
  // error.
  bool TellsErrors() const override { return true; }

 private:
  bands::Limit limit_;
  std::unique_ptr<SummaryWriter> writer_;
  std::string file_;
  bool first_ = true;
  std::vector<bands::PortSummary> ports_;
};

}  // namespace

bands::Limit SummaryLimit(const Options& options) {
  if (options.rl_limit) {
    return {bands::Limit::Kind::kReturnLoss, *options.rl_limit, options.min_band_width_hz};
  }
  return {bands::Limit::Kind::kVswr, options.vswr_limit.value_or(2), options.min_band_width_hz};
}

std::unique_ptr<SweepForm> MakeSummaryForm(const Options& options, bool several_files) {
  const bands::Limit limit = SummaryLimit(options);
  std::unique_ptr<SummaryWriter> writer = options.csv    ? MakeSummaryCsv(limit, several_files)
                                          : options.json ? MakeSummaryJson(limit, several_files)
                                                         : MakeSummaryTable(limit, several_files);
  return std::make_unique<SummaryForm>(limit, std::move(writer));
}

}  // namespace koberlin::cli
