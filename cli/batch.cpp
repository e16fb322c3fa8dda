#include "cli/batch.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>

#include "calc/power_texts.h"
#include "cli/chart_file.h"
#include "cli/messages.h"
#include "cli/row_slots.h"
#include "core/float_error.h"
#include "io/block_size.h"
#include "io/line_reader.h"
#include "text/excerpt.h"
#include "text/reading_note.h"

namespace koberlin::cli {
namespace {

using io::Input;
using io::LineReader;
using io::LineStatus;
using io::Output;
using io::StreamError;

// The lead byte of the UTF-8 form of the C1 controls U+0080 to U+009F, which a terminal
// may act on as it does on ESC.
constexpr unsigned char kC1Lead = 0xC2;

// Every character of every text is looked up here, so it is a table rather than a chain of
// comparisons: the field separators and the backslash, every other control character, and
// the lead byte of a C1 control, which the escaping looks at more closely.
constexpr std::array<bool, 256> kNeedsEscape = [] {
  std::array<bool, 256> table{};
  for (std::size_t c = 0; c < 0x20; ++c) table[c] = true;
  for (std::size_t c : {std::size_t{'\\'}, std::size_t{0x7F}, std::size_t{kC1Lead}})
    table[c] = true;
  return table;
}();

bool NeedsEscape(char c) {
  return kNeedsEscape[static_cast<unsigned char>(c)];
}

// Whether any byte of `text` is one that NeedsEscape marks. Every field of every row is
// looked at, so eight bytes are tried at a step: with k copies of one byte, (w - k) & ~w
// has the top bit of a byte set where w's byte is zero (and only if some byte is zero),
// and (w - 0x20...) & ~w where one is below 0x20.
bool AnyNeedsEscape(std::string_view text) {
  constexpr std::uint64_t kEach = 0x0101010101010101;
  constexpr std::uint64_t kTops = kEach * 0x80;
  const auto has_zero = [](std::uint64_t w) { return (w - kEach) & ~w & kTops; };
  const auto marked = [&](std::uint64_t w) {
    return (((w - kEach * 0x20) & ~w & kTops) | has_zero(w ^ (kEach * '\\')) |
            has_zero(w ^ (kEach * 0x7F)) | has_zero(w ^ (kEach * kC1Lead))) != 0;
  };
  std::size_t i = 0;
  for (; i + 8 <= text.size(); i += 8) {
    std::uint64_t w;
    std::memcpy(&w, text.data() + i, sizeof w);
    if (marked(w)) return true;
  }
  return std::any_of(text.begin() + static_cast<std::ptrdiff_t>(i), text.end(), NeedsEscape);
}

void AppendTsvEscaped(const std::string& text, std::string& out) {
  if (!AnyNeedsEscape(text)) {  // the usual case
    out += text;
    return;
  }
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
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
        if (static_cast<unsigned char>(c) == kC1Lead && i + 1 < text.size() &&
            (static_cast<unsigned char>(text[i + 1]) & 0xE0) == 0x80) {
          AppendEscaped(text.substr(i, 2), out);  // both bytes, as \xc2\x9b
          ++i;
        } else if (NeedsEscape(c) && static_cast<unsigned char>(c) != kC1Lead) {
          AppendEscaped({&c, 1}, out);  // \xHH, as standard error writes it
        } else {
          out += c;  // printable, in ASCII or UTF-8
        }
    }
  }
}

// The entry's own box holds the text as typed, which may hold control characters.
void AppendLabelled(const char* label, const std::string& text, std::string& out) {
  out += label;
  AppendEscaped(text, out);
  out += '\n';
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
    // A guessed Z0 would be guessed for every entry: with --strict nothing can run.
    const std::string z0_note = ReadingNote(options.z0);
    if (options.strict && !z0_note.empty()) {
      WriteMessage(err, "--z0 '" + Excerpt(options.z0) + "': " + z0_note);
      return kStatusUsage;
    }
    // Opened first, so that a chart that cannot be written stops the run before any work.
    std::optional<ChartFile> chart;
    if (!options.smith.empty()) chart.emplace(options.smith, options.z0);
    // A Z0 without a digit keeps the warning it has always had.
    if (z0_note == kNoNumberNote) {
      WriteMessage(err, "warning: --z0 '" + Excerpt(options.z0) +
                            "' holds no number; Z0 reads as 0, as in the window");
    } else if (!z0_note.empty()) {
      WriteMessage(err, "warning: --z0 '" + Excerpt(options.z0) + "': " + z0_note);
    }
    if (options.tsv && options.header) pending += TsvHeader(options.extras);

    int status = kStatusOk;
    bool first = true;
    Row row;
    const std::optional<TComplex> z0 = ParsedZ0(options);
    // The row of `entry` to the chart and the output, its error (if any) to `err`.
    const auto write = [&](const std::string& entry) {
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
      if (pending.size() >= io::kBlockSize) hand_on();
    };
    // What the window would only guess fails with --strict, and is said without it; the
    // texts stay the window's either way.
    const auto convert = [&](const std::string& entry) {
      const std::string note = ReadingNote(entry);
      if (options.strict && !note.empty()) {
        row.ClearTexts();
        RowSlots(options.z0, row).Write(InputSlotOf(options.mode), entry);
        row.error = note;
        write(entry);
        return;
      }
      Convert(options, z0, entry, row);
      write(entry);
      if (!note.empty()) {
        hand_on();  // after the entry's own output, as an error's message is
        WriteMessage(err, "warning: " + Excerpt(entry) + ": " + note);
      }
    };

    if (!options.values.empty()) {
      for (const std::string& value : options.values) convert(value);
    } else {
      LineReader lines(in, hand_on, {"standard input"});
      std::string line;
      for (LineStatus got = lines.Next(line); got != LineStatus::kEnd; got = lines.Next(line)) {
        if (got == LineStatus::kLine) {
          convert(line);
          continue;
        }
        // Nothing of a line too long is converted or echoed; messages show its start.
        row.ClearTexts();
        row.error = "line too long";
        write(line);
      }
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
