#pragma once
// The window's own threads come first: reading files, drawing pictures, passing over
// samples, matching and exporting all run on threads set up to yield to them. On a machine
// whose cores that work fills, the GUI thread, and the threads Qt draws with while it
// paints, then get a core as soon as they wake, so the window keeps answering.

#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>
#include <utility>

namespace koberlin::measurement {

// Sets up the calling thread for background work, at the start of each job:
// - its priority, the first time, a few steps below the program's (its nice value, where
//   threads have their own; elsewhere, or if refused, it stays as it is);
// - on x86-64, the upper halves of its vector registers cleared. A new thread starts with
//   the registers of the thread that made it; while those halves stay marked in use, every
//   SSE instruction waits on them, and libm's log10 runs ten times slower (a pass over a
//   million samples took 450 ms instead of 41 ms).
void SetUpBackgroundThread();

// The pool the window's background jobs run on; Qt's global pool is left as it is.
QThreadPool* BackgroundPool();

// Runs `job` on the background pool, its thread set up first.
template <typename Job>
auto RunInBackground(Job job) {
  return QtConcurrent::run(BackgroundPool(), [job = std::move(job)]() mutable {
    SetUpBackgroundThread();
    return job();
  });
}

}  // namespace koberlin::measurement
