#include "ui/measurement/transmission_filler.h"

#include <cmath>
#include <limits>
#include <utility>

#include "core/float_error.h"
#include "run/sample_run.h"
#include "sweep/sweep.h"
#include "sweep/sweep_record.h"
#include "ui/measurement/background_thread.h"

namespace koberlin::measurement {

namespace {

constexpr double kNoValue = std::numeric_limits<double>::quiet_NaN();

// Rows per batch, and batches that may wait: a few hundred kilobytes in all.
constexpr std::size_t kBatchRows = 2048;
constexpr std::size_t kMaxWaiting = 4;

}  // namespace

TransmissionFiller::TransmissionFiller(std::vector<sweep::Trace>& traces,
                                       std::vector<sweep::TransmissionRecord>& records,
                                       touchstone::Format format)
    : traces_(traces), records_(records), format_(format), count_(traces.size()) {
  sweeper_.Start(count_);
  thread_ = std::thread([this] {
    SetUpBackgroundThread();
    Run();
  });
}

TransmissionFiller::~TransmissionFiller() {
  Stop();
}

void TransmissionFiller::Add(std::size_t line, std::string_view hertz,
                             std::span<const touchstone::Entry> entries) {
  filling_.lines.push_back(line);
  filling_.hertz.append(hertz).append(1, '\n');
  filling_.entries.insert(filling_.entries.end(), entries.begin(), entries.end());
  if (++filled_rows_ == kBatchRows) HandOver(false);
}

void TransmissionFiller::Reserve(std::size_t rows) {
  filling_.reserve = rows;
}

void TransmissionFiller::HandOver(bool last) {
  filling_.last = last;
  {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return stopping_ || waiting_.size() < kMaxWaiting; });
    if (!stopping_) waiting_.push_back(std::move(filling_));
  }
  changed_.notify_all();
  filling_ = Batch{};
  filled_rows_ = 0;
}

void TransmissionFiller::Finish() {
  if (!thread_.joinable()) return;
  HandOver(true);
  thread_.join();
  if (error_) std::rethrow_exception(error_);
}

void TransmissionFiller::Stop() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
    waiting_.clear();
  }
  changed_.notify_all();
  if (thread_.joinable()) thread_.join();
}

void TransmissionFiller::Run() {
  try {
    for (;;) {
      Batch batch;
      {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return stopping_ || !waiting_.empty(); });
        if (stopping_) return;
        batch = std::move(waiting_.front());
        waiting_.pop_front();
      }
      changed_.notify_all();
      RunBatch(batch);
      if (batch.last) break;
    }
    // The last frequency has no next one to wait for.
    if (sweeper_.Finish()) AddDelays(samples_ - 1);
  } catch (...) {
    const std::lock_guard lock(mutex_);
    error_ = std::current_exception();
    stopping_ = true;
    changed_.notify_all();
  }
}

void TransmissionFiller::RunBatch(const Batch& batch) {
  if (batch.reserve != 0) {
    for (std::size_t t = 0; t < count_; ++t) {
      traces_[t].re.reserve(batch.reserve);
      traces_[t].im.reserve(batch.reserve);
      records_[t].delays.reserve(batch.reserve);
    }
  }
  std::string_view hertz_left = batch.hertz;
  for (std::size_t row = 0, first = 0; !hertz_left.empty(); ++row, first += count_) {
    const std::size_t end = hertz_left.find('\n');
    const std::string_view hertz = hertz_left.substr(0, end);
    hertz_left.remove_prefix(end + 1);
    const std::span<const touchstone::Entry> entries(batch.entries.data() + first, count_);
    AddValues(batch.lines[row], entries);
    ++samples_;
    if (sweeper_.Add(format_, hertz, entries)) AddDelays(samples_ - 2);
  }
}

// The values as the sweeper stores them.
void TransmissionFiller::AddValues(std::size_t line, std::span<const touchstone::Entry> entries) {
  const ExtendedScope scope;
  for (std::size_t t = 0; t < count_; ++t) {
    sweep::Trace& trace = traces_[t];
    try {
      const TComplex value = run::SampleValue(format_, entries[t]);
      trace.re.push_back(value.Re.ToDouble());
      trace.im.push_back(value.Im.ToDouble());
    } catch (const FloatingPointError& e) {
      trace.re.push_back(kNoValue);
      trace.im.push_back(kNoValue);
      records_[t].failures.push_back({samples_, std::nullopt, ShownMessage(e), line});
    }
  }
}

// The delays of frequency `sample`, which the sweeper has just completed. A sample whose
// value failed is in failures already (its trace holds NaN); one whose gain or phase
// failed gives that error again when run again, but is undelayed all the same, so that
// the plot finds every sample without a delay in the two lists.
void TransmissionFiller::AddDelays(std::size_t sample) {
  const auto done = sweeper_.done();
  for (std::size_t t = 0; t < done.size(); ++t) {
    sweep::TransmissionRecord& record = records_[t];
    const run::Transmission& result = done[t];
    record.delays.push_back(result.delay_s);
    if (result.delay_text.empty() && !std::isnan(traces_[t].re[sample])) {
      record.undelayed.push_back({sample, result.error});
    }
  }
}

}  // namespace koberlin::measurement
