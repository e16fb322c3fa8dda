#pragma once
// One file read into a Sweep on a worker thread (sweep_loader.h), so that the window keeps
// answering while it reads. The window polls percent() for its progress bar and is told
// by Finished, on its own thread, when the sweep and the outcome are ready.

#include <QObject>
#include <QString>
#include <QThread>
#include <atomic>
#include <cstdint>

#include "sweep/sweep.h"
#include "ui/measurement/sweep_loader.h"

namespace koberlin::measurement {

class SweepReading : public QObject {
  Q_OBJECT

 public:
  // Starts reading `path` at once.
  explicit SweepReading(const QString& path, QObject* parent = nullptr);
  // Cancels a read still running and waits for the thread.
  ~SweepReading() override;

  // Asks the read to stop at the next row; Finished follows.
  void Cancel() { cancel_.store(true, std::memory_order_relaxed); }

  // Of the file's length read so far, 0 to 100.
  int percent() const;
  const QString& path() const { return path_; }

  // After Finished.
  const LoadOutcome& outcome() const { return outcome_; }
  sweep::Sweep& sweep() { return sweep_; }

 signals:
  void Finished();

 private:
  QString path_;
  std::uint64_t size_;
  std::atomic<bool> cancel_{false};
  std::atomic<std::uint64_t> bytes_read_{0};
  sweep::Sweep sweep_;
  LoadOutcome outcome_;
  QThread* thread_;
};

}  // namespace koberlin::measurement
