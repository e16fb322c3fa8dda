// The Touchstone reader, fed by the line reader, and every entry it yields through the
// calculation flow, on any bytes. Input: one byte picks the file name and so the port count
// of a version 1 file
// ("1" to "4" give .s1p to .s4p, "5" gives .ts, read as one port; any byte picks one), the
// rest is the file.
// Invariants: the only error is a FileError whose message names the file (and the line
// being read, counted as an editor counts it); every frequency has one entry per port,
// starts on a later line than the one before, is not below 0 and not below the one before;
// each port's reference is above 0 once stored (neither stored as 0 nor past the stored
// range) and one the text states (50, an option line's R or a [Reference] value, collected
// here from the text alone, a byte-order mark at its start dropped); a one-port file that
// reads without an error gave one frequency for each of its data lines, none lost; each
// entry converts or fails with the calculator's overflow or invalid-operation error.
// With the transmissions kept, the file reads the same frequencies and reflections, or is
// refused earlier only for an entry off the diagonal out of range or for its port count;
// each frequency has N * (N - 1) transmissions, the same both ways round in a lower or
// upper matrix; each runs and its group delay forms, or fails with the calculator's
// overflow, invalid-operation or (equal frequencies) division error.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/float_error.h"
#include "core/real6.h"
#include "fuzz/invariants.h"
#include "io/line_reader.h"
#include "run/sample_run.h"
#include "run/transmission_run.h"
#include "touchstone/file_error.h"
#include "touchstone/frequency.h"
#include "touchstone/reader.h"
#include "touchstone/tokens.h"

namespace koberlin::fuzz {
namespace {

using namespace touchstone;

// The bytes a few at a time, so that lines and their ends straddle reads.
class BytesInput final : public io::Input {
 public:
  explicit BytesInput(std::string_view bytes) : bytes_(bytes) {}
  std::size_t Read(char* buffer, std::size_t size) override {
    const std::size_t n = bytes_.copy(buffer, std::min<std::size_t>(size, 7));
    bytes_.remove_prefix(n);
    return n;
  }

