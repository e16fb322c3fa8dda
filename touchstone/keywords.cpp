// The reader's handling of the lines that describe the data: the option line and the
// keywords of version 2 files. The data itself is read in reader.cpp.

#include <algorithm>
#include <iterator>
#include <limits>
#include <string>

#include "touchstone/file_error.h"
#include "touchstone/option_line.h"
#include "touchstone/reader.h"
#include "touchstone/tokens.h"

namespace koberlin::touchstone {
namespace {

// The keywords that say something of the data before [Network Data], each at most once.
enum HeaderName : std::size_t {
  kPorts,
  kTwoPortOrder,
  kFrequencies,
  kNoiseFrequencies,
  kReference,
  kMatrixFormat,
};

// What a keyword takes, for the message that refuses more.
constexpr std::string_view kOneValue = "one value";
constexpr std::string_view kNoValue = "no value";

constexpr std::string_view kHeaderNames[] = {"Number of Ports",
                                             "Two-Port Data Order",
                                             "Number of Frequencies",
                                             "Number of Noise Frequencies",
                                             "Reference",
                                             "Matrix Format"};

}  // namespace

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
  std::string shown = "[";  // appended, as in Quoted, for GCC 12's sake
  shown.append(name).append("]");

  if (EqualsIgnoringCase(name, "Version")) {
    if (section_ != Section::Start || option_line_) {
      Fail("[Version] must come before anything else but comments");
    }
    const std::string_view version = NextField(fields);
    if (version != "2.0" && version != "2.1") {
      Fail("version " + Quoted(version) +
           " is not supported (2.0 and 2.1 are; version 1 files have no [Version])");
    }
    NothingMore(shown, fields, kOneValue);
    header_.version = 2;
    section_ = Section::Header;
    return;
  }
  if (header_.version != 2) Fail(shown + " in a file without [Version] 2.0");
  if (section_ == Section::Network || section_ == Section::Noise) {
    NetworkKeyword(name, fields, shown);
  } else if (EqualsIgnoringCase(name, "Network Data")) {
    NothingMore(shown, fields, kNoValue);
    StartNetwork();
  } else if (EqualsIgnoringCase(name, "Mixed-Mode Order")) {
    Fail("mixed-mode data ([Mixed-Mode Order]) is not supported");
  } else if (EqualsIgnoringCase(name, "Noise Data") || EqualsIgnoringCase(name, "End")) {
    Fail(shown + " before [Network Data]");
  } else {
    HeaderKeyword(name, fields, shown);
  }
}

void Reader::HeaderKeyword(std::string_view name, std::string_view fields,
                           const std::string& shown) {
  static_assert(std::size(kHeaderNames) == kHeaderKeywords);
  const auto* const known = std::find_if(
      std::begin(kHeaderNames), std::end(kHeaderNames),
      [name](std::string_view header_name) { return EqualsIgnoringCase(name, header_name); });
  if (known == std::end(kHeaderNames)) Fail("keyword " + Quoted(shown) + " is not supported");
  const auto keyword = static_cast<HeaderName>(known - std::begin(kHeaderNames));
  // A second could contradict what the first set up: a port count that [Reference] was
  // counted against, say.
  if (header_keywords_.test(keyword)) Fail("a second " + shown);
  header_keywords_.set(keyword);

  const auto count = [&](std::size_t limit) {
    const std::string_view field = NextField(fields);
    const auto value = CountField(field, limit);
    if (!value) Fail(shown + " needs a whole number from 1 to " + std::to_string(limit));
    NothingMore(shown, fields, kOneValue);
    return *value;
  };
  switch (keyword) {
    case kPorts:
      header_.ports = count(kMaxPorts);
      break;
    case kTwoPortOrder: {
      const std::string_view order = NextField(fields);
      if (order != "12_21" && order != "21_12") {
        Fail("[Two-Port Data Order] must be 12_21 or 21_12, found " + Quoted(order));
      }
      NothingMore(shown, fields, kOneValue);
      header_.two_port_21_12 = order == "21_12";
      break;
    }
    case kFrequencies:
      frequencies_declared_ = count(std::numeric_limits<std::size_t>::max());
      break;
    case kNoiseFrequencies:
      noise_declared_ = count(std::numeric_limits<std::size_t>::max());
      break;
    case kReference:
      if (header_.ports == 0) Fail("[Reference] before [Number of Ports]");
      references_missing_ = header_.ports;
      References(fields);
      break;
    case kMatrixFormat: {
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
      NothingMore(shown, fields, kOneValue);
      break;
    }
  }
}

void Reader::CheckKeywordsBeforeData() const {
  if (header_.ports == 0) Fail("[Network Data] without [Number of Ports]");
  if (!frequencies_declared_) Fail("[Network Data] without [Number of Frequencies]");
  // Exporters write a two-port row in either order, and one read in the other swaps S21
  // and S12 unseen, so no order is assumed.
  if (header_.ports == 2 && !header_keywords_.test(kTwoPortOrder)) {
    Fail("[Network Data] without [Two-Port Data Order], which two-port files need");
  }
}

void Reader::NetworkKeyword(std::string_view name, std::string_view fields,
                            const std::string& shown) {
  if (EqualsIgnoringCase(name, "Noise Data") && section_ == Section::Network) {
    NothingMore(shown, fields, kNoValue);
    if (header_.ports != 2) Fail("[Noise Data] in a file of other than two ports");
    if (!noise_declared_) Fail("[Noise Data] without [Number of Noise Frequencies]");
    CheckNetworkCount();
    section_ = Section::Noise;
  } else if (EqualsIgnoringCase(name, "End")) {
    NothingMore(shown, fields, kNoValue);
    if (section_ == Section::Network) CheckNetworkCount();
    if (section_ == Section::Noise) CheckNoiseCount();
    section_ = Section::Ended;
  } else {
    Fail("[" + std::string(name) + "] inside the data");
  }
}

void Reader::NothingMore(const std::string& shown, std::string_view rest,
                         std::string_view takes) const {
  // The line's end is trimmed already.
  while (!rest.empty() && IsBlank(rest.front())) rest.remove_prefix(1);
  if (!rest.empty()) {
    Fail(shown + " takes " + std::string(takes) + "; " + Quoted(rest) + " follows it");
  }
}

void Reader::References(std::string_view fields) {
  for (std::string_view field = NextField(fields); !field.empty(); field = NextField(fields)) {
    if (references_missing_ == 0) Fail("[Reference] gives more than one resistance per port");
    const Resistance read = ReadResistance(field);
    if (!read.value) {
      Fail("[Reference] needs resistances " + std::string(read.needed) + ", found " +
           Quoted(field));
    }
    header_.references.push_back(*read.value);
    --references_missing_;
  }
}

void Reader::MissingReferences() const {
  Fail("[Reference] gives " + std::to_string(header_.references.size()) + " of " +
       std::to_string(header_.ports) + " resistances");
}

}  // namespace koberlin::touchstone
