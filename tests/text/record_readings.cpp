// Not a test: writes data/number_reading.tsv and data/reading_note.tsv from the code as it
// is, for recorded_readings_test.cpp to hold the code to. Run it only when a change of
// these answers is intended, and review the difference of the tables before committing:
//
//   cmake --build build-test --target record_readings && build-test/tests/text/record_readings
//
// The inputs are the parser's and the Touchstone reader's fuzz corpora taken apart and
// random text of the number grammar's pieces.

#include <algorithm>
#include <cstdio>
#include <exception>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/expectation_table.h"
#include "tests/support/scan_texts.h"
#include "tests/text/recorded_readings.h"

namespace koberlin::test {
namespace {

// ParseReal reads a window of 101 characters at most; ParseComplex reads two windows.
constexpr std::size_t kNumberWindow = 101;
constexpr std::size_t kEntryWindows = 205;

bool IsSeparator(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Where something new may begin in a text: its ends, and each change between digits,
// blanks and the other characters. Taking the texts apart there, rather than at every
// byte, keeps the tables small and still meets every state of the scans.
bool IsPlace(std::string_view text, std::size_t at) {
  if (at == 0 || at >= text.size()) return true;
  const auto kind = [](char c) { return c >= '0' && c <= '9' ? 0 : c == ' ' || c == '\t' ? 1 : 2; };
  return kind(text[at - 1]) != kind(text[at]);
}

// Random texts, few: the corpora hold the inputs that matter.
constexpr int kRandomTexts = 400;

// Numbers at the edges of the ranges: of the extended format (1.18973149535723176e4932 is
// the largest value, 3.6e-4951 the smallest), of the readers' exponents (4998) and the
// note's range check (4000), hexadecimal exponents, and exponents past every limit; with
// mantissas short and long, of more digits than the fast path takes, and one whose leading
// zeros bring an exponent past the readers' limit back into the range.
std::vector<std::string> EdgeNumbers() {
  const std::string small = "0." + std::string(66, '0') + "1";
  std::vector<std::string> numbers;
  for (const char* mantissa : {"1", "-1", ".5", "0", "1.18973149535723176", "1.18973149535723177",
                               "3.6", "1.8", "99999999999999999999", small.c_str()}) {
    for (const char* exponent :
         {"",       "e4931",  "e4932",  "e-4950",  "e-4951",   "e-4952",      "e-4969",
          "e3999",  "e4000",  "e-4000", "e4997",   "e4998",    "e4999",       "e-4998",
          "e-4999", "e$1386", "E+$7ff", "e-$1387", "e1000000", "e99999999999"}) {
      numbers.push_back(std::string(mantissa) + exponent);
    }
  }
  return numbers;
}

// Every field of both corpora and each of its beginnings, which ends the reading in every
// state of the grammar; the parser's texts from each place on (a window's worth), with
// their spaces and without, as CleanNumber leaves a number; random texts, with blanks in
// front.
std::vector<std::string> NumberReadingInputs() {
  std::vector<std::string> inputs;
  for (const char* corpus : {"parse_complex", "touchstone"}) {
    for (const std::string& input : CorpusInputs(corpus)) {
      std::size_t begin = 0;
      while (begin < input.size()) {
        std::size_t end = begin;
        while (end < input.size() && !IsSeparator(input[end])) ++end;
        const std::string_view field =
            std::string_view(input).substr(begin, std::min(end - begin, kNumberWindow));
        for (std::size_t size = 1; size <= field.size(); ++size) {
          inputs.emplace_back(field.substr(0, size));
        }
        begin = end + 1;
      }
    }
  }
  for (const std::string& input : CorpusInputs("parse_complex")) {
    for (std::size_t begin = 0; begin < input.size(); ++begin) {
      if (!IsPlace(input, begin)) continue;
      std::string rest = input.substr(begin, kNumberWindow);
      inputs.push_back(rest);
      std::erase(rest, ' ');
      inputs.push_back(rest);
    }
  }
  for (const std::string& number : EdgeNumbers()) inputs.push_back(number);
  std::mt19937 random(23);
  for (int round = 0; round < kRandomTexts; ++round) {
    const std::string text = RandomScanText(random);
    inputs.push_back(text);
    inputs.push_back("  " + text);
  }
  return inputs;
}

// Whether a text of `size` characters ends near the edge of one of ParseComplex's windows,
// where the note's "cut at 100 characters" is decided.
bool NearWindowEdge(std::size_t size) {
  for (const std::size_t edge : {kNumberWindow - 1, 2 * (kNumberWindow - 1)}) {
    if (size + 6 >= edge && size <= edge + 6) return true;
  }
  return false;
}

// The parser's texts from each place on and up to each place (every length near a window's
// edge), and random texts alone, as the second number of an entry, and on both sides of an
// angle.
std::vector<std::string> ReadingNoteInputs() {
  std::vector<std::string> inputs;
  for (const std::string& input : CorpusInputs("parse_complex")) {
    for (std::size_t place = 0; place <= input.size(); ++place) {
      if (IsPlace(input, place)) inputs.push_back(input.substr(place, kEntryWindows));
      if (IsPlace(input, place) || NearWindowEdge(place)) inputs.push_back(input.substr(0, place));
    }
  }
  for (const std::string& number : EdgeNumbers()) {
    inputs.push_back(number);
    inputs.push_back("1 - j" + number);
    inputs.push_back(number + " < 30");
  }
  std::mt19937 random(31);
  for (int round = 0; round < kRandomTexts / 2; ++round) {
    const std::string text = RandomScanText(random);
    inputs.push_back(text);
    inputs.push_back("1 - j" + text);
    inputs.push_back("-" + text + " < " + text);
  }
  return inputs;
}

}  // namespace
}  // namespace koberlin::test

int main() {
  using namespace koberlin::test;
  const std::string folder = KOBERLIN_TEST_DATA;
  try {
    RecordExpectations(folder + "/number_reading.tsv", NumberReadingInputs(),
                       DescribeNumberReading);
    RecordExpectations(folder + "/reading_note.tsv", ReadingNoteInputs(), DescribeReadingNote);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "record_readings: %s\n", error.what());
    return 1;
  }
  std::printf("Tables written to %s\n", folder.c_str());
}
