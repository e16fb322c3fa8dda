#include "cli/batch.h"

#include <memory>
#include <optional>
#include <string_view>

#include "cli/chart_file.h"
#include "cli/entry_form.h"
#include "cli/messages.h"
#include "io/block_size.h"
#include "io/line_reader.h"
#include "run/entry_run.h"
#include "text/excerpt.h"
#include "text/reading_note.h"

namespace koberlin::cli {

using io::Input;
using io::LineReader;
using io::LineStatus;
using io::Output;
using io::StreamError;

int RunBatch(const Options& options, Input& in, Output& out, Output& err) {
  std::string pending;
  const auto hand_on = [&] {
    if (pending.empty()) return;
    out.Write(pending);
    pending.clear();
  };
  return EndingOnStreamError(err, [&] {
    // A guessed Z0 would be guessed for every entry: with --strict nothing can run.
    const std::string z0_note = ReadingNote(options.z0);
    if (options.strict && !z0_note.empty()) {
      WriteMessage(err, "--z0 '" + Excerpt(options.z0) + "': " + z0_note);
      return kStatusUsage;
    }
    // Opened first, so that a chart that cannot be written stops the run before any work.
    std::optional<ChartFile> chart;
    if (!options.smith.empty()) chart.emplace(options.smith, options.z0, options.chart);
    // A Z0 without a digit keeps the warning it has always had.
    if (z0_note == kNoNumberNote) {
      WriteMessage(err, "warning: --z0 '" + Excerpt(options.z0) +
                            "' holds no number; Z0 reads as 0, as in the window");
    } else if (!z0_note.empty()) {
      WriteMessage(err, "warning: --z0 '" + Excerpt(options.z0) + "': " + z0_note);
    }
    const std::unique_ptr<EntryForm> form = MakeEntryForm(options);
    form->StartRun(pending);

    int status = kStatusOk;
    bool first = true;
    // The numbers for tools hold the extras' values whether or not the texts are asked for.
    const run::EntryRun entry_run(options.mode, options.z0,
                                  options.extras || options.csv || options.json);
    run::Result result;
    // The result of `entry` to the chart and the output, its error (if any) to `err`.
    const auto write = [&](const std::string& entry) {
      if (chart) chart->AddEntry(entry, result, options.extras);
      form->Add(entry, result, first, pending);
      // The run's error, or why the form could not add its part (a network) for the entry.
      const std::string_view error =
          result.failed() ? std::string_view(result.error) : form->Refusal();
      if (!error.empty()) status = kStatusEntryFailed;
      if (!error.empty() && form->TellsErrors()) {
        // The block goes first, so that with both streams on one terminal the message
        // follows the entry it belongs to.
        hand_on();
        WriteMessage(err, Excerpt(entry) + ": " + std::string(error));
      }
      first = false;
      if (pending.size() >= io::kBlockSize) hand_on();
    };
    // What the window would only guess fails with --strict, and is said without it; the
    // texts stay the window's either way.
    const auto convert = [&](const std::string& entry) {
      const std::string note = ReadingNote(entry);
      if (options.strict && !note.empty()) {
        entry_run.Refuse(entry, note, result);
        write(entry);
        return;
      }
      entry_run.Run(entry, result);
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
        result.ClearTexts();
        result.error = "line too long";
        write(line);
      }
    }
    hand_on();
    if (chart) chart->Finish();
    return status;
  });
}

}  // namespace koberlin::cli
