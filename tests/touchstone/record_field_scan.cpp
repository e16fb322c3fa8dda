// Not a test: writes data/field_scan.tsv from the code as it is, for
// recorded_field_scan_test.cpp to hold the code to. Run it only when a change of these
// answers is intended, and review the difference of the table before committing:
//
//   cmake --build build-test --target record_field_scan &&
//   build-test/tests/touchstone/record_field_scan
//
// The inputs are the lines of the Touchstone reader's and the parser's fuzz corpora, and
// random text of the number grammar's pieces.

#include <cstdio>
#include <exception>
#include <random>
#include <string>
#include <vector>

#include "tests/support/expectation_table.h"
#include "tests/support/scan_texts.h"
#include "tests/touchstone/recorded_field_scan.h"

namespace koberlin::touchstone::test {
namespace {

std::vector<std::string> FieldScanInputs() {
  std::vector<std::string> inputs;
  for (const char* corpus : {"touchstone", "parse_complex"}) {
    for (const std::string& input : koberlin::test::CorpusInputs(corpus)) {
      std::size_t begin = 0;
      while (begin <= input.size()) {
        const std::size_t end = std::min(input.find('\n', begin), input.size());
        inputs.push_back(input.substr(begin, end - begin));
        begin = end + 1;
      }
    }
  }
  std::mt19937 random(29);
  // Random texts, few: the corpora hold the inputs that matter.
  for (int round = 0; round < 400; ++round)
    inputs.push_back(koberlin::test::RandomScanText(random));
  return inputs;
}

}  // namespace
}  // namespace koberlin::touchstone::test

int main() {
  const std::string path = KOBERLIN_TEST_DATA "/field_scan.tsv";
  try {
    koberlin::test::RecordExpectations(path, koberlin::touchstone::test::FieldScanInputs(),
                                       koberlin::touchstone::test::DescribeFieldScan);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "record_field_scan: %s\n", error.what());
    return 1;
  }
  std::printf("Table written to %s\n", path.c_str());
}
