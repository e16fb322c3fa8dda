#include "cli/uncertainty_run.h"

#include <cerrno>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "cli/exit_status.h"
#include "cli/messages.h"
#include "cli/uncertainty_forms.h"
#include "core/float_error.h"
#include "io/block_size.h"
#include "io/line_reader.h"
#include "io/read_only_file.h"
#include "run/entry_run.h"
#include "run/sample_run.h"
#include "text/excerpt.h"
#include "text/reading_note.h"
#include "text/shortest_decimal.h"
#include "touchstone/file_error.h"
#include "touchstone/reader.h"

namespace koberlin::cli {
namespace {

using io::Input;
using io::Output;
using io::StreamError;
using matching::MismatchUncertainty;
using matching::Phases;
using touchstone::FileError;

// A gamma or an impedance fixes the reflection's phase; a return loss or a VSWR stands for
// a magnitude, whatever angle it is typed with.
Phases PhasesOf(TCalcMode mode) {
  return mode == cmReflCoeff || mode == cmImpedance ? Phases::kKnown : Phases::kUnknown;
}

// The figures of `gs` and `gl`, or the error that stopped them ("" if none).
std::string WorkOut(TComplex gs, TComplex gl, Phases phases, MismatchUncertainty& figures) {
  try {
    figures = matching::WorkOutMismatchUncertainty(gs, gl, phases);
  } catch (const FloatingPointError& e) {
    return ShownMessage(e);
  }
  return "";
}

// Hands `pending` on to `out` at the sizes the other runs write.
class Pending {
 public:
  explicit Pending(Output& out) : out_(out) {}
  std::string& text() { return text_; }
  void HandOn() {
    if (text_.empty()) return;
    out_.Write(text_);
    text_.clear();
  }
  void HandOnIfFull() {
    if (text_.size() >= io::kBlockSize) HandOn();
  }

