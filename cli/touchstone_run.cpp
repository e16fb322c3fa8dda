#include "cli/touchstone_run.h"

#include <fcntl.h>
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
#include <vector>

#include "calc/power_texts.h"
#include "cli/batch.h"
#include "cli/chart_file.h"
#include "cli/messages.h"
#include "cli/row_slots.h"
#include "core/float_error.h"
#include "io/block_size.h"
#include "io/line_reader.h"
#include "text/excerpt.h"
#include "touchstone/file_error.h"
#include "touchstone/port_entry.h"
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

// The chart's caption: each port's reflection is drawn against its own reference.
constexpr const char* kChartZ0 = "per port";

constexpr const char* kTsvHeader =
    "frequency_hz\tport\treflection_coefficient\timpedance\treturn_loss\tvswr\t"
    "mismatch_loss\treflected_power\terror\n";

// The table's columns: heading and width. A text longer than its column pushes the rest
// of its line along rather than being cut.
struct Column {
  const char* heading;
  std::size_t width;
};
constexpr Column kColumns[] = {
    {"Frequency (Hz)", 14}, {"Port", 4},  {"Reflection Coefficient", 22}, {"Impedance", 24},
    {"Return Loss", 25},    {"VSWR", 22}, {"Mismatch Loss", 13},          {"Reflected Power", 15},
    {"Error", 0},
};

void AppendTableLine(const std::array<std::string_view, std::size(kColumns)>& cells,
                     std::string& out) {
  for (std::size_t c = 0; c < cells.size(); ++c) {
    out += cells[c];
    if (kColumns[c].width > cells[c].size()) out.append(kColumns[c].width - cells[c].size(), ' ');
    out += "  ";
  }
  out.erase(out.find_last_not_of(' ') + 1);
  out += '\n';
}

// A file opened for reading, closed when done with.
class FileInput {
 public:
  explicit FileInput(const std::string& path) : fd_(open(path.c_str(), O_RDONLY | O_CLOEXEC)) {}
  FileInput(const FileInput&) = delete;
  FileInput& operator=(const FileInput&) = delete;
  ~FileInput() {
    if (fd_ >= 0) close(fd_);
  }
  int fd() const { return fd_; }

 private:
  int fd_;
};

// Output that failed: the run cannot go on, unlike after a file that cannot be read.
struct OutputFailed {
  StreamError error;
};

class TouchstoneWriter {
 public:
  TouchstoneWriter(const Options& options, Output& out, Output& err, ChartFile* chart)
      : options_(options), out_(out), err_(err), chart_(chart), slots_("", row_) {
    // Even a run without a single row says what its rows would hold.
    if (options_.tsv) pending_.append(several_files_ ? "file\t" : "").append(kTsvHeader);
  }

