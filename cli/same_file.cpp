#include "cli/same_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "text/excerpt.h"

namespace koberlin::cli {
namespace {

struct Identity {
  dev_t device;
  ino_t inode;
  friend bool operator==(const Identity&, const Identity&) = default;
};

struct NamedFile {
  std::string shown;  // as messages name it
  Identity identity;
};

Identity IdentityOf(const struct stat& status) {
  return Identity{status.st_dev, status.st_ino};
}

std::optional<Identity> PathIdentity(const std::string& path) {
  struct stat status {};
  if (stat(path.c_str(), &status) != 0) return std::nullopt;
  return IdentityOf(status);
}

// Only a regular file can be both written and read back; a terminal or a pipe is the
// same "file" on both ends of many a sane run.
std::optional<Identity> StreamIdentity(int fd) {
  struct stat status {};
  if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
  return IdentityOf(status);
}

std::vector<NamedFile> Inputs(const Options& options) {
  std::vector<NamedFile> inputs;
  const auto add = [&](std::string shown, std::optional<Identity> identity) {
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
  const std::optional<Identity> out = StreamIdentity(STDOUT_FILENO);
  struct Drawing {
    const char* what;
    const std::string& path;
  };
  for (const Drawing& drawing :
       {Drawing{"the chart", options.smith}, Drawing{"the plot", options.plot}}) {
    if (drawing.path.empty()) continue;
    const std::string shown = std::string(drawing.what) + " '" + Escaped(drawing.path) + "'";
    if (const std::optional<Identity> identity = PathIdentity(drawing.path)) {
      for (const NamedFile& input : inputs) {
        if (input.identity == *identity) throw UsageError(shown + " would replace " + input.shown);
      }
      if (out && *out == *identity) throw UsageError(shown + " would replace standard output");
      if (const std::optional<Identity> messages = StreamIdentity(STDERR_FILENO);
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
    const std::optional<Identity> chart = PathIdentity(options.smith);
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
