/*
 * Reads a network file row by row into a Sweep. LoadSweep stacks a cancellable polled input, a
 * byte counter for progress, a line reader and a touchstone reader, then run::ReadRows hands each
 * row to SweepFiller. The first row fixes the sweep's traces from its counts of reflections and
 * transmissions; after 1024 rows the vectors are reserved from the file's size. Each reflection
 * goes through the run service and is kept as Γ, or as NaN with a failure record; transmissions go
 * to a TransmissionFiller. Cancel, format and stream errors end the read with the rows so far kept
 * and become the outcome's kind.
 */
#include "ui/measurement/sweep_loader.h"

#include <sys/stat.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <limits>
#include <optional>
#include <utility>

#include "core/float_error.h"
#include "io/line_reader.h"
#include "io/read_only_file.h"
#include "io/streams.h"
#include "run/row_reading.h"
#include "run/sample_run.h"
#include "sweep/sample_result.h"
#include "sweep/sweep.h"
#include "sweep/sweep_record.h"
#include "text/excerpt.h"
#include "touchstone/file_error.h"
#include "touchstone/reader.h"
#include "ui/measurement/transmission_filler.h"

namespace koberlin::measurement {

namespace {

// Stands for a frequency whose text does not parse, since from_chars leaves its value as it was,
// and for a failed sample's Γ.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Rows read before the sweep's vectors are sized from the file's length: enough for the
// bytes per row to be typical, few enough that the early growth costs nothing.
constexpr std::size_t kRowsBeforeReserving = 1024;

// The file's bytes, counted for the progress bar.
class CountingInput final : public io::Input {
 public:
  // `count` may be null: nothing is counted. Relaxed adds suffice, as the count only feeds the
  // progress bar.
  CountingInput(io::Input& input, std::atomic<std::uint64_t>* count)
      : input_(input), count_(count) {}
  std::size_t Read(char* buffer, std::size_t size) override {
    const std::size_t got = input_.Read(buffer, size);
    if (count_ != nullptr) count_->fetch_add(got, std::memory_order_relaxed);
    return got;
  }

 private:
  io::Input& input_;
  std::atomic<std::uint64_t>* count_;
};

// Thrown from the input's poll and from AddRow, and caught in LoadSweep.
struct Cancelled {};

// The rows before a fault are kept, as the converter writes them; a cancelled read's
// transmissions are dropped with the filler.
class SweepFiller final : public run::RowSink {
 public:
  SweepFiller(sweep::Sweep& sweep, const LoadControl& control, std::uint64_t file_bytes,
              bool transmissions)
      : sweep_(sweep), control_(control), file_bytes_(file_bytes), transmissions_(transmissions) {}

  void AddRow(const touchstone::Reader& reader, const touchstone::Point& row,
              std::string_view hertz) override {
    // Checked per row too, so a read ends at the next row whenever cancel is set.
    if (control_.cancel != nullptr && control_.cancel->load(std::memory_order_relaxed)) {
      throw Cancelled{};
    }
    // An empty frequency vector marks the first row, whose layout sizes the traces; the filler is
    // made after Start has sized the transmissions.
    if (sweep_.frequency_hz.empty()) {
      Start(reader.header(), row);
      if (transmissions_) {
        filler_.emplace(sweep_.transmissions, sweep_.record.transmissions, reader.header().format);
      }
    }
    // Only once: when 1024 points are held, before the next is added.
    if (sweep_.frequency_hz.size() == kRowsBeforeReserving) Reserve();
    AddPoint(reader.header(), row, hertz);
    if (filler_) filler_->Add(row.line, hertz, row.transmissions);
  }

  void EndRows(const touchstone::Reader& /*reader*/) override {
    if (filler_) filler_->Finish();
  }

 private:
  void Start(const touchstone::Header& header, const touchstone::Point& row) {
    sweep::SweepRecord& record = sweep_.record;
    record.header = header;
    // Each reflection trace runs from a port to itself; each transmission's row and column come
    // from its index and the port count.
    sweep_.reflections.resize(row.reflections.size());
    record.reflections.resize(row.reflections.size());
    for (std::size_t port = 0; port < sweep_.reflections.size(); ++port) {
      sweep_.reflections[port].to = sweep_.reflections[port].from = port;
    }
    sweep_.transmissions.resize(row.transmissions.size());
    record.transmissions.resize(row.transmissions.size());
    for (std::size_t t = 0; t < sweep_.transmissions.size(); ++t) {
      const touchstone::MatrixPlace place =
          touchstone::TransmissionPlace(t, row.reflections.size());
      sweep_.transmissions[t].to = place.row;
      sweep_.transmissions[t].from = place.column;
    }
  }

  // The rows the rest of the file holds at the bytes per row so far, and a little more,
  // so that the vectors are not copied while they grow: a copy would hold both at once.
  void Reserve() {
    // An unknown size (fstat failed or gave 0) or no byte count leaves the vectors to grow as
    // usual.
    if (control_.bytes_read == nullptr || file_bytes_ == 0) return;
    const std::uint64_t read = control_.bytes_read->load(std::memory_order_relaxed);
    if (read == 0) return;
    // Multiplying before dividing keeps the precision, and /50*51 adds 2%. For 10,000,000 bytes
    // with 200,000 read: 10,000,000·1024/200,000 = 51,200, /50·51 = 52,224, plus 1024 gives 53,248
    // rows.
    const std::size_t rows =
        static_cast<std::size_t>(file_bytes_ * kRowsBeforeReserving / read / 50 * 51) +
        kRowsBeforeReserving;
    sweep_.frequency_hz.reserve(rows);
    for (sweep::Trace& trace : sweep_.reflections) {
      trace.re.reserve(rows);
      trace.im.reserve(rows);
    }
    if (filler_) filler_->Reserve(rows);
    // Inputs are kept only for non-S parameters, as AddReflection keeps them.
    if (sweep_.record.header.parameter != touchstone::Parameter::S) {
      for (sweep::ReflectionRecord& record : sweep_.record.reflections) record.inputs.reserve(rows);
    }
  }

