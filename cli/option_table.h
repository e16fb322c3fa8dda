#pragma once
// The converter's options, each described once: the parser runs their handlers, and
// --help, the manual page and the bash completion are written from the same rows.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "cli/options.h"

namespace koberlin::cli {

// What the bash completion offers for an option's value.
enum class Completion {
  kNone,   // a switch: it takes no value
  kFree,   // a value of the user's own, nothing sensible to offer
  kWords,  // one of the words in `complete`, separated by blanks
  kFiles,  // file names; `complete` is the argument of bash-completion's _filedir
};

// When a rule between options is checked. A command line that breaks several rules is
// told of the first: those of every run, then those of a run of Touchstone files or of
// typed entries, then those of --uncertainty-with, once the run is otherwise sound.
enum class RuleStage : std::uint8_t {
  kAnyRun,
  kFileRun,   // with --touchstone
  kEntryRun,  // without it
  kUncertainty,
};

// What an option, when given, asks of the others: one of `needs`, or not `excludes`.
struct OptionRule {
  RuleStage stage = RuleStage::kAnyRun;
  // Its place among the stage's checks, which need not follow the table: of two rules
  // that a command line breaks, it is told of the one placed first.
  std::uint8_t order = 0;
  std::array<std::string_view, 2> needs = {};  // broken unless one of them is given
  std::string_view excludes = "";              // broken if it is given
  // For a rule of one of the option's values (--plot-quantity gain): whether it applies.
  bool (*applies)(const Options& options) = nullptr;
  std::string_view message = "";  // the refusal; "" for an unused place of a row
};

struct OptionRow {
  std::string_view name;                // "--from"
  char short_name = 0;                  // 'h' for "-h"; 0 for none. Only switches have one.
  std::string_view argument = "";       // "MODE" as --help writes it; "" for a switch
  std::string_view page_argument = "";  // the manual page's name for it, where that differs
  bool once = false;     // a second use is refused, since it would silently win over the first
  bool repeats = false;  // the arguments after the options are more of its values
  Completion completion = Completion::kNone;
  std::string_view complete = "";
  // What the file it names is to the run, which every option that completes file names
  // says; and what messages call a file it writes ("the chart").
  FileUse file = FileUse::kNone;
  std::string_view written_as = "";
  std::string_view help;  // --help's lines beside and under the name, '\n' between them
  std::string_view page;  // the manual page's roff text of the entry
  // What it asks of the other options, when given; the unused places at the end.
  std::array<OptionRule, 8> rules = {};
  // Sets what the option says; `value` is "" for a switch. Throws UsageError for a value
  // the option cannot take.
  void (*handle)(Options& options, const std::string& value);
};

// In the order in which --help and the manual page list them.
std::span<const OptionRow> OptionRows();

// The row of a long name ("--from"), or nullptr.
const OptionRow* FindOption(std::string_view name);

}  // namespace koberlin::cli
