#include "ui/measurement/background_priority.h"

#ifdef __linux__
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#endif

namespace koberlin::measurement {
namespace {

// Enough that a woken thread of normal priority takes the core at once, little enough
// that the read still gets its share beside other programs.
constexpr int kNiceSteps = 5;

}  // namespace

void LowerThisThreadsPriority() {
#ifdef __linux__
  // Linux keeps a nice value per thread: the thread's id names it alone.
  const auto thread = static_cast<id_t>(gettid());
  errno = 0;
  const int nice = getpriority(PRIO_PROCESS, thread);
  if (errno == 0) setpriority(PRIO_PROCESS, thread, nice + kNiceSteps);
#endif
}

}  // namespace koberlin::measurement
