// koberlin_option_docs: fills the converter's manual page or bash completion in from the
// option table at build time, so that neither can list an option the program lacks.
//
//   koberlin_option_docs page|completion TEMPLATE OUT
//
// Each @NAME@ of TEMPLATE is replaced; one this program does not know is an error, so a
// misspelt marker cannot ship. A marker of several lines stands on a line of its own, and
// its text ends without a line end of its own.

#include <exception>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>

#include "cli/option_table.h"

namespace {

using koberlin::cli::Completion;
using koberlin::cli::OptionRow;
using koberlin::cli::OptionRows;

using Markers = std::map<std::string, std::string, std::less<>>;

// "--from" as roff writes it, so that no hyphen is broken or turned into a dash.
std::string Roff(std::string_view text) {
  std::string out;
  for (const char c : text) out += c == '-' ? std::string("\\-") : std::string(1, c);
  return out;
}

// ".TP", the tag line and the entry's text of every option.
std::string PageOptions() {
  std::string out;
  for (const OptionRow& row : OptionRows()) {
    out += ".TP\n";
    if (row.short_name != 0) {
      out += ".BR " + Roff(row.name) + " \", \" " + Roff(std::string("-") + row.short_name);
    } else if (row.argument.empty()) {
      out += ".B " + Roff(row.name);
    } else {
      const std::string_view argument =
          row.page_argument.empty() ? row.argument : row.page_argument;
      out += ".BI " + Roff(row.name) + " \" " + std::string(argument) + "\"";
      if (row.repeats) out += " \\fR...";
    }
    out += "\n" + std::string(row.page) + "\n";
  }
  return out;
}

// The lines that offer an option's value, at the indent of a case arm's body.
std::string OfferValue(const OptionRow& row, std::string_view indent) {
  const std::string complete(row.complete);
  if (row.completion == Completion::kWords) {
    return std::string(indent) + "COMPREPLY=($(compgen -W '" + complete + "' -- \"$cur\"))\n";
  }
  return std::string(indent) + "_filedir " + complete + "\n";
}

// An arm of `case $prev in` for each option whose value has something to offer.
std::string ValueCases() {
  std::string out;
  for (const OptionRow& row : OptionRows()) {
    if (row.completion != Completion::kWords && row.completion != Completion::kFiles) continue;
    out += "    " + std::string(row.name) + ")\n" + OfferValue(row, "      ") +
           "      return\n      ;;\n";
  }
  return out;
}

// "--z0 | --ports": the options that take a value nothing can be offered for.
std::string FreeOptions() {
  std::string out;
  for (const OptionRow& row : OptionRows()) {
    if (row.completion != Completion::kFree) continue;
    out += (out.empty() ? "" : " | ") + std::string(row.name);
  }
  return out;
}

std::string OptionWords() {
  std::string out;
  for (const OptionRow& row : OptionRows()) {
    out += (out.empty() ? "" : " ") + std::string(row.name);
  }
  return out;
}

// An arm of `case $word in` for each option whose values go on past the options.
std::string RepeatCases() {
  std::string out;
  for (const OptionRow& row : OptionRows()) {
    if (!row.repeats) continue;
    out += "      " + std::string(row.name) + ")\n" + OfferValue(row, "        ") +
           "        return\n        ;;\n";
  }
  return out;
}

// TEMPLATE with its markers replaced; throws for a marker not in `markers`.
std::string Fill(const std::string& text, const Markers& markers) {
  std::string out;
  std::size_t done = 0;
  for (std::size_t at = text.find('@'); at != std::string::npos; at = text.find('@', done)) {
    std::size_t end = at + 1;
    while (end < text.size() && ((text[end] >= 'A' && text[end] <= 'Z') || text[end] == '_')) {
      ++end;
    }
    out += text.substr(done, at - done);
    if (end == at + 1 || end == text.size() || text[end] != '@') {
      out += '@';  // bash's ${words[@]} and the like
      done = at + 1;
      continue;
    }
    const auto marker = markers.find(std::string_view(text).substr(at + 1, end - at - 1));
    if (marker == markers.end()) {
      throw std::runtime_error("unknown marker " + text.substr(at, end + 1 - at));
    }
    out += marker->second;
    done = end + 1;
  }
  return out + text.substr(done);
}

}  // namespace

int main(int argc, char** argv) {
  const std::string kind = argc == 4 ? argv[1] : "";
  if (kind != "page" && kind != "completion") {
    std::cerr << "usage: koberlin_option_docs page|completion TEMPLATE OUT\n";
    return 2;
  }
  try {
    std::ifstream in(argv[2], std::ios::binary);
    if (!in) throw std::runtime_error(std::string("cannot read ") + argv[2]);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    Markers markers =
        kind == "page" ? Markers{{"PROJECT_VERSION", KOBERLIN_VERSION}, {"OPTIONS", PageOptions()}}
                       : Markers{{"VALUE_CASES", ValueCases()},
                                 {"FREE_OPTIONS", FreeOptions()},
                                 {"OPTIONS", OptionWords()},
                                 {"REPEAT_CASES", RepeatCases()}};
    for (auto& [name, value] : markers) {
      if (value.ends_with('\n')) value.pop_back();
    }
    const std::string filled = Fill(text, markers);
    std::ofstream out(argv[3], std::ios::binary);
    out << filled;
    out.close();
    if (!out) throw std::runtime_error(std::string("cannot write ") + argv[3]);
  } catch (const std::exception& e) {
    std::cerr << "koberlin_option_docs: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
