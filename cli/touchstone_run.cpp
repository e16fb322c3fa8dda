#include "cli/touchstone_run.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "cli/chart_file.h"
#include "cli/exit_status.h"
#include "cli/messages.h"
#include "cli/plot_file.h"
#include "cli/sweep_form.h"
#include "cli/sweep_match.h"
#include "cli/sweep_summary.h"
#include "io/block_size.h"
#include "io/line_reader.h"
#include "io/read_only_file.h"
#include "io/scratch_copy.h"
#include "run/matched_sample.h"
#include "run/row_reading.h"
#include "run/sample_run.h"
#include "run/sweep_plot.h"
#include "run/sweep_traces.h"
#include "run/trace_names.h"
#include "run/transmission_run.h"
#include "text/excerpt.h"
#include "text/frequency_text.h"
#include "touchstone/file_error.h"
#include "touchstone/reader.h"

namespace koberlin::cli {
namespace {

using io::FdInput;
using io::Input;
using io::Output;
using io::StreamError;
using touchstone::FileError;
using touchstone::Point;
using touchstone::Reader;

// How standard input is named in messages and in the file field.
constexpr const char* kStandardInput = "<stdin>";

// What the plot marks: the limit of --rl-limit or --vswr-limit, with --min-band-width,
// and --band.
run::PlotMarks PlotMarksOf(const Options& options) {
  run::PlotMarks marks;
  if (options.rl_limit || options.vswr_limit) marks.limit = SummaryLimit(options);
  if (options.band) marks.band = plot::FrequencyBand{options.band_low_hz, options.band_high_hz};
  return marks;
}

class TouchstoneWriter final : private run::RowSink {
 public:
  TouchstoneWriter(const Options& options, Output& out, Output& err, ChartFile* chart,
                   PlotFile* plot)
      : out_(out),
        err_(err),
        form_(MakeSweepForm(options, options.touchstone_files.size() > 1)),
        ports_(options.ports),
        transmission_(options.transmission),
        band_(options.band),
        band_low_hz_(options.band_low_hz),
        band_high_hz_(options.band_high_hz) {
    if (chart != nullptr) sinks_.push_back(std::make_unique<run::SweepTraces>(chart->chart()));
    if (plot != nullptr) {
      sinks_.push_back(std::make_unique<run::SweepPlot>(plot->plot(), options.plot_quantity,
                                                        PlotMarksOf(options)));
    }
    // Every side output is handed the texts.
    texts_ = form_->ShowsTexts() || !sinks_.empty() ? run::Texts::kWritten : run::Texts::kSkipped;
    form_->StartRun(pending_);
  }

  // `ports_hint` says how a version 1 file's missing port count is given.
  void Convert(const std::string& shown_name, Input& in, const std::string& ports_hint) {
    form_->StartFile(shown_name, std::exchange(first_file_, false), pending_);
    for (const auto& sink : sinks_) sink->StartFile();
    io::LineReader lines(
        in, [this] { HandOn(); }, touchstone::FileLineOptions(shown_name));
    Reader reader(touchstone::LinesFrom(lines), shown_name, ports_, ports_hint);
    if (transmission_) reader.KeepTransmissions();
    file_band_ = {};
    transmissions_started_ = false;
    bool whole = true;
    try {
      run::ReadRows(reader, *this);
    } catch (const FileError& e) {
      Report(e.what(), kStatusEntryFailed);
      all_read_ = whole = false;
    } catch (const StreamError& e) {
      Report(e.what(), kStatusStreamFailed);
      all_read_ = whole = false;
    }
    form_->EndFile(pending_, [this] { HandOn(); });
    for (const auto& sink : sinks_) sink->EndFile();
    // A band that misses the file is no answer: said, as grep's status says it found nothing.
    if (band_ && whole && !file_band_.any_in_band) {
      Report(shown_name + ": no samples from " + HertzText(band_low_hz_, kDrawingHertz) + " to " +
                 HertzText(band_high_hz_, kDrawingHertz) + " (--band); " +
                 (file_band_.low_hz <= file_band_.high_hz
                      ? "its frequencies run from " + HertzText(file_band_.low_hz, kDrawingHertz) +
                            " to " + HertzText(file_band_.high_hz, kDrawingHertz)
                      : std::string("it holds no frequencies")),
             kStatusEntryFailed);
    }
  }

  // With --match: `fd`, read from its start, is read through once for the networks and
  // then converted as seen through them. The networks are told before the file's rows.
  void ConvertMatched(const Options& options, const std::string& shown_name, int fd,
                      const std::string& ports_hint) {
    try {
      FdInput first(fd, shown_name);
      match_ = MatchSweep(options, first, shown_name, ports_hint, [this] { HandOn(); });
      if (lseek(fd, 0, SEEK_SET) < 0) {
        throw StreamError("cannot read " + shown_name + " again: " + std::strerror(errno));
      }
    } catch (const StreamError& e) {
      Unopened(e.what());
      return;
    }
    for (const std::string& told : match_.told) Report(told, kStatusOk);
    if (match_.refused) status_ = std::max(status_, kStatusEntryFailed);
    matching_ = true;
    FdInput second(fd, shown_name);
    Convert(shown_name, second, ports_hint);
    matching_ = false;
  }

