#include "cli/batch.h"

#include <algorithm>
#include <array>
#include <istream>
#include <ostream>

#include "cli/row_slots.h"
#include "core/float_error.h"

namespace koberlin::cli {
namespace {

// Every character of every text is looked up here, so it is a table rather than a chain of
// comparisons.
constexpr std::array<bool, 256> kNeedsEscape = [] {
  std::array<bool, 256> table{};
  for (char c : {'\t', '\r', '\n', '\0', '\\'}) table[static_cast<unsigned char>(c)] = true;
  return table;
}();

bool NeedsEscape(char c) {
  return kNeedsEscape[static_cast<unsigned char>(c)];
}

void AppendEscaped(const std::string& text, std::string& out) {
  if (std::none_of(text.begin(), text.end(), NeedsEscape)) {  // the usual case
    out += text;
    return;
  }
  for (char c : text) {
    switch (c) {
      case '\t':
        out += "\\t";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\0':
        out += "\\0";
        break;
      case '\\':
        out += "\\\\";
        break;
      default:
        out += c;
    }
  }
}

// Flushing every so often keeps memory flat on files of millions of lines.
constexpr std::size_t kFlushSize = 1 << 16;

}  // namespace

void Convert(const Options& options, const std::string& entry, Row& row) {
  // Each entry starts from empty boxes and no error; clearing keeps the strings' storage.
  for (std::string* text :
       {&row.refl_coeff, &row.impedance, &row.return_loss, &row.vswr, &row.error}) {
    text->clear();
  }
  RowSlots slots(options.z0, row);
  slots.Write(InputSlotOf(options.mode), entry);
  CalcValues values;
  try {
    Calculate(options.mode, slots, values);
  } catch (const FloatingPointError& e) {
    row.error.assign(e.what()).append(".");
  }
}

void AppendTsv(const Row& row, std::string& out) {
  for (const std::string* field : {&row.refl_coeff, &row.impedance, &row.return_loss, &row.vswr}) {
    AppendEscaped(*field, out);
    out += '\t';
  }
  out += row.error;
  out += '\n';
}

void AppendBlock(const Row& row, std::string& out) {
  // Labelled as in the window, in its order.
  out += "Reflection Coefficient: " + row.refl_coeff + "\n";
  out += "Return Loss:            " + row.return_loss + "\n";
  out += "VSWR:                   " + row.vswr + "\n";
  out += "Impedance:              " + row.impedance + "\n";
  if (!row.error.empty()) out += "Error:                  " + row.error + "\n";
}

int RunBatch(const Options& options, std::istream& in, std::ostream& out, std::ostream& err) {
  int status = 0;
  std::string pending;
  bool first = true;
  Row row;
  const auto convert = [&](const std::string& entry) {
    Convert(options, entry, row);
    if (options.tsv) {
      AppendTsv(row, pending);
    } else {
      if (!first) pending += '\n';
      AppendBlock(row, pending);
      if (!row.error.empty()) err << "koberlin-cli: " << entry << ": " << row.error << '\n';
    }
    first = false;
    if (!row.error.empty()) status = 1;
    if (pending.size() >= kFlushSize) {
      out << pending;
      pending.clear();
    }
  };

  if (!options.values.empty()) {
    for (const std::string& value : options.values) convert(value);
  } else {
    std::string line;
    while (std::getline(in, line)) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      convert(line);
    }
  }
  out << pending;
  out.flush();
  return status;
}

}  // namespace koberlin::cli
