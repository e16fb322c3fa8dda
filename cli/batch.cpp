#include "cli/batch.h"

#include <algorithm>
#include <istream>
#include <ostream>

#include "core/float_error.h"

namespace koberlin::cli {
namespace {

Slot InputSlot(TCalcMode mode) {
  switch (mode) {
    case cmReflCoeff:
      return Slot::ReflCoeffEdit;
    case cmReturnLoss:
      return Slot::RLEdit;
    case cmVSWR:
      return Slot::VSWREdit;
    case cmImpedance:
      break;
  }
  return Slot::ImpedanceEdit;
}

bool NeedsEscape(char c) {
  return c == '\t' || c == '\r' || c == '\n' || c == '\0' || c == '\\';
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

Row Convert(const Options& options, const std::string& entry) {
  StringSlots slots;
  slots.Write(Slot::Z0Edit, options.z0);
  slots.Write(InputSlot(options.mode), entry);
  CalcValues values;
  Row row;
  try {
    Calculate(options.mode, slots, values);
  } catch (const FloatingPointError& e) {
    row.error = std::string(e.what()) + ".";
  }
  row.refl_coeff = slots.Read(Slot::ReflCoeffEdit);
  row.impedance = slots.Read(Slot::ImpedanceEdit);
  row.return_loss = slots.Read(Slot::RLEdit);
  row.vswr = slots.Read(Slot::VSWREdit);
  return row;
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
  const auto convert = [&](const std::string& entry) {
    const Row row = Convert(options, entry);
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