 private:
  std::string_view bytes_;
};

std::vector<std::string> LinesOf(std::string_view text) {
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  BytesInput input(text);
  io::LineReader reader(input, [] {});
  std::vector<std::string> lines;
  std::string line;
  while (reader.Next(line) != io::LineStatus::kEnd) lines.push_back(line);
  return lines;
}

// The resistances the text states, found without the reader: the default 50, the field
// after R on any option line, and the numbers on a [Reference] line and on the lines after
// it up to the next keyword or option line.
std::vector<Number> StatedResistances(const std::vector<std::string>& lines) {
  std::vector<Number> stated = {Number(50)};
  const auto add = [&stated](std::string_view field) {
    if (IsNumberToken(field)) stated.push_back(*ReadNumber(field));
  };
  bool in_reference = false;
  for (const std::string& line : lines) {
    std::string_view rest = WithoutComment(line);
    std::string_view peek = rest;
    const std::string_view first = NextField(peek);
    if (first.empty()) continue;
    if (first.front() == '#') {
      in_reference = false;
      rest.remove_prefix(rest.find('#') + 1);
      for (std::string_view field = NextField(rest); !field.empty(); field = NextField(rest)) {
        if (EqualsIgnoringCase(field, "r")) add(NextField(rest));
      }
      continue;
    }
    if (first.front() == '[') {
      rest.remove_prefix(rest.find('['));
      const std::size_t close = rest.find(']');
      in_reference = close != std::string_view::npos &&
                     EqualsIgnoringCase(rest.substr(0, close + 1), "[Reference]");
      if (in_reference) rest.remove_prefix(close + 1);
    }
    if (!in_reference) continue;
    for (std::string_view field = NextField(rest); !field.empty(); field = NextField(rest)) {
      add(field);
    }
  }
  return stated;
}

// Lines that hold data rather than nothing, a comment, a keyword, the option line or the
// resistance of a one-port [Reference] given on the line after it.
std::size_t DataLines(const std::vector<std::string>& lines) {
  std::size_t count = 0;
  bool reference_follows = false;
  for (const std::string& line : lines) {
    std::string_view rest = WithoutComment(line);
    const std::string_view first = NextField(rest);
    if (first.empty()) continue;
    if (first.front() == '#') {
      reference_follows = false;
      continue;
    }
    if (first.front() == '[') {
      std::string_view keyword = WithoutComment(line);
      keyword.remove_prefix(keyword.find('['));
      const std::size_t close = keyword.find(']');
      std::string_view after = keyword.substr(close == std::string_view::npos ? 0 : close + 1);
      reference_follows = close != std::string_view::npos &&
                          EqualsIgnoringCase(keyword.substr(0, close + 1), "[Reference]") &&
                          NextField(after).empty();
      continue;
    }
    if (!std::exchange(reference_follows, false)) ++count;
  }
  return count;
}

// The only errors a sample's run may end with, as the result words them.
const std::string kOverflow = ShownMessage(FloatingPointError(FloatingPointError::Kind::Overflow));
const std::string kInvalid =
    ShownMessage(FloatingPointError(FloatingPointError::Kind::InvalidOperation));
const std::string kDivision =
    ShownMessage(FloatingPointError(FloatingPointError::Kind::DivisionByZero));

void CheckTransmissionErrors(const run::TransmissionSweep& sweep) {
  for (const run::Transmission& t : sweep.done()) {
    Require(t.error.empty() || t.error == kOverflow || t.error == kInvalid || t.error == kDivision,
            "a transmission error other than overflow, invalid operation or division", t.error);
  }
}

// The file read twice in step, once keeping the transmissions.
void CheckTransmissions(std::string_view name, std::string_view text) {
  const auto reader_of = [&](io::LineReader& lines) {
    return Reader(LinesFrom(lines), std::string(name), 1);
  };
  BytesInput plain_input(text);
  io::LineReader plain_lines(
      plain_input, [] {}, FileLineOptions(std::string(name)));
  Reader plain = reader_of(plain_lines);
  BytesInput keeping_input(text);
  io::LineReader keeping_lines(
      keeping_input, [] {}, FileLineOptions(std::string(name)));
  Reader keeping = reader_of(keeping_lines);
  keeping.KeepTransmissions();
  run::TransmissionSweep sweep;
  Point read;
  Point kept;
  std::string hertz;
  for (bool first = true;; first = false) {
    std::string plain_error;
    bool plain_more = false;
    try {
      plain_more = plain.Next(read);
    } catch (const FileError& e) {
      plain_error = e.what();
    }
    try {
      const bool more = keeping.Next(kept);
      Require(plain_error.empty() && more == plain_more, "keeping changed what reads", plain_error);
      if (!more) break;
    } catch (const FileError& e) {
      const std::string_view message = e.what();
      Require(message == plain_error || message.find(": number out of range: ") != message.npos ||
                  message.find(": the transmissions are kept for at most ") != message.npos,
              "keeping refused the file for another reason", message);
      break;
    }
    Require(read.line == kept.line && !(read.frequency < kept.frequency) &&
                !(kept.frequency < read.frequency),
            "keeping moved a frequency");
    const std::size_t n = kept.reflections.size();
    for (std::size_t p = 0; p < n; ++p) {
      Require(read.reflections[p].first == kept.reflections[p].first &&
                  read.reflections[p].second == kept.reflections[p].second,
              "keeping changed a reflection");
    }
    Require(kept.transmissions.size() == n * (n - 1), "not N * (N - 1) transmissions");
    if (keeping.header().matrix != MatrixFormat::Full) {
      for (std::size_t r = 0; r < n; ++r) {
        for (std::size_t c = 0; c < r; ++c) {
          const Entry& below = kept.transmissions[TransmissionIndex(r, c, n)];
          const Entry& above = kept.transmissions[TransmissionIndex(c, r, n)];
          Require(below.first == above.first && below.second == above.second,
                  "a lower or upper matrix's transmission differs from its mirror");
        }
      }
    }
    if (first) sweep.Start(kept.transmissions.size());
    hertz.clear();
    kept.frequency.AppendHertz(hertz);
    if (sweep.Add(keeping.header().format, hertz, kept.transmissions)) {
      CheckTransmissionErrors(sweep);
    }
  }
  if (sweep.Finish()) CheckTransmissionErrors(sweep);
}

void CheckFile(std::string_view name, std::string_view text) {
  const std::vector<std::string> lines = LinesOf(text);
  const std::vector<Number> stated = StatedResistances(lines);
  BytesInput input(text);
  io::LineReader line_reader(
      input, [] {}, FileLineOptions(std::string(name)));
  Reader reader(LinesFrom(line_reader), std::string(name), 1);
  Point point;
  std::size_t rows = 0;
  std::size_t last_line = 0;
  Frequency last_frequency;
  try {
    while (reader.Next(point)) {
      ++rows;
      const Header& header = reader.header();
      Require(point.reflections.size() == header.ports, "a frequency without an entry per port");
      Require(header.references.size() == header.ports, "a port without a reference");
      Require(point.line > last_line && point.line <= lines.size(),
              "a frequency on an impossible line");
      last_line = point.line;
      Require(!(point.frequency < Frequency()), "a frequency below 0");
      Require(rows == 1 || !(point.frequency < last_frequency), "a frequency that goes down");
      last_frequency = point.frequency;
      for (const Number& reference : header.references) {
        Require(Number(0) < reference, "a reference of 0 ohms or less");
        Real6 stored;
        Require(Completes([&] { stored = Real6::Store(reference); }, {ErrorKind::Overflow}),
                "a reference past the stored range");
        Require(!stored.IsZero(), "a reference stored as 0");
        Require(std::find(stated.begin(), stated.end(), reference) != stated.end(),
                "a reference the file does not state");
      }
      for (std::size_t port = 0; port < header.ports; ++port) {
        run::Result result;
        run::RunSample(header, port, point.reflections[port], result);
        Require(result.error.empty() || result.error == kOverflow || result.error == kInvalid,
                "an error other than overflow or an invalid operation", result.error);
        // The four quantities' texts; the extras are written with units of their own.
        for (std::size_t q = 0; q < kShownCount; ++q) CheckOutputText(result.texts[q]);
      }
    }
  } catch (const FileError& e) {
    const std::string_view message = e.what();
    Require(message.substr(0, name.size() + 1) == std::string(name) + ":",
            "a message that does not name the file", message);
    return;
  } catch (const std::exception& e) {
    Violation("an exception other than FileError escaped", e.what());
  }
  if (reader.header().ports == 1) {
    Require(rows == DataLines(lines), "a one-port file lost or invented a frequency");
  }
}

}  // namespace
}  // namespace koberlin::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static constexpr std::string_view kNames[] = {"f.s1p", "f.s2p", "f.s3p", "f.s4p", "f.ts"};
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::string_view name = kNames[size == 0 ? 0 : (data[0] + 1U) % std::size(kNames)];
  koberlin::fuzz::CheckFile(name, bytes.substr(size == 0 ? 0 : 1));
  koberlin::fuzz::CheckTransmissions(name, bytes.substr(size == 0 ? 0 : 1));
  return 0;
}
