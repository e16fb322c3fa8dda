#include "cli/same_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/option_table.h"
#include "tests/support/scratch_folder.h"

namespace koberlin::cli {
namespace {

using test::Folder;
using test::WriteFile;

// The refusal, if any, of `args` with standard output appending to `output` (none: left as
// it is). Standard output comes back before anything is compared, so that the test's own
// report reaches it.
std::optional<std::string> Refusal(const std::vector<std::string>& args,
                                   const std::string& output = "") {
  const int saved = dup(STDOUT_FILENO);
  if (!output.empty()) {
    const int fd = open(output.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
    if (fd >= 0) {
      dup2(fd, STDOUT_FILENO);
      close(fd);
    }
  }
  std::optional<std::string> refusal;
  try {
    RefuseOutputOverInput(ParseOptions(args));
  } catch (const UsageError& e) {
    refusal = e.what();
  }
  dup2(saved, STDOUT_FILENO);
  close(saved);
  return refusal;
}

// Every option that names a file reaches the check, whichever it is: standard output
// appending to a file it reads is refused, and so is a file it writes over an input. An
// option added to the table with a file of its own needs a command line here.
TEST(RefuseOutputOverInput, SeesTheFileOfEveryOption) {
  const Folder folder;
  const std::string in = folder / "in.s1p";
  const std::string other = folder / "other.s1p";
  const std::string drawn = folder / "drawn.svg";
  for (const std::string& path : {in, other}) WriteFile(path, "# MHz S MA R 50\n100 0.5 0\n");
  struct Case {
    std::string_view option;
    std::vector<std::string> args;  // naming `in` with the option
    std::string refusal;
  };
  const std::string input = "the input '" + in + "'";
  const std::vector<Case> cases = {
      {"--touchstone", {"--touchstone", in}, "standard output would write over " + input},
      {"--touchstone",  // a further argument is one more file of the option
       {"--touchstone", other, in},
       "standard output would write over " + input},
      {"--uncertainty-with",
       {"--touchstone", other, "--uncertainty-with", in},
       "standard output would write over " + input},
      {"--smith",
       {"--touchstone", other, "--smith", other},
       "the chart '" + other + "' would replace the input '" + other + "'"},
      {"--plot",
       {"--touchstone", other, "--plot", other},
       "the plot '" + other + "' would replace the input '" + other + "'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.option));
    // Without the clash the command line runs: the refusal is the check's, not the parser's.
    const FileUse use = FindOption(c.option)->file;
    const std::vector<std::string> harmless = [&] {
      std::vector<std::string> args = c.args;
      args.back() = use == FileUse::kWritten ? drawn : other;
      return args;
    }();
    EXPECT_EQ(Refusal(harmless), std::nullopt);
    EXPECT_EQ(Refusal(c.args, use == FileUse::kWritten ? "" : in), c.refusal);
  }
  for (const OptionRow& row : OptionRows()) {
    if (row.file == FileUse::kNone) continue;
    const bool covered = std::any_of(cases.begin(), cases.end(),
                                     [&](const Case& c) { return c.option == row.name; });
    EXPECT_TRUE(covered) << row.name << " names a file and has no case here";
  }
}

// With typed entries the other port is an entry, not a file, whatever it is called.
TEST(RefuseOutputOverInput, AnEntryIsNoInput) {
  const Folder folder;
  const std::string output = folder / "0.5";
  WriteFile(output, "");
  const std::filesystem::path held = std::filesystem::current_path();
  std::filesystem::current_path(folder.path());
  const std::optional<std::string> refusal =
      Refusal({"--from", "gamma", "--uncertainty-with", "0.5", "0.2"}, output);
  std::filesystem::current_path(held);
  EXPECT_EQ(refusal, std::nullopt);
}

}  // namespace
}  // namespace koberlin::cli
