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

// The files the run reads that exist, whatever option names them, and standard input
// where entries come from it.
std::vector<NamedFile> Inputs(const Options& options) {
  std::vector<NamedFile> inputs;
  const auto add = [&](std::string shown, std::optional<FileIdentity> identity) {
    if (identity) inputs.push_back({std::move(shown), *identity});
  };
  for (const OptionFile& file : options.files) {
    // Without Touchstone files, such an option's value is an entry.
    const bool read = file.use == FileUse::kRead || (file.use == FileUse::kReadWithTouchstone &&
                                                     !options.touchstone_files.empty());
    if (!read) continue;
    if (file.path == "-") {
      add("standard input", StreamIdentity(STDIN_FILENO));
    } else {
      add("the input '" + Escaped(file.path) + "'", PathIdentity(file.path));
    }
  }
  if (options.touchstone_files.empty() && options.values.empty()) {
    add("standard input", StreamIdentity(STDIN_FILENO));
  }
  return inputs;
}

// The full path, for a file that need not exist; "" if there is none.
std::filesystem::path FullPath(const std::string& path) {
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(path, error);
  if (error) return {};
  std::filesystem::path canonical = std::filesystem::weakly_canonical(absolute, error);
  return error ? std::filesystem::path() : canonical;
}

}  // namespace

void RefuseOutputOverInput(const Options& options) {
  const std::vector<NamedFile> inputs = Inputs(options);
  const std::optional<FileIdentity> out = StreamIdentity(STDOUT_FILENO);
  const std::optional<FileIdentity> messages = StreamIdentity(STDERR_FILENO);
  std::vector<const OptionFile*> outputs;
  for (const OptionFile& file : options.files) {
    if (file.use != FileUse::kWritten) continue;
    const std::string what(file.written_as);
    const std::string shown = what + " '" + Escaped(file.path) + "'";
    const std::optional<FileIdentity> identity = PathIdentity(file.path);
    if (identity) {
      for (const NamedFile& input : inputs) {
        if (input.identity == *identity) throw UsageError(shown + " would replace " + input.shown);
      }
      if (out && *out == *identity) throw UsageError(shown + " would replace standard output");
      if (messages && *messages == *identity) {
        throw UsageError(shown + " would replace standard error");
      }
    }
    // Both would be renamed over the one file, the second silently winning. Neither need
    // exist yet: their folders are compared, and the names in them.
    const std::filesystem::path full = FullPath(file.path);
    for (const OptionFile* earlier : outputs) {
      if ((!full.empty() && full == FullPath(earlier->path)) ||
          (identity && identity == PathIdentity(earlier->path))) {
        throw UsageError(what + " and " + std::string(earlier->written_as) +
                         " would be the same file '" + Escaped(file.path) + "'");
      }
    }
    outputs.push_back(&file);
  }
  if (out) {
    for (const NamedFile& input : inputs) {
      if (input.identity == *out)
        throw UsageError("standard output would write over " + input.shown);
    }
  }
}

}  // namespace koberlin::cli
