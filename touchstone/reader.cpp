#include "touchstone/reader.h"

#include <charconv>
#include <limits>
#include <utility>

#include "touchstone/file_error.h"
#include "touchstone/option_line.h"
#include "touchstone/tokens.h"

namespace koberlin::touchstone {
namespace {

// Beyond any instrument, and small enough that a row's count of numbers cannot overflow.
constexpr std::size_t kMaxPorts = 10000;
constexpr std::size_t kNoiseNumbers = 5;

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

// A whole number of decimal digits only, from 1 to `limit`.
std::optional<std::size_t> CountField(std::string_view field, std::size_t limit) {
  std::size_t value = 0;
  const auto [end, ec] = std::from_chars(field.data(), field.data() + field.size(), value);
  if (field.empty() || field[0] == '-' || field[0] == '+' || ec != std::errc() ||
      end != field.data() + field.size() || value == 0 || value > limit) {
    return std::nullopt;
  }
  return value;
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

}  // namespace

std::size_t PortsFromName(std::string_view name) {
  const std::size_t dot = name.rfind('.');
  if (dot == std::string_view::npos) return 0;
  const std::string_view extension = name.substr(dot + 1);
  if (extension.size() < 3 || (extension.front() != 's' && extension.front() != 'S') ||
      (extension.back() != 'p' && extension.back() != 'P')) {
    return 0;
  }
  return CountField(extension.substr(1, extension.size() - 2), kMaxPorts).value_or(0);
}

Reader::Reader(NextLine next_line, std::string name, std::size_t ports)
    : next_line_(std::move(next_line)), name_(std::move(name)), ports_given_(ports) {}

void Reader::Fail(std::string_view message) const {
  throw FileError(name_, line_number_, message);
}

void Reader::FailAt(std::size_t line, std::string_view message) const {
  throw FileError(name_, line, message);
}

bool Reader::Next(Point& point) {
  bool in_row = false;
  while (next_line_(line_)) {
    ++line_number_;
    const std::string_view text = Trimmed(WithoutComment(line_));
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

void Reader::OptionLine(std::string_view fields) {
  if (header_.version == 2) {
    if (option_line_) Fail("a second option line");
    if (section_ != Section::Header) {
      Fail("the option line must come between [Version] and [Network Data]");
    }
  } else {
    // Data already read with the defaults would silently mean something else.
    if (section_ != Section::Start) Fail("the option line must come before the data");
    if (option_line_) return;  // version 1 reads the first and ignores any other
  }
  option_line_ = true;
  const std::string error = ReadOptionLine(fields, header_);
  if (!error.empty()) Fail(error);
}

void Reader::Keyword(std::string_view text) {
  const std::size_t close = text.find(']');
  if (close == std::string_view::npos) Fail("keyword without ']': " + Quoted(text));
  const std::string_view name = text.substr(1, close - 1);
  std::string_view fields = text.substr(close + 1);
  const std::string shown = "[" + std::string(name) + "]";

  if (EqualsIgnoringCase(name, "Version")) {
    if (section_ != Section::Start || option_line_) {
      Fail("[Version] must come before anything else but comments");
    }
    const std::string_view version = NextField(fields);
    if (version != "2.0" && version != "2.1") {
      Fail("version " + Quoted(version) +
           " is not supported (2.0 and 2.1 are; version 1 files have no [Version])");
    }
    header_.version = 2;
    section_ = Section::Header;
    return;
  }
  if (header_.version != 2) Fail(shown + " in a file without [Version] 2.0");
  if (section_ == Section::Network || section_ == Section::Noise) {
    NetworkKeyword(name);
    return;
  }

  const auto count = [&](std::size_t limit) {
    const std::string_view field = NextField(fields);
    const auto value = CountField(field, limit);
    if (!value) Fail(shown + " needs a whole number from 1 to " + std::to_string(limit));
    return *value;
  };
  if (EqualsIgnoringCase(name, "Number of Ports")) {
    header_.ports = count(kMaxPorts);
  } else if (EqualsIgnoringCase(name, "Two-Port Data Order")) {
    const std::string_view order = NextField(fields);
    if (order != "12_21" && order != "21_12") {
      Fail("[Two-Port Data Order] must be 12_21 or 21_12, found " + Quoted(order));
    }
  } else if (EqualsIgnoringCase(name, "Number of Frequencies")) {
    frequencies_declared_ = count(std::numeric_limits<std::size_t>::max());
  } else if (EqualsIgnoringCase(name, "Number of Noise Frequencies")) {
    noise_declared_ = count(std::numeric_limits<std::size_t>::max());
  } else if (EqualsIgnoringCase(name, "Reference")) {
    if (header_.ports == 0) Fail("[Reference] before [Number of Ports]");
    header_.references.clear();
    references_missing_ = header_.ports;
    References(fields);
  } else if (EqualsIgnoringCase(name, "Matrix Format")) {
    const std::string_view format = NextField(fields);
    if (EqualsIgnoringCase(format, "Full")) {
      header_.matrix = MatrixFormat::Full;
    } else if (EqualsIgnoringCase(format, "Lower")) {
      header_.matrix = MatrixFormat::Lower;
    } else if (EqualsIgnoringCase(format, "Upper")) {
      header_.matrix = MatrixFormat::Upper;
    } else {
      Fail("[Matrix Format] must be Full, Lower or Upper, found " + Quoted(format));
    }
  } else if (EqualsIgnoringCase(name, "Network Data")) {
    StartNetwork();
  } else if (EqualsIgnoringCase(name, "Mixed-Mode Order")) {
    Fail("mixed-mode data ([Mixed-Mode Order]) is not supported");
  } else if (EqualsIgnoringCase(name, "Noise Data") || EqualsIgnoringCase(name, "End")) {
    Fail(shown + " before [Network Data]");
  } else {
    Fail("keyword " + Quoted(shown) + " is not supported");
  }
}

void Reader::NetworkKeyword(std::string_view name) {
  if (EqualsIgnoringCase(name, "Noise Data") && section_ == Section::Network) {
    if (header_.ports != 2) Fail("[Noise Data] in a file of other than two ports");
    if (!noise_declared_) Fail("[Noise Data] without [Number of Noise Frequencies]");
    CheckNetworkCount();
    section_ = Section::Noise;
  } else if (EqualsIgnoringCase(name, "End")) {
    if (section_ == Section::Network) CheckNetworkCount();
    if (section_ == Section::Noise) CheckNoiseCount();
    section_ = Section::Ended;
  } else {
    Fail("[" + std::string(name) + "] inside the data");
  }
}

void Reader::References(std::string_view fields) {
  for (std::string_view field = NextField(fields); !field.empty(); field = NextField(fields)) {
    if (references_missing_ == 0) Fail("[Reference] gives more than one resistance per port");
    const auto number = IsNumberToken(field) ? ReadNumber(field) : std::nullopt;
    if (!number) Fail("[Reference] needs resistances, found " + Quoted(field));
    header_.references.push_back(*number);
    --references_missing_;
  }
}

void Reader::StartNetwork() {
  if (header_.version == 2) {
    if (header_.ports == 0) Fail("[Network Data] without [Number of Ports]");
    if (!frequencies_declared_) Fail("[Network Data] without [Number of Frequencies]");
  } else {
    header_.ports = PortsFromName(name_);
    if (header_.ports == 0) header_.ports = ports_given_;
    if (header_.ports == 0) {
      Fail("the number of ports is unknown (the name does not end in .sNp)");
    }
  }
  if (header_.parameter != Parameter::S && header_.ports != 1) {
    static constexpr const char* kNames[] = {"S", "Y", "Z", "H", "G"};
    Fail(std::string(kNames[static_cast<int>(header_.parameter)]) +
         " parameters convert to a reflection for one port only; this file has " +
         std::to_string(header_.ports));
  }
  if (header_.references.empty()) header_.references.assign(header_.ports, header_.resistance);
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
  for (std::string_view field = NextField(text); !field.empty(); field = NextField(text)) {
    if (!IsNumberToken(field)) Fail("not a number: " + Quoted(field));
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
  const std::string_view field = NextField(text);
  if (!IsNumberToken(field)) Fail("not a number: " + Quoted(field));
  if (!frequency_.Read(field, header_.unit_power)) Fail("frequency out of range: " + Quoted(field));
  // A version 1 two-port file appends its noise data, told by the frequency going down, or
  // staying the same on a row of noise data's five numbers, which no network row has.
  if (header_.version == 1 && header_.ports == 2 && has_previous_ && !(previous_ < frequency_) &&
      (frequency_ < previous_ || FieldCount(text) + 1 == kNoiseNumbers)) {
    section_ = Section::Noise;
    NoiseRow(std::string(field) + " " + std::string(text));
    return false;
  }
  if (frequencies_declared_ && network_rows_ == *frequencies_declared_) {
    Fail("more frequencies than [Number of Frequencies] (" +
         std::to_string(*frequencies_declared_) + ")");
  }
  std::swap(previous_, frequency_);
  has_previous_ = true;
  point.line = line_number_;
  point.frequency = previous_;
  point.reflections.resize(header_.ports);
  row_line_ = point.line;
  row_found_ = 1;
  next_port_ = 0;
  DiagonalFromPort();
  return ContinueRow(text, point);
}

bool Reader::ContinueRow(std::string_view text, Point& point) {
  for (std::string_view field = NextField(text); !field.empty(); field = NextField(text)) {
    if (!IsNumberToken(field)) Fail("not a number: " + Quoted(field));
    if (row_found_ == row_numbers_) {
      // The row is complete, and each frequency starts a line of its own.
      std::size_t found = row_found_ + 1;
      while (!NextField(text).empty()) ++found;
      FailAt(row_line_, Counted(row_numbers_, found));
    }
    const std::size_t entry = (row_found_ - 1) / 2;
    if (entry == next_diagonal_) {
      const auto number = ReadNumber(field);
      if (!number) Fail("number out of range: " + Quoted(field));
      Entry& reflection = point.reflections[next_port_];
      if ((row_found_ - 1) % 2 == 0) {
        reflection.first = *number;
      } else {
        reflection.second = *number;
        if (++next_port_ < header_.ports) DiagonalFromPort();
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

void Reader::MissingReferences() const {
  Fail("[Reference] gives " + std::to_string(header_.references.size()) + " of " +
       std::to_string(header_.ports) + " resistances");
}

void Reader::AtEnd() const {
  if (references_missing_ > 0) MissingReferences();
  if (header_.version != 2) return;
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
      break;
  }
}

}  // namespace koberlin::touchstone
