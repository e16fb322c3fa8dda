#pragma once
// The measurement window's files to read: the ones waiting, in the order asked for, and the
// one being read on a worker thread, with a progress bar and Cancel in the status bar.
// Cancel gives up the file under way and the ones waiting.

#include <QObject>
#include <QStringList>
#include <QTimer>
#include <deque>
#include <functional>
#include <memory>

class QProgressBar;
class QPushButton;
class QStatusBar;

namespace koberlin::measurement {

class SweepReading;

class SweepQueue : public QObject {
  Q_OBJECT

 public:
  // Shows its progress in `status_bar`. Each file read, in whole or up to its fault or
  // unreadable, goes to `take`, unless `held` says the sweeps may not change now: then it
  // waits for TakeWaiting.
  SweepQueue(QStatusBar& status_bar, std::function<void(SweepReading& done)> take,
             std::function<bool()> held, QObject* parent);
  ~SweepQueue() override;

  // Read after any waiting, once Start is called.
  void Add(const QStringList& files);
  // Reads the next file, unless one is being read.
  void Start();
  bool Reading() const { return reading_ != nullptr; }
  // The file read while held goes to `take` now, if there is one.
  void TakeWaiting();

 signals:
  // A file began to be read.
  void started();
  // Every file asked for has been read or given up.
  void done();

 private:
  void ReadNext();
  void ReadFinished();

  QStatusBar& status_bar_;
  std::function<void(SweepReading& done)> take_;
  std::function<bool()> held_;
  QProgressBar* progress_;
  QPushButton* cancel_;
  QTimer progress_timer_;
  std::deque<QString> waiting_;
  std::unique_ptr<SweepReading> reading_;
  bool read_waiting_ = false;  // while held
};

}  // namespace koberlin::measurement