  // A file that cannot be opened: reported, and the next file follows.
  void Unopened(const std::string& message) {
    Report(message, kStatusStreamFailed);
    all_read_ = false;
  }

  // A message for `err` after the rows before it, and the status it leaves.
  void Report(const std::string& message, int status) {
    HandOn();
    WriteMessage(err_, message);
    status_ = std::max(status_, status);
  }

  void HandOn() {
    if (pending_.empty()) return;
    try {
      out_.Write(pending_);
    } catch (const StreamError& e) {
      throw OutputFailed{e};
    }
    pending_.clear();
  }

  int status() const { return status_; }
  // Whether every file was read to its end: only then is the chart complete.
  bool all_read() const { return all_read_; }

 private:
  void AddRow(const Reader& reader, const Point& row, std::string_view hertz) override {
    if (!transmission_) return WritePoint(reader, row);
    // A frequency's group delay needs the next one: each is written once the next is read.
    if (!transmissions_started_) transmissions_.Start(row.transmissions.size());
    transmissions_started_ = true;
    if (transmissions_.Add(reader.header().format, hertz, row.transmissions)) {
      WritePoint(reader, held_);
    }
    held_ = row;
  }

  // The frequency still held, if any, once the file ends or is refused: the frequencies
  // read before a fault are written, as without --transmission.
  void EndRows(const Reader& reader) override {
    if (transmission_ && transmissions_.Finish()) WritePoint(reader, held_);
  }

  // A transmission's delay takes in its neighbours whether or not they are in the band:
  // only what is written is picked.
  void WritePoint(const Reader& reader, const Point& point) {
    frequency_.clear();
    point.frequency.AppendHertz(frequency_);
    if (!InBand()) return;
    file_band_.any_in_band = true;
    for (std::size_t port = 0; port < point.reflections.size(); ++port) {
      ConvertPort(reader, point, port);
    }
    if (!transmission_) return;
    const std::size_t ports = point.reflections.size();
    const auto done = transmissions_.done();
    for (std::size_t t = 0; t < done.size(); ++t) {
      const touchstone::MatrixPlace place = touchstone::TransmissionPlace(t, ports);
      path_.clear();
      run::AppendEntryIndices(ports, place.row, place.column, path_);
      const TransmissionSample sample{reader.name(), reader.header(), frequency_, place.row,
                                      place.column,  path_,           done[t]};
      for (const auto& sink : sinks_) sink->AddTransmission(sample);
      form_->AddTransmission(sample, pending_);
      if (done[t].failed()) {
        status_ = std::max(status_, kStatusEntryFailed);
        if (form_->TellsErrors()) {
          Report(reader.name() + ":" + std::to_string(point.line) + ": S" + path_ + ": " +
                     done[t].error,
                 kStatusEntryFailed);
        }
      }
      if (pending_.size() >= io::kBlockSize) HandOn();
    }
  }

  // --band is applied here, so that the form and every side output see the same samples.
  // A frequency beyond the range of a double is in no band.
  bool InBand() {
    if (!band_) return true;
    double hertz = 0;
    const auto [end, ec] =
        std::from_chars(frequency_.data(), frequency_.data() + frequency_.size(), hertz);
    if (ec != std::errc()) return false;
    file_band_.low_hz = std::min(file_band_.low_hz, hertz);
    file_band_.high_hz = std::max(file_band_.high_hz, hertz);
    return band_low_hz_ <= hertz && hertz <= band_high_hz_;
  }

  void ConvertPort(const Reader& reader, const Point& point, std::size_t port) {
    if (!matching_) {
      run::RunSample(reader.header(), port, point.reflections[port], result_, texts_);
    } else if (port < match_.networks.size() && match_.networks[port]) {
      run::RunMatchedSample(reader.header(), port, point.reflections[port], frequency_,
                            *match_.networks[port], result_, texts_);
    } else {
      return;  // refused: its design said so
    }
    if (result_.failed()) status_ = std::max(status_, kStatusEntryFailed);
    std::array<char, 24> digits{};
    const char* end = std::to_chars(digits.data(), digits.data() + digits.size(), port + 1).ptr;
    const std::string_view port_text(digits.data(), static_cast<std::size_t>(end - digits.data()));
    const SweepSample sample{reader.name(), reader.header(), frequency_, port, port_text, result_};
    for (const auto& sink : sinks_) sink->Add(sample);
    form_->Add(sample, pending_);
    if (result_.failed() && form_->TellsErrors()) {
      // The row goes first, so that on a terminal the message follows it.
      Report(reader.name() + ":" + std::to_string(point.line) + ": port " + std::string(port_text) +
                 ": " + result_.error,
             kStatusEntryFailed);
    }
    if (pending_.size() >= io::kBlockSize) HandOn();
  }

