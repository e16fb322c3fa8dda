// koberlin-cli: the calculator's flow for scripts and columns of values.

#include <unistd.h>

#include <string>
#include <vector>

#include "cli/batch.h"
#include "cli/options.h"
#include "cli/streams.h"
#include "cli/touchstone_run.h"

int main(int argc, char** argv) {
  using namespace koberlin::cli;
  // In this order, so that each closed one is held by its own number.
  FdInput in(StandardStream(STDIN_FILENO), "standard input");
  FdOutput out(StandardStream(STDOUT_FILENO), "standard output");
  StandardStream(STDERR_FILENO);
  MessageOutput err;

  const std::vector<std::string> args(argv + 1, argv + argc);
  Options options;
  try {
    options = ParseOptions(args);
  } catch (const UsageError& e) {
    WriteMessage(err, e.what());
    err.Write(std::string("\n") + UsageText());
    return kStatusUsage;
  }
  if (options.help || options.version) {
    try {
      out.Write(options.help ? std::string(UsageText()) : VersionText());
    } catch (const StreamError& e) {
      WriteMessage(err, e.what());
      return kStatusStreamFailed;
    }
    return kStatusOk;
  }
  if (!options.touchstone_files.empty()) return RunTouchstone(options, in, out, err);
  return RunBatch(options, in, out, err);
}
