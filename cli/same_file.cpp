#include "cli/same_file.h"

#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "io/file_identity.h"
#include "text/excerpt.h"

namespace koberlin::cli {
namespace {

using io::FileIdentity;
using io::PathIdentity;
using io::StreamIdentity;

struct NamedFile {
  std::string shown;  // as messages name it
  FileIdentity identity;
};

std::vector<NamedFile> Inputs(const Options& options) {
  std::vector<NamedFile> inputs;
  const auto add = [&](std::string shown, std::optional<FileIdentity> identity) {
    if (identity) inputs.push_back({std::move(shown), *identity});
  };
  for (const std::string& name : options.touchstone_files) {
    if (name == "-") {
      add("standard input", StreamIdentity(STDIN_FILENO));
    } else {
      add("the input '" + Escaped(name) + "'", PathIdentity(name));
    }
  }
  if (options.touchstone_files.empty() && options.values.empty()) {
    add("standard input", StreamIdentity(STDIN_FILENO));
  }
  return inputs;
}

}  // namespace

void RefuseOutputOverInput(const Options& options) {
  const std::vector<NamedFile> inputs = Inputs(options);
  const std::optional<FileIdentity> out = StreamIdentity(STDOUT_FILENO);
  struct Drawing {
    const char* what;
    const std::string& path;
  };
  for (const Drawing& drawing :
       {Drawing{"the chart", options.smith}, Drawing{"the plot", options.plot}}) {
    if (drawing.path.empty()) continue;
    const std::string shown = std::string(drawing.what) + " '" + Escaped(drawing.path) + "'";
    if (const std::optional<FileIdentity> identity = PathIdentity(drawing.path)) {
      for (const NamedFile& input : inputs) {
        if (input.identity == *identity) throw UsageError(shown + " would replace " + input.shown);
      }
      if (out && *out == *identity) throw UsageError(shown + " would replace standard output");
      if (const std::optional<FileIdentity> messages = StreamIdentity(STDERR_FILENO);
          messages && *messages == *identity) {
        throw UsageError(shown + " would replace standard error");
      }
    }
  }
  // Both would be renamed over the one file, the second silently winning. Neither need
  // exist yet: their folders are compared, and the names in them.
  if (!options.plot.empty() && !options.smith.empty()) {
    // The full path, for a file that need not exist; "" if there is none.
    const auto full = [](const std::string& path) {
      std::error_code error;
      const std::filesystem::path absolute = std::filesystem::absolute(path, error);
      if (error) return std::filesystem::path();
      std::filesystem::path canonical = std::filesystem::weakly_canonical(absolute, error);
      return error ? std::filesystem::path() : canonical;
    };
    const std::filesystem::path plot = full(options.plot);
    const std::optional<FileIdentity> chart = PathIdentity(options.smith);
    if ((!plot.empty() && plot == full(options.smith)) ||
        (chart && chart == PathIdentity(options.plot))) {
      throw UsageError("the plot and the chart would be the same file '" + Escaped(options.plot) +
                       "'");
    }
  }
  if (out) {
    for (const NamedFile& input : inputs) {
      if (input.identity == *out)
        throw UsageError("standard output would write over " + input.shown);
    }
  }
}

}  // namespace koberlin::cli
