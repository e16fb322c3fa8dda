#include "touchstone/reader.h"

#include <algorithm>
#include <utility>

#include "touchstone/file_error.h"
#include "touchstone/tokens.h"

namespace koberlin::touchstone {
namespace {

constexpr std::size_t kNoiseNumbers = 5;

// The UTF-8 byte-order mark that Windows editors and some exporters put before a file's
// first line. Only there: anywhere else it is text like any other.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

std::size_t FieldCount(std::string_view text) {
  std::size_t count = 0;
  while (!NextField(text).empty()) ++count;
  return count;
}

std::string Counted(std::size_t expected, std::size_t found, std::string_view what = "") {
  return "expected " + std::to_string(expected) + " numbers" + std::string(what) + ", found " +
         std::to_string(found);
}

std::string NotANumber(std::string_view field) {
  return (IsNonFinite(field) ? "not a finite number: " : "not a number: ") + Quoted(field);
}

std::string Hertz(const Frequency& frequency) {
  std::string text;
  frequency.AppendHertz(text);
  return text + " Hz";
}

Number MinusInfinity() {
  return Number::Pack({.kind = ExtendedParts::Kind::kInfinity, .negative = true});
}

}  // namespace

io::LineOptions FileLineOptions(std::string name) {
  return {std::move(name), kCommentMark};
}

NextLine LinesFrom(io::LineReader& lines) {
  return [&lines](std::string& line) { return lines.Next(line); };
}

std::size_t PortsFromName(std::string_view name) {
  const std::size_t dot = name.rfind('.');
  if (dot == std::string_view::npos) return 0;
  const std::string_view extension = name.substr(dot + 1);
  if (extension.size() < 3 || (extension.front() != 's' && extension.front() != 'S') ||
      (extension.back() != 'p' && extension.back() != 'P')) {
    return 0;
  }
  const std::string_view digits = extension.substr(1, extension.size() - 2);
  if (!std::all_of(digits.begin(), digits.end(), text_class::IsDigit)) return 0;
  if (const auto ports = CountField(digits, kMaxPorts)) return *ports;
  // Digits alone, yet not a count that is read: none, or too many to read.
  return digits.find_first_not_of('0') == std::string_view::npos ? 0 : kMaxPorts + 1;
}

Reader::Reader(NextLine next_line, std::string name, std::size_t ports, std::string ports_hint)
    : next_line_(std::move(next_line)),
      name_(std::move(name)),
      ports_given_(ports),
      ports_hint_(std::move(ports_hint)) {}

void Reader::Fail(std::string_view message) const {
  throw FileError(name_, line_number_, message);
}

void Reader::FailAt(std::size_t line, std::string_view message) const {
  throw FileError(name_, line, message);
}

bool Reader::Next(Point& point) {
  bool in_row = false;
  for (io::LineStatus got = next_line_(line_); got != io::LineStatus::kEnd;
       got = next_line_(line_)) {
    ++line_number_;
    if (got == io::LineStatus::kTooLong) Fail("line too long");
    std::string_view raw = line_;
    if (line_number_ == 1 && raw.starts_with(kByteOrderMark)) {
      raw.remove_prefix(kByteOrderMark.size());
    }
    const std::string_view text = Trimmed(WithoutComment(raw));
    if (references_missing_ > 0) {
      if (!text.empty() && (text.front() == '[' || text.front() == '#')) MissingReferences();
      References(text);
      continue;
    }
    if (text.empty()) continue;
    if (in_row) {
      if (text.front() == '[' || text.front() == '#') {
        FailAt(row_line_, Counted(row_numbers_, row_found_));
      }
      if (ContinueRow(text, point)) return true;
      continue;
    }
    if (section_ == Section::Ended) Fail("text after [End]");
    if (text.front() == '[') {
      Keyword(text);
    } else if (text.front() == '#') {
      OptionLine(text.substr(1));
    } else if (section_ == Section::Noise) {
      NoiseRow(text);
    } else {
      if (header_.version == 2 && section_ != Section::Network) {
        Fail("network data before [Network Data]");
      }
      if (section_ != Section::Network) StartNetwork();
      if (StartRow(text, point)) return true;
      in_row = section_ == Section::Network;  // unless the row turned out to be noise
    }
  }
  if (in_row) FailAt(row_line_, Counted(row_numbers_, row_found_));
  AtEnd();
  return false;
}

void Reader::PortsOfVersion1() {
  header_.ports = PortsFromName(name_);
  if (header_.ports > kMaxPorts) {
    Fail("the name gives more ports than are read (at most " + std::to_string(kMaxPorts) + ")");
  }
  if (header_.ports != 0) return;
  if (ports_given_ > kMaxPorts) {
    Fail("the port count given is more than are read (at most " + std::to_string(kMaxPorts) + ")");
  }
  header_.ports = ports_given_;
  if (header_.ports == 0) Fail("the number of ports is unknown (" + ports_hint_ + ")");
}

void Reader::StartNetwork() {
  if (header_.version == 2) {
    CheckKeywordsBeforeData();
  } else {
    PortsOfVersion1();
  }
  if (header_.parameter != Parameter::S && header_.ports != 1) {
    Fail(std::string(1, LetterOf(header_.parameter)) +
         " parameters convert to a reflection for one port only; this file has " +
         std::to_string(header_.ports));
  }
  // Each row's entries are converted against header_.references[port]: this is where every
  // port is made sure of its reference, before any row is read. [Reference] gives one per
  // port of the one [Number of Ports] before it or fails; else the option line's R serves.
  if (header_.references.empty()) header_.references.assign(header_.ports, header_.resistance);
  if (header_.references.size() != header_.ports) MissingReferences();
  if (keep_transmissions_ && header_.ports > kMaxTransmissionPorts) {
    Fail("the transmissions are kept for at most " + std::to_string(kMaxTransmissionPorts) +
         " ports; this file has " + std::to_string(header_.ports));
  }
  const std::size_t n = header_.ports;
  const std::size_t entries = header_.matrix == MatrixFormat::Full ? n * n : n * (n + 1) / 2;
  row_numbers_ = 1 + 2 * entries;
  section_ = Section::Network;
}

void Reader::CheckNetworkCount() const {
  if (frequencies_declared_ && network_rows_ != *frequencies_declared_) {
    Fail("[Number of Frequencies] is " + std::to_string(*frequencies_declared_) +
         " but the network data has " + std::to_string(network_rows_));
  }
}

void Reader::CheckNoiseCount() const {
  if (noise_declared_ && noise_rows_ != *noise_declared_) {
    Fail("[Number of Noise Frequencies] is " + std::to_string(*noise_declared_) +
         " but the noise data has " + std::to_string(noise_rows_));
  }
}

void Reader::NoiseRow(std::string_view text) {
  std::size_t found = 0;
  for (Field field = NextNumberField(text); !field.text.empty(); field = NextNumberField(text)) {
    if (!field.is_number) Fail(NotANumber(field.text));
    ++found;
  }
  if (found != kNoiseNumbers) Fail(Counted(kNoiseNumbers, found, " of noise data"));
  ++noise_rows_;
  if (noise_declared_ && noise_rows_ > *noise_declared_) {
    Fail("more noise frequencies than [Number of Noise Frequencies] (" +
         std::to_string(*noise_declared_) + ")");
  }
}

void Reader::DiagonalFromPort() {
  const std::size_t n = header_.ports;
  const std::size_t p = next_port_;
  switch (header_.matrix) {
    case MatrixFormat::Full:
      next_diagonal_ = p * n + p;
      break;
    case MatrixFormat::Lower:  // row p holds p + 1 entries, the diagonal last
      next_diagonal_ = p * (p + 1) / 2 + p;
      break;
    case MatrixFormat::Upper:  // row p holds n - p entries, the diagonal first
      next_diagonal_ = p * n - (p == 0 ? 0 : p * (p - 1) / 2);
      break;
  }
}

bool Reader::StartRow(std::string_view text, Point& point) {
  const auto [field, is_number] = NextNumberField(text);
  if (!is_number) Fail(NotANumber(field));
  if (!frequency_.Read(field, header_.unit_power)) Fail("frequency out of range: " + Quoted(field));
  if (frequency_.negative()) Fail("negative frequency: " + Quoted(field));
  // Compared once: a sweep rises on every row but the rare last ones below.
  const bool rises = !has_previous_ || previous_ < frequency_;
  // A version 1 two-port file appends its noise data, told by the frequency going down, or
  // staying the same on a row of noise data's five numbers, which no network row has.
  if (!rises && header_.version == 1 && header_.ports == 2 &&
      (frequency_ < previous_ || FieldCount(text) + 1 == kNoiseNumbers)) {
    section_ = Section::Noise;
    NoiseRow(std::string(field) + " " + std::string(text));
    return false;
  }
  if (frequencies_declared_ && network_rows_ == *frequencies_declared_) {
    Fail("more frequencies than [Number of Frequencies] (" +
         std::to_string(*frequencies_declared_) + ")");
  }
  // A sweep of several segments repeats the frequency where two meet (ADS writes it so),
  // so only a frequency that goes down is refused.
  if (!rises && frequency_ < previous_) {
    Fail("the frequency goes down: " + Hertz(frequency_) + " after " + Hertz(previous_));
  }
  std::swap(previous_, frequency_);
  has_previous_ = true;
  point.line = line_number_;
  point.frequency = previous_;
  point.reflections.resize(header_.ports);
  if (keep_transmissions_) point.transmissions.resize(header_.ports * (header_.ports - 1));
  entry_row_ = 0;
  entry_column_ = 0;
  row_line_ = point.line;
  row_found_ = 1;
  next_port_ = 0;
  DiagonalFromPort();
  return ContinueRow(text, point);
}

bool Reader::ContinueRow(std::string_view text, Point& point) {
  for (Field next = NextNumberField(text); !next.text.empty(); next = NextNumberField(text)) {
    const std::string_view field = next.text;
    const bool first_of_pair = (row_found_ - 1) % 2 == 0;
    if (!next.is_number &&
        !(header_.format == Format::DB && first_of_pair && IsMinusInfinity(field))) {
      Fail(NotANumber(field));
    }
    if (row_found_ == row_numbers_) {
      // The row is complete, and each frequency starts a line of its own.
      std::size_t found = row_found_ + 1;
      while (!NextField(text).empty()) ++found;
      FailAt(row_line_, Counted(row_numbers_, found));
    }
    const std::size_t entry = (row_found_ - 1) / 2;
    const bool diagonal = entry == next_diagonal_;
    if (diagonal || keep_transmissions_) {
      const auto number = next.is_number ? ReadNumber(field) : MinusInfinity();
      if (!number) Fail("number out of range: " + Quoted(field));
      if (!diagonal) {
        KeepTransmission(point, *number, first_of_pair);
      } else if (first_of_pair) {
        point.reflections[next_port_].first = *number;
      } else {
        point.reflections[next_port_].second = *number;
        if (++next_port_ < header_.ports) DiagonalFromPort();
        if (keep_transmissions_) NextEntry();
      }
    }
    ++row_found_;
  }
  if (row_found_ == row_numbers_) {
    ++network_rows_;
    return true;
  }
  // Only matrices of three or more ports wrap onto further lines.
  if (header_.ports <= 2) FailAt(row_line_, Counted(row_numbers_, row_found_));
  return false;
}

void Reader::KeepTransmission(Point& point, const Number& number, bool first_of_pair) {
  const std::size_t n = header_.ports;
  // Only a two-port row is written column by column (S11 S21 S12 S22), as a rule.
  const bool by_column = n == 2 && header_.two_port_21_12;
  const std::size_t row = by_column ? entry_column_ : entry_row_;
  const std::size_t column = by_column ? entry_row_ : entry_column_;
  Entry& entry = point.transmissions[TransmissionIndex(row, column, n)];
  (first_of_pair ? entry.first : entry.second) = number;
  if (first_of_pair) return;
  if (header_.matrix != MatrixFormat::Full) {
    point.transmissions[TransmissionIndex(column, row, n)] = entry;
  }
  NextEntry();
}

void Reader::NextEntry() {
  ++entry_column_;
  switch (header_.matrix) {
    case MatrixFormat::Full:
      if (entry_column_ < header_.ports) return;
      entry_column_ = 0;
      break;
    case MatrixFormat::Lower:  // row r holds columns 0 to r
      if (entry_column_ <= entry_row_) return;
      entry_column_ = 0;
      break;
    case MatrixFormat::Upper:  // row r holds columns r to n - 1
      if (entry_column_ < header_.ports) return;
      entry_column_ = entry_row_ + 1;
      break;
  }
  ++entry_row_;
}

void Reader::AtEnd() const {
  if (references_missing_ > 0) MissingReferences();
  if (header_.version != 2) {
    if (network_rows_ == 0) FailAt(0, "no network data");
    return;
  }
  switch (section_) {
    case Section::Start:
    case Section::Header:
      Fail("the file ends before [Network Data]");
    case Section::Network:
      CheckNetworkCount();
      break;
    case Section::Noise:
      CheckNoiseCount();
      break;
    case Section::Ended:
      return;
  }
  // The format ends a version 2 file with [End], and the exporters seen (HFSS, CST) write
  // it: without it the file may have been cut short where the counts cannot tell, before
  // its noise data, say.
  Fail("the file ends without [End]");
}

}  // namespace koberlin::touchstone