  Output& out_;
  Output& err_;
  std::unique_ptr<SweepForm> form_;
  std::vector<std::unique_ptr<SweepSink>> sinks_;  // the chart and the plot, if asked for
  run::Texts texts_;
  std::size_t ports_;  // --ports; 0 if not given
  bool transmission_;
  bool band_;  // --band, from low to high hertz
  double band_low_hz_;
  double band_high_hz_;
  // With --band, what the file being read holds: its frequencies' range, and whether any
  // lies in the band.
  struct FileBand {
    double low_hz = std::numeric_limits<double>::infinity();
    double high_hz = -std::numeric_limits<double>::infinity();
    bool any_in_band = false;
  } file_band_;
  run::Result result_;
  Point held_;  // with --transmission, the frequency before the last read, not yet written
  run::TransmissionSweep transmissions_;
  bool transmissions_started_ = false;  // in the file being read
  std::string path_;
  std::string frequency_;
  std::string pending_;
  bool first_file_ = true;
  bool matching_ = false;  // the file being converted is seen through match_'s networks
  SweepMatch match_;
  int status_ = kStatusOk;
  bool all_read_ = true;
};

// A matched sweep reads its file twice: a stream that can be read once is copied first.
void ConvertMatchedCopy(const Options& options, Input& in, const std::string& shown,
                        const std::string& ports_hint, TouchstoneWriter& writer) {
  std::optional<io::ScratchCopy> copy;
  try {
    copy.emplace(in, shown);
  } catch (const StreamError& e) {
    writer.Unopened(e.what());
    return;
  }
  writer.ConvertMatched(options, shown, copy->fd(), ports_hint);
}

// Every file in turn, then what is left of the output.
void ConvertFiles(const Options& options, Input& in, TouchstoneWriter& writer) {
  const bool matching = options.match_hz.has_value();
  for (const std::string& name : options.touchstone_files) {
    if (name == "-") {
      const std::string hint = "standard input needs --ports N";
      if (matching) {
        ConvertMatchedCopy(options, in, kStandardInput, hint, writer);
      } else {
        writer.Convert(kStandardInput, in, hint);
      }
      continue;
    }
    // Names are shown escaped: in messages, in the file field and to the reader, whose
    // messages quote it. Escaping keeps a name's ".sNp" as it is.
    const std::string shown = Escaped(name);
    const io::ReadOnlyFile file(name);
    if (file.fd() < 0) {
      writer.Unopened("cannot open " + shown + ": " + std::strerror(errno));
      continue;
    }
    FdInput input(file.fd(), shown);
    const std::string hint = "the name does not end in .sNp; --ports N gives it";
    if (!matching) {
      writer.Convert(shown, input, hint);
      continue;
    }
    // A regular file is read twice in place; anything else (a pipe, a device) from a copy.
    struct stat status {};
    if (fstat(file.fd(), &status) == 0 && S_ISREG(status.st_mode)) {
      writer.ConvertMatched(options, shown, file.fd(), hint);
      continue;
    }
    ConvertMatchedCopy(options, input, shown, hint, writer);
  }
  writer.HandOn();
}

}  // namespace

int RunTouchstone(const Options& options, Input& in, Output& out, Output& err) {
  return EndingOnStreamError(err, [&] {
    // Opened first, so that a chart or plot that cannot be written stops the run before
    // any work.
    std::optional<ChartFile> chart;
    if (!options.smith.empty()) chart.emplace(options.smith, run::kSweepChartZ0, options.chart);
    std::optional<PlotFile> plot;
    if (!options.plot.empty()) {
      plot.emplace(
          options.plot, options.plot_quantity,
          options.log_frequency ? plot::FrequencyScale::kLog : plot::FrequencyScale::kLinear);
    }
    TouchstoneWriter writer(options, out, err, chart ? &*chart : nullptr, plot ? &*plot : nullptr);
    try {
      ConvertFiles(options, in, writer);
    } catch (const OutputFailed& failure) {
      throw failure.error;
    } catch (const std::system_error& e) {  // the temporary file that holds the traces
      throw StreamError(std::string("cannot keep the chart's traces: ") + e.what());
    }
    if (chart && writer.all_read()) {
      chart->Finish();
    } else if (chart) {
      // Half a sweep must not replace a chart of the whole one.
      WriteMessage(err, chart->name() + ": not written, as not every file was read through");
    }
    if (plot && writer.all_read()) {
      plot->Finish();
    } else if (plot) {
      WriteMessage(err, plot->name() + ": not written, as not every file was read through");
    }
    return writer.status();
  });
}

}  // namespace koberlin::cli
