// koberlin-cli: the calculator's flow for scripts and columns of values.

#include <unistd.h>

#include <exception>
#include <new>
#include <string>
#include <vector>

#include "cli/batch.h"
#include "cli/exit_status.h"
#include "cli/messages.h"
#include "cli/options.h"
#include "cli/same_file.h"
#include "cli/touchstone_run.h"
#include "cli/uncertainty_run.h"
#include "io/streams.h"

namespace {

using namespace koberlin::cli;
using namespace koberlin::io;

int Run(const std::vector<std::string>& args, Input& in, Output& out, Output& err) {
  Options options;
  try {
    options = ParseOptions(args);
    if (!options.help && !options.version) RefuseOutputOverInput(options);
  } catch (const UsageError& e) {
    WriteMessage(err, e.what());
    err.Write(std::string(kTryHelp) + "\n");
    return kStatusUsage;
  }
  if (options.help || options.version) {
    return EndingOnStreamError(err, [&] {
      out.Write(options.help ? std::string(UsageText()) : VersionText());
      return kStatusOk;
    });
  }
  if (!options.uncertainty_with.empty()) return RunUncertainty(options, in, out, err);
  if (!options.touchstone_files.empty()) return RunTouchstone(options, in, out, err);
  return RunBatch(options, in, out, err);
}

}  // namespace

int main(int argc, char** argv) {
  // In this order, so that each closed one is held by its own number.
  FdInput in(StandardStream(STDIN_FILENO), "standard input");
  FdOutput out(StandardStream(STDOUT_FILENO), "standard output");
  StandardStream(STDERR_FILENO);
  MessageOutput err;
  // Whatever escapes the run ends it with a message and a status of its own rather than an
  // abort; the files it was writing are removed on the way out, their old versions kept.
  try {
    return Run(std::vector<std::string>(argv + 1, argv + argc), in, out, err);
  } catch (const std::bad_alloc&) {
    WriteMessage(err, "out of memory");
  } catch (const std::exception& e) {
    WriteMessage(err, std::string("internal error: ") + e.what());
  }
  return kStatusInternal;
}
