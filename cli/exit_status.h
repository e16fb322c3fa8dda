#pragma once
// The exit statuses of koberlin-cli, and the one way a failed stream ends a run.

#include "cli/messages.h"
#include "io/streams.h"

namespace koberlin::cli {

inline constexpr int kStatusOk = 0;            // every entry converted (or help shown)
inline constexpr int kStatusEntryFailed = 1;   // an entry raised an error; the rest went on
inline constexpr int kStatusUsage = 2;         // a command line that cannot run, or an
                                               // output that would replace an input
inline constexpr int kStatusStreamFailed = 3;  // input unreadable or output unwritable
inline constexpr int kStatusInternal = 4;      // out of memory, or any other fault of ours

// Output that failed while files were read: unlike a file that cannot be read, the run
// cannot go on, so it is thrown past the handlers that go on to the next file.
struct OutputFailed {
  io::StreamError error;
};

// Returns what `run` returns; a StreamError escaping it ends the run: its reason goes to
// `err` and the status is kStatusStreamFailed.
template <typename Run>
int EndingOnStreamError(io::Output& err, Run run) {
  try {
    return run();
  } catch (const io::StreamError& e) {
    WriteMessage(err, e.what());
    return kStatusStreamFailed;
  }
}

}  // namespace koberlin::cli
