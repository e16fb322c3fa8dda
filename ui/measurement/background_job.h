#pragma once
// A view's or a panel's job on the background pool whose result is wanted only while it is
// the one under way. Start() stops the job before; Stop() sets the job's stop flag and
// waits for it, since it reads what its owner is about to change, and drops its result and
// error. The result of a job that ends undisturbed goes to the owner's `take`, on the
// owner's thread; an error the job threw (out of memory) ends in the error box there.

#include <QFutureWatcher>
#include <QObject>
#include <atomic>
#include <functional>
#include <memory>
#include <utility>

#include "ui/guarded.h"
#include "ui/measurement/background_thread.h"
#include "ui/measurement/dropped_work.h"

namespace koberlin::measurement {

template <typename Result>
class BackgroundJob {
 public:
  // The job looks at its stop flag every so often and returns early once it is set.
  using Job = std::function<Result(const std::atomic<bool>& stop)>;

  BackgroundJob(QObject* owner, std::function<void(Result)> take)
      : watcher_(new QFutureWatcher<Result>(owner)), take_(std::move(take)) {
    QObject::connect(watcher_, &QFutureWatcher<Result>::finished, owner, Guarded([this] {
                       // One stopped meanwhile, or superseded, is no longer wanted.
                       if (Running() && watcher_->future().isFinished()) Finish();
                     }));
  }
  ~BackgroundJob() { Stop(); }
  BackgroundJob(const BackgroundJob&) = delete;
  BackgroundJob& operator=(const BackgroundJob&) = delete;

  void Start(Job job) {
    Stop();
    stop_ = std::make_shared<std::atomic<bool>>(false);
    watcher_->setFuture(
        RunInBackground([job = std::move(job), stop = stop_] { return job(*stop); }));
  }

  // No job reads what it was given once this returns.
  void Stop() {
    if (!stop_) return;
    stop_->store(true, std::memory_order_relaxed);
    stop_.reset();
    WaitAndDrop(*watcher_);
  }

  // The job under way waited for and its result taken now (its error thrown here).
  void Finish() {
    if (!stop_) return;
    stop_.reset();
    take_(watcher_->future().takeResult());
  }

  bool Running() const { return stop_ != nullptr; }

 private:
  QFutureWatcher<Result>* watcher_;  // the owner's child
  std::function<void(Result)> take_;
  std::shared_ptr<std::atomic<bool>> stop_;  // of the job under way, if any
};

}  // namespace koberlin::measurement