 private:
  Output& out_;
  std::string text_;
};

// Z0 and the other port are read once for every entry: a guess in either stops the run
// with --strict, and is said once without it, as the batch run says Z0's.
std::optional<int> CheckReadings(const Options& options, Output& err) {
  const std::string z0_note = ReadingNote(options.z0);
  const std::string other_note = ReadingNote(options.uncertainty_with);
  const auto named = [](std::string_view option, const std::string& text) {
    return std::string(option) + " '" + Excerpt(text) + "': ";
  };
  if (options.strict && !(z0_note.empty() && other_note.empty())) {
    WriteMessage(err, z0_note.empty()
                          ? named("--uncertainty-with", options.uncertainty_with) + other_note
                          : named("--z0", options.z0) + z0_note);
    return kStatusUsage;
  }
  if (z0_note == kNoNumberNote) {
    WriteMessage(err, "warning: --z0 '" + Excerpt(options.z0) +
                          "' holds no number; Z0 reads as 0, as in the window");
  } else if (!z0_note.empty()) {
    WriteMessage(err, "warning: " + named("--z0", options.z0) + z0_note);
  }
  if (!other_note.empty()) {
    WriteMessage(err,
                 "warning: " + named("--uncertainty-with", options.uncertainty_with) + other_note);
  }
  return std::nullopt;
}

int RunEntries(const Options& options, Input& in, Output& out, Output& err) {
  Pending pending(out);
  return EndingOnStreamError(err, [&] {
    if (const std::optional<int> refused = CheckReadings(options, err)) return *refused;
    const run::EntryRun entry_run(options.mode, options.z0, false);
    run::Result result;
    entry_run.Run(options.uncertainty_with, result);
    if (result.failed()) {
      WriteMessage(
          err, "--uncertainty-with '" + Excerpt(options.uncertainty_with) + "': " + result.error);
      return kStatusEntryFailed;
    }
    const TComplex other = result.values.ReflCoeff;
    const Phases phases = PhasesOf(options.mode);
    const std::unique_ptr<UncertaintyForm> form =
        MakeUncertaintyEntryForm(options, options.uncertainty_with);
    form->StartRun(pending.text());

    int status = kStatusOk;
    bool first = true;
    MismatchUncertainty figures;
    // `entry` is shown in the row, `typed` in the message: a line too long has the one
    // empty and the other holding its start.
    const auto write = [&](std::string_view entry, std::string_view typed,
                           const std::string& error) {
      form->Add({entry, error.empty() ? &figures : nullptr, error}, first, pending.text());
      first = false;
      if (!error.empty()) {
        status = kStatusEntryFailed;
        if (form->TellsErrors()) {
          pending.HandOn();  // the block first, its message after it
          WriteMessage(err, Excerpt(typed) + ": " + error);
        }
      }
      pending.HandOnIfFull();
    };
    const auto convert = [&](const std::string& entry) {
      const std::string note = ReadingNote(entry);
      if (options.strict && !note.empty()) {
        write(entry, entry, note);
        return;
      }
      entry_run.Run(entry, result);
      write(entry, entry,
            result.failed() ? result.error
                            : WorkOut(result.values.ReflCoeff, other, phases, figures));
      if (!note.empty()) {
        pending.HandOn();
        WriteMessage(err, "warning: " + Excerpt(entry) + ": " + note);
      }
    };

    if (!options.values.empty()) {
      for (const std::string& value : options.values) convert(value);
    } else {
      io::LineReader lines(in, [&] { pending.HandOn(); }, {"standard input"});
      std::string line;
      for (io::LineStatus got = lines.Next(line); got != io::LineStatus::kEnd;
           got = lines.Next(line)) {
        if (got == io::LineStatus::kLine) {
          convert(line);
        } else {
          write("", line, "line too long");  // nothing of it is echoed
        }
      }
    }
    pending.HandOn();
    return status;
  });
}

// One of the two files, a frequency at a time. Only one port is taken: without a count of
// its own, a file is read as a one-port file.
class PortFile {
 public:
  PortFile(const std::string& shown, Input& in, std::size_t ports, std::function<void()> hand_on)
      : lines_(in, std::move(hand_on), touchstone::FileLineOptions(shown)),
        reader_(touchstone::LinesFrom(lines_), shown, ports == 0 ? 1 : ports) {}

  // The next frequency; false at the file's end. Throws FileError and StreamError.
  bool Next() {
    if (!reader_.Next(point_)) return false;
    if (point_.reflections.size() != 1) {
      throw FileError(name(), point_.line,
                      std::to_string(point_.reflections.size()) +
                          " ports; --uncertainty-with compares one-port files");
    }
    hertz_.clear();
    point_.frequency.AppendHertz(hertz_);
    return true;
  }

  // Runs the frequency's entry through the flow, as a converted file's row is run.
  const run::Result& Run() {
    run::RunSample(reader_.header(), 0, point_.reflections.front(), result_, run::Texts::kSkipped);
    return result_;
  }

  Real6 reference() const { return Real6::Store(reader_.header().references.front()); }
  const std::string& name() const { return reader_.name(); }
  std::size_t line() const { return point_.line; }
  const touchstone::Frequency& frequency() const { return point_.frequency; }
  const std::string& hertz() const { return hertz_; }