  void AddPoint(const touchstone::Header& header, const touchstone::Point& row,
                std::string_view hertz) {
    // The index of this sample, counted before its frequency is pushed.
    const std::size_t sample = sweep_.frequency_hz.size();
    double hz = kNaN;
    std::from_chars(hertz.data(), hertz.data() + hertz.size(), hz);
    sweep_.frequency_hz.push_back(hz);
    // The file's text is kept only where the shortest text of the parsed value would not give it
    // back, so the converter's texts can be rebuilt.
    if (sweep::ShortestHertz(hz) != hertz) {
      sweep_.record.frequency_texts.push_back({sample, std::string(hertz)});
    }
    for (std::size_t port = 0; port < row.reflections.size(); ++port) {
      AddReflection(header, row, port, sample);
    }
  }

  void AddReflection(const touchstone::Header& header, const touchstone::Point& row,
                     std::size_t port, std::size_t sample) {
    const touchstone::Entry& entry = row.reflections[port];
    // result_ is reused for every sample; its texts are skipped.
    run::RunSample(header, port, entry, result_, run::Texts::kSkipped);
    sweep::Trace& trace = sweep_.reflections[port];
    sweep::ReflectionRecord& record = sweep_.record.reflections[port];
    const bool keeps_inputs = header.parameter != touchstone::Parameter::S;
    std::optional<TComplex> input;
    // The input value is parsed only when it is kept or a failure records it; a floating-point
    // error leaves it empty, kept as zero in inputs and as no value in the failure.
    if (keeps_inputs || result_.failed()) {
      try {
        input = run::SampleValue(header.format, entry);
      } catch (const FloatingPointError&) {
      }
    }
    if (keeps_inputs) record.inputs.push_back(input.value_or(TComplex{}));
    if (result_.failed()) {
      // NaN keeps every trace's index in step with frequency_hz.
      trace.re.push_back(kNaN);
      trace.im.push_back(kNaN);
      record.failures.push_back({sample, input, result_.error, row.line});
      return;
    }
    trace.re.push_back(result_.values.ReflCoeff.Re.ToDouble());
    trace.im.push_back(result_.values.ReflCoeff.Im.ToDouble());
  }

  sweep::Sweep& sweep_;
  const LoadControl& control_;
  std::uint64_t file_bytes_;
  bool transmissions_;  // kept
  run::Result result_;
  std::optional<TransmissionFiller> filler_;  // last: its thread ends first
};

}  // namespace

LoadOutcome LoadSweep(const std::string& path, sweep::Sweep& sweep, const LoadControl& control) {
  // Cleared first, so a file that cannot be opened leaves an empty sweep naming it.
  sweep = sweep::Sweep{};
  sweep.file = path;
  const std::string shown = Escaped(path);
  // Neither the open nor a read waits for a FIFO's writer beyond the next check of
  // cancel: a read is always cancellable, and closing the window always ends it.
  const io::ReadOnlyFile file(path, io::ReadOnlyFile::Waiting::kNever);
  if (file.fd() < 0) {
    // errno is still the open's, as nothing else is called between.
    return {LoadOutcome::Kind::kUnreadable, "cannot open " + shown + ": " + std::strerror(errno)};
  }
  struct stat status {};
  // 0 when fstat fails, which turns reserving off.
  const std::uint64_t file_bytes =
      fstat(file.fd(), &status) == 0 ? static_cast<std::uint64_t>(status.st_size) : 0;
  // Called while the input waits for data, so a silent FIFO still ends once cancel is set.
  io::PolledInput polled(file.fd(), shown, [&control] {
    if (control.cancel != nullptr && control.cancel->load(std::memory_order_relaxed)) {
      throw Cancelled{};
    }
  });
  CountingInput input(polled, control.bytes_read);
  io::LineReader lines(
      input, [] {}, touchstone::FileLineOptions(shown));
  touchstone::Reader reader(touchstone::LinesFrom(lines), shown, 0,
                            "the name does not end in .sNp");
  // The port count is read from the name; 1-port files have no transmissions to keep.
  const std::size_t ports = touchstone::PortsFromName(path);
  const bool transmissions = ports >= 2 && ports <= touchstone::kMaxTransmissionPorts;
  if (transmissions) reader.KeepTransmissions();
  SweepFiller filler(sweep, control, file_bytes, transmissions);
  try {
    // Whatever rows were added before an exception stay in the sweep; std::bad_alloc is not
    // caught.
    run::ReadRows(reader, filler);
  } catch (const Cancelled&) {
    return {LoadOutcome::Kind::kCancelled, {}};
  } catch (const touchstone::FileError& e) {
    return {LoadOutcome::Kind::kMalformed, e.what()};
  } catch (const io::StreamError& e) {
    return {LoadOutcome::Kind::kUnreadable, e.what()};
  }
  // Default: kRead with an empty message.
  return {};
}

}  // namespace koberlin::measurement