  // `ports_hint` says how a version 1 file's missing port count is given.
  void Convert(const std::string& shown_name, Input& in, const std::string& ports_hint) {
    if (!options_.tsv) {
      if (several_files_) {
        if (!first_file_) pending_ += '\n';
        pending_ += "==> " + shown_name + " <==\n";
      }
      std::array<std::string_view, std::size(kColumns)> headings;
      std::transform(std::begin(kColumns), std::end(kColumns), headings.begin(),
                     [](const Column& c) { return std::string_view(c.heading); });
      AppendTableLine(headings, pending_);
    }
    first_file_ = false;
    traces_.clear();
    io::LineReader lines(
        in, [this] { HandOn(); }, touchstone::FileLineOptions(shown_name));
    Reader reader(touchstone::LinesFrom(lines), shown_name, options_.ports, ports_hint);
    try {
      while (reader.Next(point_)) {
        frequency_.clear();
        point_.frequency.AppendHertz(frequency_);
        if (chart_ != nullptr) StartTraces(reader);
        for (std::size_t port = 0; port < point_.reflections.size(); ++port) {
          ConvertPort(reader, port);
        }
      }
    } catch (const FileError& e) {
      Report(e.what(), kStatusEntryFailed);
      all_read_ = false;
    } catch (const StreamError& e) {
      Report(e.what(), kStatusStreamFailed);
      all_read_ = false;
    }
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
  // One trace per port of the file, named after the file and the port's entry ("S11").
  void StartTraces(const Reader& reader) {
    hertz_ = std::numeric_limits<double>::quiet_NaN();
    std::from_chars(frequency_.data(), frequency_.data() + frequency_.size(), hertz_);
    if (!traces_.empty()) return;
    const char kind = touchstone::LetterOf(reader.header().parameter);
    for (std::size_t port = 1; port <= point_.reflections.size(); ++port) {
      const std::string index = std::to_string(port);
      traces_.push_back(chart_->chart().AddTrace(reader.name() + " " + kind + index +
                                                 (port < 10 ? "" : ",") + index));
    }
  }

  void AddToChart(std::size_t port) {
    constexpr double kNoPoint = std::numeric_limits<double>::quiet_NaN();
    const bool drawn = row_.error.empty();
    chart_->chart().AddTracePoint(
        traces_[port], hertz_, drawn ? row_.refl_coeff_value.Re.ToDouble() : kNoPoint,
        drawn ? row_.refl_coeff_value.Im.ToDouble() : kNoPoint, RowTitle(row_, true).lines());
  }

  void ConvertPort(const Reader& reader, std::size_t port) {
    row_.ClearTexts();
    CalcValues values;
    try {
      touchstone::ConvertEntry(reader.header(), port, point_.reflections[port], slots_, values);
      row_.refl_coeff_value = values.ReflCoeff;
      WritePowerTexts(values.ReflCoeff, row_.mismatch_loss, row_.reflected_power);
    } catch (const FloatingPointError& e) {
      row_.error = ShownMessage(e);
      status_ = std::max(status_, kStatusEntryFailed);
    }
    std::array<char, 24> digits{};
    const char* end = std::to_chars(digits.data(), digits.data() + digits.size(), port + 1).ptr;
    const std::string_view port_text(digits.data(), static_cast<std::size_t>(end - digits.data()));
    if (chart_ != nullptr) AddToChart(port);
    if (options_.tsv) {
      AppendTsvRow(reader.name(), port_text);
    } else {
      AppendTableLine({frequency_, port_text, row_.refl_coeff, row_.impedance, row_.return_loss,
                       row_.vswr, row_.mismatch_loss, row_.reflected_power, row_.error},
                      pending_);
      if (!row_.error.empty()) {
        // The row goes first, so that on a terminal the message follows it.
        Report(reader.name() + ":" + std::to_string(point_.line) + ": port " +
                   std::string(port_text) + ": " + row_.error,
               kStatusEntryFailed);
      }
    }
    if (pending_.size() >= io::kBlockSize) HandOn();
  }

  void AppendTsvRow(const std::string& name, std::string_view port) {
    if (several_files_) pending_.append(name).append(1, '\t');
    pending_.append(frequency_).append(1, '\t').append(port).append(1, '\t');
    for (const std::string* field : {&row_.refl_coeff, &row_.impedance, &row_.return_loss,
                                     &row_.vswr, &row_.mismatch_loss, &row_.reflected_power}) {
      pending_.append(*field).append(1, '\t');
    }
    pending_.append(row_.error).append(1, '\n');
  }

  const Options& options_;
  Output& out_;
  Output& err_;
  ChartFile* chart_;                    // null without --smith
  std::vector<smith::TraceId> traces_;  // the current file's, one per port
  double hertz_ = 0;                    // the current frequency, for the chart
  const bool several_files_ = options_.touchstone_files.size() > 1;
  Row row_;
  RowSlots slots_;  // the flow writes into row_; it reads no slot
  Point point_;
  std::string frequency_;
  std::string pending_;
  bool first_file_ = true;
  int status_ = kStatusOk;
  bool all_read_ = true;
};

}  // namespace

int RunTouchstone(const Options& options, Input& in, Output& out, Output& err) {
  // Opened first, so that a chart that cannot be written stops the run before any work.
  std::optional<ChartFile> chart;
  try {
    if (!options.smith.empty()) chart.emplace(options.smith, kChartZ0);
  } catch (const StreamError& e) {
    WriteMessage(err, e.what());
    return kStatusStreamFailed;
  }
  TouchstoneWriter writer(options, out, err, chart ? &*chart : nullptr);
  try {
    for (const std::string& name : options.touchstone_files) {
      if (name == "-") {
        writer.Convert(kStandardInput, in, "standard input needs --ports N");
        continue;
      }
      // Names are shown escaped: in messages, in the file field and to the reader, whose
      // messages quote it. Escaping keeps a name's ".sNp" as it is.
      const std::string shown = Escaped(name);
      const FileInput file(name);
      if (file.fd() < 0) {
        writer.Unopened("cannot open " + shown + ": " + std::strerror(errno));
        continue;
      }
      FdInput input(file.fd(), shown);
      writer.Convert(shown, input, "the name does not end in .sNp; --ports N gives it");
    }
    writer.HandOn();
    if (chart && writer.all_read()) {
      chart->Finish();
    } else if (chart) {
      // Half a sweep must not replace a chart of the whole one.
      WriteMessage(err, chart->name() + ": not written, as not every file was read through");
    }
    return writer.status();
  } catch (const OutputFailed& failure) {
    WriteMessage(err, failure.error.what());
    return kStatusStreamFailed;
  } catch (const StreamError& e) {  // the chart
    WriteMessage(err, e.what());
    return kStatusStreamFailed;
  } catch (const std::system_error& e) {  // the temporary file that holds the traces
    WriteMessage(err, std::string("cannot keep the chart's traces: ") + e.what());
    return kStatusStreamFailed;
  }
}

}  // namespace koberlin::cli
