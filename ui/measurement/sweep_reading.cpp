/*
 * Reads one sweep file on a QThread started by the constructor, so the caller's thread keeps
 * running. The worker and the caller share two atomics: the cancel flag set by Cancel and the byte
 * count that LoadSweep advances, which percent reads. The thread's finished signal is forwarded as
 * Finished on this object's thread. Only then may outcome and sweep be read. The destructor
 * cancels and then waits.
 */
#include "ui/measurement/sweep_reading.h"

#include <QFileInfo>
#include <algorithm>
#include <new>

#include "sweep/sweep.h"
#include "ui/measurement/background_thread.h"

namespace koberlin::measurement {

SweepReading::SweepReading(const QString& path, QObject* parent)
    : QObject(parent), path_(path), size_(static_cast<std::uint64_t>(QFileInfo(path).size())) {
  thread_ = QThread::create([this] {
    SetUpBackgroundThread();
    const LoadControl control{&cancel_, &bytes_read_};
    try {
      outcome_ = LoadSweep(path_.toStdString(), sweep_, control);
    } catch (const std::bad_alloc&) {
      // Drops whatever was loaded before the failure, so a failed read leaves an empty sweep.
      sweep_ = sweep::Sweep{};
      outcome_ = {LoadOutcome::Kind::kUnreadable, "out of memory reading " + path_.toStdString()};
    } catch (...) {
      // Nothing may leave the thread: that would end the program.
      sweep_ = sweep::Sweep{};
      outcome_ = {LoadOutcome::Kind::kUnreadable, "cannot read " + path_.toStdString()};
    }
  });
  thread_->setParent(this);
  // Emitted on the worker thread, delivered on this object's.
  connect(thread_, &QThread::finished, this, &SweepReading::Finished);
  thread_->start();
}

SweepReading::~SweepReading() {
  Cancel();
  // The worker's lambda uses this object's members, so it must end before they are destroyed.
  thread_->wait();
}

int SweepReading::percent() const {
  if (size_ == 0) return 0;
  const std::uint64_t read = bytes_read_.load(std::memory_order_relaxed);
  // For a 200-byte file with 150 bytes read this gives 75; the cap keeps it at 100 if more bytes
  // are read than the size taken at construction.
  return static_cast<int>(std::min<std::uint64_t>(100, read * 100 / size_));
}

}  // namespace koberlin::measurement
