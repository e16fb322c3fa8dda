#include "cli/options.h"

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>

#include "cli/option_table.h"
#include "text/char_classes.h"
#include "touchstone/reader.h"

namespace koberlin::cli {
namespace {

// "-30", "-.5", "- 30", "-j3": a negative entry rather than a mistyped option.
bool IsDashValue(std::string_view arg) {
  if (arg.size() < 2) return true;  // "" and "-" alone
  using namespace text_class;
  const char c = arg[1];
  return IsDigit(c) || c == '.' || IsBlank(c) || IsImaginaryMarker(c);
}

// The row of "-h" and the like: only switches have a short name.
const OptionRow* FindShortOption(std::string_view arg) {
  if (arg.size() != 2) return nullptr;
  for (const OptionRow& row : OptionRows()) {
    if (row.short_name != 0 && row.short_name == arg[1]) return &row;
  }
  return nullptr;
}

bool WasGiven(const std::vector<const OptionRow*>& given, std::string_view name) {
  return std::find(given.begin(), given.end(), FindOption(name)) != given.end();
}

// Refuses the command line if a given option breaks a rule of `stage`: with the first
// such rule's message.
void CheckRules(const Options& options, const std::vector<const OptionRow*>& given,
                RuleStage stage) {
  const OptionRule* first = nullptr;
  for (const OptionRow* row : given) {
    for (const OptionRule& rule : row->rules) {
      if (rule.message.empty() || rule.stage != stage) continue;
      if (rule.applies != nullptr && !rule.applies(options)) continue;
      const bool broken =
          rule.excludes.empty()
              ? std::none_of(rule.needs.begin(), rule.needs.end(),
                             [&](std::string_view name) { return WasGiven(given, name); })
              : WasGiven(given, rule.excludes);
      if (broken && (first == nullptr || rule.order < first->order)) first = &rule;
    }
  }
  if (first != nullptr) throw UsageError(std::string(first->message));
}

// The rules between options, once every argument has been read.
void CheckTogether(Options& options, const std::vector<const OptionRow*>& given) {
  CheckRules(options, given, RuleStage::kAnyRun);
  if (!options.touchstone_files.empty()) {
    CheckRules(options, given, RuleStage::kFileRun);
    // Further arguments are more files, so that a shell pattern names them all.
    options.touchstone_files.insert(options.touchstone_files.end(), options.values.begin(),
                                    options.values.end());
    options.values.clear();
    // Standard input can be read through once only.
    if (std::count(options.touchstone_files.begin(), options.touchstone_files.end(), "-") > 1) {
      throw UsageError("standard input ('-') may be given only once");
    }
    return;
  }
  CheckRules(options, given, RuleStage::kEntryRun);
  if (!WasGiven(given, "--from")) throw UsageError("missing --from MODE or --touchstone FILE");
}

// --uncertainty-with writes forms of its own, and its argument is a file exactly when the
// run reads files: a name ending in .sNp, or "-", is no entry, so typing one with --from
// is a slip.
void CheckUncertainty(const Options& options, const std::vector<const OptionRow*>& given) {
  if (options.uncertainty_with.empty()) return;
  CheckRules(options, given, RuleStage::kUncertainty);
  if (options.touchstone_files.empty()) {
    if (touchstone::PortsFromName(options.uncertainty_with) != 0 ||
        options.uncertainty_with == "-") {
      throw UsageError("--uncertainty-with '" + options.uncertainty_with +
                       "' names a file; with --from it takes the other port's entry, and a "
                       "file goes with --touchstone");
    }
    return;
  }
  if (options.touchstone_files.size() > 1) {
    throw UsageError("--uncertainty-with compares two files: give --touchstone one file");
  }
  if (options.uncertainty_with == "-" && options.touchstone_files.front() == "-") {
    throw UsageError("standard input ('-') may be given only once");
  }
}

}  // namespace

Options ParseOptions(const std::vector<std::string>& args) {
  Options options;
  std::vector<const OptionRow*> given;
  // Rows point into the one table, in its order.
  struct NamedFile {
    const OptionRow* row;
    std::string path;
  };
  std::vector<NamedFile> named;
  bool options_ended = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (!options_ended && arg == "--") {
      options_ended = true;
      continue;
    }
    if (options_ended || arg.rfind('-', 0) != 0 || IsDashValue(arg)) {
      options.values.push_back(arg);
      continue;
    }
    const std::size_t equals = arg.find('=');
    const std::string name = arg.rfind("--", 0) == 0 ? arg.substr(0, equals) : "";
    const OptionRow* row = name.empty() ? FindShortOption(arg) : FindOption(name);
    // A switch takes no value; "--tsv=yes" is no option at all.
    if (row == nullptr || (row->argument.empty() && equals != std::string::npos)) {
      throw UsageError("unknown option '" + arg + "'");
    }
    if (row->once && std::find(given.begin(), given.end(), row) != given.end()) {
      throw UsageError("option " + name + " may be given only once");
    }
    given.push_back(row);
    // The value: after "=", or the next argument.
    std::string value;
    if (!row->argument.empty()) {
      if (equals != std::string::npos) {
        value = arg.substr(equals + 1);
      } else if (i + 1 < args.size()) {
        value = args[++i];
      } else {
        throw UsageError("option " + name + " needs a value");
      }
    }
    row->handle(options, value);
    if (row->file != FileUse::kNone) named.push_back({row, value});
  }
  // The further arguments are more files of the option that takes them, when it is given.
  const std::vector<std::string> further = options.values;
  if (!options.help && !options.version) {
    CheckTogether(options, given);
    CheckUncertainty(options, given);
  }
  for (const OptionRow* row : given) {
    if (!row->repeats || row->file == FileUse::kNone) continue;
    for (const std::string& path : further) named.push_back({row, path});
    break;
  }
  std::stable_sort(named.begin(), named.end(), [](const NamedFile& a, const NamedFile& b) {
    return std::less<>()(a.row, b.row);
  });
  for (const NamedFile& file : named) {
    options.files.push_back({file.path, file.row->file, file.row->written_as});
  }
  return options;
}

}  // namespace koberlin::cli
