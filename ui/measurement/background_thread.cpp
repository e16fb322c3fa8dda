#include "ui/measurement/background_thread.h"

#ifdef __linux__
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#endif

namespace koberlin::measurement {
namespace {

// Enough that a woken thread of normal priority takes the core at once, little enough
// that the work still gets its share beside other programs.
constexpr int kNiceSteps = 5;

void LowerThisThreadsPriority() {
#ifdef __linux__
  // A pool's thread runs many jobs: lowered by each, it would sink further every time.
  thread_local bool lowered = false;
  if (lowered) return;
  lowered = true;
  // Linux keeps a nice value per thread: the thread's id names it alone.
  const auto thread = static_cast<id_t>(gettid());
  errno = 0;
  const int nice = getpriority(PRIO_PROCESS, thread);
  if (errno == 0) setpriority(PRIO_PROCESS, thread, nice + kNiceSteps);
#endif
}

void ClearUpperVectorHalves() {
#if defined(__x86_64__) && defined(__GNUC__)
  if (__builtin_cpu_supports("avx")) __asm__ volatile("vzeroupper");
#endif
}

}  // namespace

void SetUpBackgroundThread() {
  LowerThisThreadsPriority();
  ClearUpperVectorHalves();
}

QThreadPool* BackgroundPool() {
  static QThreadPool pool;
  return &pool;
}

}  // namespace koberlin::measurement
