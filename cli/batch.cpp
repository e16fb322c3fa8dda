#include "cli/batch.h"

#include <algorithm>
#include <array>
#include <optional>

#include "calc/power_texts.h"
#include "cli/chart_file.h"
#include "cli/line_reader.h"
#include "cli/row_slots.h"
#include "core/float_error.h"
#include "text/char_classes.h"
#include "text/excerpt.h"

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

void AppendTsvEscaped(const std::string& text, std::string& out) {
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

// The entry's own box holds the text as typed, which may hold control characters.
void AppendLabelled(const char* label, const std::string& text, std::string& out) {
  out += label;
  AppendEscaped(text, out);
  out += '\n';
}

// Text without a single digit is no number at all, and the parser reads it as 0. An empty
// or blank Z0 is a plain way to ask for 0 and goes unremarked.
bool HoldsNoNumber(const std::string& text) {
  const auto is_blank = [](char c) { return c == ' ' || c == '\t'; };
  return std::none_of(text.begin(), text.end(), text_class::IsDigit) &&
         !std::all_of(text.begin(), text.end(), is_blank);
}

}  // namespace

std::optional<TComplex> ParsedZ0(const Options& options) {
  try {
    return ParseEntry(options.z0);
  } catch (const FloatingPointError&) {
    return std::nullopt;
  }
}

void Convert(const Options& options, const std::optional<TComplex>& z0, const std::string& entry,
             Row& row) {
  // Each entry starts from empty boxes and no error.
  row.ClearTexts();
  RowSlots slots(options.z0, row);
  slots.Write(InputSlotOf(options.mode), entry);
  CalcValues values;
  try {
    if (z0) {
      CalculateWithZ0(options.mode, *z0, slots, values);
    } else {
      Calculate(options.mode, slots, values);
    }
    row.refl_coeff_value = values.ReflCoeff;
    if (options.extras) WritePowerTexts(values.ReflCoeff, row.mismatch_loss, row.reflected_power);
  } catch (const FloatingPointError& e) {
    row.error = ShownMessage(e);
  }
}

std::string TsvHeader(bool extras) {
  std::string header = "reflection_coefficient\timpedance\treturn_loss\tvswr\t";
  if (extras) header += "mismatch_loss\treflected_power\t";
  return header + "error\n";
}

void AppendTsv(const Row& row, bool extras, std::string& out) {
  for (const std::string* field : {&row.refl_coeff, &row.impedance, &row.return_loss, &row.vswr}) {
    AppendTsvEscaped(*field, out);
    out += '\t';
  }
  if (extras) {
    for (const std::string* field : {&row.mismatch_loss, &row.reflected_power}) {
      AppendTsvEscaped(*field, out);
      out += '\t';
    }
  }
  out += row.error;
  out += '\n';
}

void AppendBlock(const Row& row, bool extras, std::string& out) {
  // Labelled as in the window, in its order.
  AppendLabelled("Reflection Coefficient: ", row.refl_coeff, out);
  AppendLabelled("Return Loss:            ", row.return_loss, out);
  AppendLabelled("VSWR:                   ", row.vswr, out);
  AppendLabelled("Impedance:              ", row.impedance, out);
  if (extras) {
    AppendLabelled("Mismatch Loss:          ", row.mismatch_loss, out);
    AppendLabelled("Reflected Power:        ", row.reflected_power, out);
  }
  if (!row.error.empty()) AppendLabelled("Error:                  ", row.error, out);
}

int RunBatch(const Options& options, Input& in, Output& out, Output& err) {
  std::string pending;
  const auto hand_on = [&] {
    if (pending.empty()) return;
    out.Write(pending);
    pending.clear();
  };
  try {
    // Opened first, so that a chart that cannot be written stops the run before any work.
    std::optional<ChartFile> chart;
    if (!options.smith.empty()) chart.emplace(options.smith, options.z0);
    if (HoldsNoNumber(options.z0)) {
      WriteMessage(err, "warning: --z0 '" + Excerpt(options.z0) +
                            "' holds no number; Z0 reads as 0, as in the window");
    }
    if (options.tsv && options.header) pending += TsvHeader(options.extras);

    int status = kStatusOk;
    bool first = true;
    Row row;
    const std::optional<TComplex> z0 = ParsedZ0(options);
    const auto convert = [&](const std::string& entry) {
      Convert(options, z0, entry, row);
      if (!row.error.empty()) status = kStatusEntryFailed;
      if (chart) chart->AddEntry(entry, row, options.extras);
      if (options.tsv) {
        AppendTsv(row, options.extras, pending);
      } else {
        if (!first) pending += '\n';
        AppendBlock(row, options.extras, pending);
        if (!row.error.empty()) {
          // The block goes first, so that with both streams on one terminal the message
          // follows the entry it belongs to.
          hand_on();
          WriteMessage(err, Excerpt(entry) + ": " + row.error);
        }
      }
      first = false;
      if (pending.size() >= kFlushSize) hand_on();
    };

    if (!options.values.empty()) {
      for (const std::string& value : options.values) convert(value);
    } else {
      LineReader lines(in, hand_on);
      std::string line;
      while (lines.Next(line)) convert(line);
    }
    hand_on();
    if (chart) chart->Finish();
    return status;
  } catch (const StreamError& e) {
    WriteMessage(err, e.what());
    return kStatusStreamFailed;
  }
}

}  // namespace koberlin::cli