 private:
  io::LineReader lines_;
  touchstone::Reader reader_;
  touchstone::Point point_;
  std::string hertz_;
  run::Result result_;
};

std::string OhmsText(Real6 value) {
  std::string text;
  AppendShortestDecimal(value, text);
  return text + " ohms";
}

// The rows of the frequencies both files share, until either ends or they part. Returns
// the status of the rows; throws FileError where the files do not agree.
int WriteRows(PortFile& port, PortFile& other, UncertaintyForm& form, std::string& pending,
              const std::function<void()>& hand_on, Output& err) {
  int status = kStatusOk;
  MismatchUncertainty figures;
  for (bool first = true;; first = false) {
    const bool more = port.Next();
    if (more != other.Next()) {
      if (more) {
        throw FileError(other.name(), 0,
                        "ends before " + port.name() + ":" + std::to_string(port.line()) + " (" +
                            port.hertz() + " Hz)");
      }
      throw FileError(other.name(), other.line(),
                      "frequency " + other.hertz() + " Hz after " + port.name() + " ended");
    }
    if (!more) return status;
    if (port.frequency() < other.frequency() || other.frequency() < port.frequency()) {
      throw FileError(other.name(), other.line(),
                      "frequency " + other.hertz() + " Hz does not match " + port.name() + ":" +
                          std::to_string(port.line()) + " (" + port.hertz() + " Hz)");
    }
    if (first && !(port.reference() == other.reference())) {
      throw FileError(other.name(), other.line(),
                      "reference " + OhmsText(other.reference()) + " where " + port.name() +
                          " has " + OhmsText(port.reference()) + "; both ports need the same");
    }
    const run::Result& result = port.Run();
    const run::Result& other_result = other.Run();
    std::string error = result.failed() ? result.error : other_result.error;
    const PortFile& failed = result.failed() ? port : other;
    if (error.empty()) {
      error =
          WorkOut(result.values.ReflCoeff, other_result.values.ReflCoeff, Phases::kKnown, figures);
    }
    form.Add({port.hertz(), error.empty() ? &figures : nullptr, error}, first, pending);
    if (!error.empty()) {
      status = kStatusEntryFailed;
      if (form.TellsErrors()) {
        hand_on();
        WriteMessage(err, failed.name() + ":" + std::to_string(failed.line()) + ": " + error);
      }
    }
    if (pending.size() >= io::kBlockSize) hand_on();
  }
}

int RunFiles(const Options& options, Input& in, Output& out, Output& err) {
  Pending pending(out);
  // Standard input is read through `in`, a file through one of its own; both are opened
  // before a row is written.
  struct Opened {
    std::string shown;
    std::optional<io::ReadOnlyFile> file;
    std::optional<io::FdInput> input;
  };
  const auto open_file = [&](const std::string& name, Opened& opened) {
    if (name == "-") {
      opened.shown = "<stdin>";
      return true;
    }
    opened.shown = Escaped(name);
    opened.file.emplace(name);
    if (opened.file->fd() < 0) {
      WriteMessage(err, "cannot open " + opened.shown + ": " + std::strerror(errno));
      return false;
    }
    opened.input.emplace(opened.file->fd(), opened.shown);
    return true;
  };
  Opened port_file;
  Opened other_file;
  if (!open_file(options.touchstone_files.front(), port_file) ||
      !open_file(options.uncertainty_with, other_file)) {
    return kStatusStreamFailed;
  }
  return EndingOnStreamError(err, [&] {
    const auto hand_on = [&] {
      try {
        pending.HandOn();
      } catch (const StreamError& e) {
        throw OutputFailed{e};
      }
    };
    PortFile port(port_file.shown, port_file.input ? *port_file.input : in, options.ports, hand_on);
    PortFile other(other_file.shown, other_file.input ? *other_file.input : in, 1, hand_on);
    const std::unique_ptr<UncertaintyForm> form = MakeUncertaintySweepForm(options);
    form->StartRun(pending.text());
    int status = kStatusOk;
    try {
      status = WriteRows(port, other, *form, pending.text(), hand_on, err);
    } catch (const OutputFailed& failure) {
      throw failure.error;
    } catch (const FileError& e) {
      pending.HandOn();
      WriteMessage(err, e.what());
      status = kStatusEntryFailed;
    } catch (const StreamError& e) {
      pending.HandOn();
      WriteMessage(err, e.what());
      status = kStatusStreamFailed;
    }
    pending.HandOn();
    return status;
  });
}

}  // namespace

int RunUncertainty(const Options& options, Input& in, Output& out, Output& err) {
  if (options.touchstone_files.empty()) return RunEntries(options, in, out, err);
  return RunFiles(options, in, out, err);
}

}  // namespace koberlin::cli
