#pragma once
// The reading threads yield to the window's own: on a machine whose cores they fill, the
// GUI thread, and the threads Qt draws pictures with, then get a core as soon as they
// wake, so the window keeps answering while a long file is read.

namespace koberlin::measurement {

// Lowers the calling thread's priority a few steps below the program's (its nice value,
// where threads have their own); elsewhere, or if refused, leaves it as it is.
void LowerThisThreadsPriority();

}  // namespace koberlin::measurement
