#pragma once
// Touchstone files (.s1p, .s2p, ... .sNp, versions 1.x and 2.0) read as a stream of
// frequencies, each with the reflection at every port: S11, S22, ... SNN as written, or
// for one-port Z, Y, H and G files the one entry there is. The rest of each matrix is
// checked and skipped unless the transmissions are asked for; noise data is skipped.
// Memory holds one line and one frequency, however many frequencies the file has.
//
// The reader knows the format only; the run service (run/) turns an entry into the calculator's
// numbers and runs it through the calculation flow. A bad file throws FileError naming
// the file and line; a row is either returned whole or the file is refused at it.

#include <bitset>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/expects.h"
#include "io/line_reader.h"
#include "touchstone/frequency.h"
#include "touchstone/header.h"

namespace koberlin::touchstone {

// The reader's supply of lines: the next line, without its end, into `line`, or the start
// of a line longer than the supply holds, or the end. Whatever reads the bytes decides
// what ends a line and reports its own failures. A comment's text need not be supplied
// past its "!".
using NextLine = std::function<io::LineStatus(std::string& line)>;

// How the line reader reads a Touchstone file: "!" starts a comment, whose text is dropped
// unheld. `name` is what messages call the file.
io::LineOptions FileLineOptions(std::string name);

// The lines of `lines`, which must outlive the result, as the reader's supply.
NextLine LinesFrom(io::LineReader& lines);

// One entry as written: (re, im), (magnitude, degrees) or (dB, degrees). A dB of "-inf",
// which other tools write for a magnitude of 0, is kept as minus infinity; no other entry
// is infinite.
struct Entry {
  Number first{0};
  Number second{0};
};

// One frequency of network data.
struct Point {
  std::size_t line = 0;            // where its row begins
  Frequency frequency;             // in Hz
  std::vector<Entry> reflections;  // the diagonal entry of each port, port 1 first
  // With KeepTransmissions, the entries off the diagonal column by column, each column
  // from the top: S21, S31, ... SN1, S12, S32, ... for N ports. A lower or upper matrix
  // gives each entry for both of its places. Else empty.
  std::vector<Entry> transmissions;
};

// The most ports whose transmissions are kept: N ports give N * (N - 1) of them at each
// frequency, and a person or a script reading them all wants far fewer.
inline constexpr std::size_t kMaxTransmissionPorts = 100;

// Where S(row, column) stands in Point::transmissions of an `ports`-port file; row and
// column from 0, and not equal.
constexpr std::size_t TransmissionIndex(std::size_t row, std::size_t column, std::size_t ports) {
  KOBERLIN_EXPECTS(row != column && row < ports && column < ports);
  return column * (ports - 1) + (row < column ? row : row - 1);
}

// The other way round: the row and column, from 0, of Point::transmissions[index].
struct MatrixPlace {
  std::size_t row;
  std::size_t column;
};
constexpr MatrixPlace TransmissionPlace(std::size_t index, std::size_t ports) {
  KOBERLIN_EXPECTS(ports >= 2 && index < ports * (ports - 1));
  const std::size_t column = index / (ports - 1);
  const std::size_t above_or_below = index % (ports - 1);
  return {above_or_below < column ? above_or_below : above_or_below + 1, column};
}

// The number of ports a file name gives: N for "NAME.sNp" (any case), kMaxPorts + 1 for
// an N above kMaxPorts, else 0.
std::size_t PortsFromName(std::string_view name);

class Reader {
 public:
  // `name` stands for the file in messages. The port count comes from [Number of Ports],
  // else from the name's .sNp, else from `ports` (0: unknown, an error once data begins,
  // whose message ends with `ports_hint` in parentheses: how the caller lets the count be
  // given).
  Reader(NextLine next_line, std::string name, std::size_t ports = 0,
         std::string ports_hint = "the name does not end in .sNp");

  // Reads on to the next frequency of network data and stores it in `point` (whose
  // storage is reused); false when the file has ended properly, which a file without
  // network data has not. Throws FileError.
  bool Next(Point& point);

  // Before the first Next: each frequency's transmissions are kept too. A file of more
  // than kMaxTransmissionPorts ports is then refused where its data begins.
  void KeepTransmissions() { keep_transmissions_ = true; }

  // Complete once Next has returned a frequency.
  const Header& header() const { return header_; }
  const std::string& name() const { return name_; }

 private:
  enum class Section { Start, Header, Network, Noise, Ended };
  // The keywords before [Network Data] that a file gives at most once (keywords.cpp).
  static constexpr std::size_t kHeaderKeywords = 6;

  [[noreturn]] void Fail(std::string_view message) const;
  [[noreturn]] void FailAt(std::size_t line, std::string_view message) const;

  void Keyword(std::string_view text);
  void HeaderKeyword(std::string_view name, std::string_view fields, const std::string& shown);
  void OptionLine(std::string_view fields);
  void References(std::string_view fields);
  void StartNetwork();
  // At [Network Data]: the keywords a version 2 file must give before it (keywords.cpp).
  void CheckKeywordsBeforeData() const;
  void PortsOfVersion1();
  void NetworkKeyword(std::string_view name, std::string_view fields, const std::string& shown);
  // Refuses text after what a keyword takes (`takes`, as "one value"): "[Number of Ports]
  // 1 2" must not read as one port without a word.
  void NothingMore(const std::string& shown, std::string_view rest, std::string_view takes) const;
  void CheckNetworkCount() const;
  void CheckNoiseCount() const;
  void NoiseRow(std::string_view text);
  bool StartRow(std::string_view text, Point& point);
  bool ContinueRow(std::string_view text, Point& point);
  [[noreturn]] void MissingReferences() const;
  void AtEnd() const;
  void DiagonalFromPort();
  void KeepTransmission(Point& point, const Number& number, bool first_of_pair);
  void NextEntry();

  NextLine next_line_;
  std::string line_;
  std::size_t line_number_ = 0;
  std::string name_;
  std::size_t ports_given_;
  std::string ports_hint_;
  Header header_;
  Section section_ = Section::Start;
  bool option_line_ = false;
  std::bitset<kHeaderKeywords> header_keywords_;  // those the file has given
  std::optional<std::size_t> frequencies_declared_;
  std::optional<std::size_t> noise_declared_;
  std::size_t network_rows_ = 0;
  std::size_t noise_rows_ = 0;
  std::size_t references_missing_ = 0;  // [Reference] continues on the next lines

  // The row being read: how many numbers it takes and has, and where the next diagonal
  // entry stands among its entries.
  std::size_t row_line_ = 0;
  std::size_t row_numbers_ = 0;
  std::size_t row_found_ = 0;
  std::size_t next_port_ = 0;
  std::size_t next_diagonal_ = 0;
  // With keep_transmissions_, the place in the matrix of the entry being read.
  bool keep_transmissions_ = false;
  std::size_t entry_row_ = 0;
  std::size_t entry_column_ = 0;
  Frequency frequency_;  // scratch, so a noise row can be told before it is taken
  Frequency previous_;
  bool has_previous_ = false;
};

}  // namespace koberlin::touchstone
