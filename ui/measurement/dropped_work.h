#pragma once
// A worker thread's job that is no longer wanted: it is waited for, since it reads what
// its caller is about to change, and its result goes with it, error included (Qt rethrows
// a job's exception to whoever waits for it).

namespace koberlin::measurement {

// `job` a QFuture or a QFutureWatcher.
template <typename Job>
void WaitAndDrop(Job& job) noexcept {
  try {
    job.waitForFinished();
  } catch (...) {
  }
}

}  // namespace koberlin::measurement
