#pragma once
// The transmissions of a sweep being read, worked out on a thread of their own while the
// reading thread runs the reflections: a two-port file then takes about as long as its
// reflections alone. Rows are handed over in batches, a few at most waiting, so memory
// stays small whatever the file's length.

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "run/transmission_run.h"
#include "sweep/sweep.h"
#include "sweep/sweep_record.h"
#include "touchstone/reader.h"

namespace koberlin::measurement {

class TransmissionFiller {
 public:
  // Fills `traces` and `records`, already one per transmission, which nothing else may
  // touch until Finish or Stop has returned.
  TransmissionFiller(std::vector<sweep::Trace>& traces,
                     std::vector<sweep::TransmissionRecord>& records, touchstone::Format format);
  ~TransmissionFiller();  // Stop
  TransmissionFiller(const TransmissionFiller&) = delete;
  TransmissionFiller& operator=(const TransmissionFiller&) = delete;

  // The next frequency, whose row begins at `line` of the file, in hertz as a plain
  // decimal, and its transmissions.
  void Add(std::size_t line, std::string_view hertz, std::span<const touchstone::Entry> entries);

  // Room for `rows` frequencies in every trace and record, made before they grow.
  void Reserve(std::size_t rows);

  // Waits for every frequency added and completes the last one. Rethrows what ended the
  // thread (std::bad_alloc).
  void Finish();

  // Drops what is not done yet and ends the thread.
  void Stop();

 private:
  struct Batch {
    std::vector<std::size_t> lines;          // where each frequency's row begins
    std::string hertz;                       // each frequency followed by '\n'
    std::vector<touchstone::Entry> entries;  // each frequency's transmissions in turn
    std::size_t reserve = 0;                 // rows to make room for first, if not 0
    bool last = false;
  };

  void HandOver(bool last);
  void Run();
  void RunBatch(const Batch& batch);
  void AddValues(std::size_t line, std::span<const touchstone::Entry> entries);
  void AddDelays(std::size_t sample);

  std::vector<sweep::Trace>& traces_;
  std::vector<sweep::TransmissionRecord>& records_;
  touchstone::Format format_;
  std::size_t count_;  // transmissions per frequency

  // The reading thread's batch being filled.
  Batch filling_;
  std::size_t filled_rows_ = 0;

  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<Batch> waiting_;
  bool stopping_ = false;  // Stop asked, or the thread ended on an error
  std::exception_ptr error_;

  // The worker's own.
  std::size_t samples_ = 0;
  run::TransmissionSweep sweeper_;

  std::thread thread_;  // last: started once everything above is made
};

}  // namespace koberlin::measurement
