#include "cli/batch.h"
#include "cli/entry_text_forms.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <vector>

#include "text/excerpt.h"

#include "tests/support/memory_streams.h"

namespace koberlin::cli {
namespace {

using io::test::EndlessInput;
using io::test::StringInput;
using io::test::StringOutput;

Options From(TCalcMode mode, bool tsv = true) {
  Options o;
  o.mode = mode;
  o.tsv = tsv;
  return o;
}

struct BatchResult {
  int status;
  std::string out, err;
};

BatchResult RunLines(const Options& options, const std::string& input,
                     std::size_t chunk = 1 << 16) {
  StringInput in(input, chunk);
  StringOutput out, err;
  const int status = RunBatch(options, in, out, err);
  return {status, out.text, err.text};
}

// Standard output and standard error on one terminal, as 2>&1 gives them.
std::string RunMerged(const Options& options) {
  StringInput in("");
  StringOutput both;
  RunBatch(options, in, both, both);
  return both.text;
}

TEST(Batch, EachLineIsAnIndependentRun) {
  const BatchResult r = RunLines(From(cmImpedance), "100\r\n1e39\n50 - j25");
  EXPECT_EQ(r.status, kStatusEntryFailed);
  EXPECT_EQ(r.out,
            "0.333 + j0\t100\t9.542 dB + <0 degs\t2.000 + <0 degs\t\n"
            "\t1e39\t\t\tFloating point overflow.\n"
            "0.059 - j0.235\t50 - j25\t12.304 dB - <75.964 degs\t1.640 - <75.964 degs\t\n");
}

// Lines end at LF, CR LF or a lone CR, wherever the reads happen to split the input.
TEST(Batch, EveryLineEndWhereverTheReadsSplit) {
  struct Case {
    const char* input;
    std::vector<std::string> entries;
  } const cases[] = {
      {"50\r0.2\r", {"50", "0.2"}},
      {"50\r\n0.2\r\n", {"50", "0.2"}},
      {"50\n0.2", {"50", "0.2"}},
      {"50\r\r\n0.2\n\r7", {"50", "", "0.2", "", "7"}},
      {"\r\n", {""}},
      {"\n\n", {"", ""}},
      {"", {}},
  };
  for (const Case& c : cases) {
    for (std::size_t chunk : {1U, 2U, 3U, 1U << 16}) {
      SCOPED_TRACE(::testing::Message()
                   << "input " << ::testing::PrintToString(c.input) << ", reads of " << chunk);
      std::istringstream rows(RunLines(From(cmImpedance), c.input, chunk).out);
      std::vector<std::string> entries;
      std::string row;
      while (std::getline(rows, row)) {
        const std::size_t start = row.find('\t') + 1;  // the impedance, the entry itself
        entries.push_back(row.substr(start, row.find('\t', start) - start));
      }
      EXPECT_EQ(entries, c.entries);
    }
  }
}

TEST(Batch, Z0ErrorReachesNothing) {
  Options o = From(cmVSWR);
  o.z0 = "1e39";
  const BatchResult r = RunLines(o, "2\n");
  EXPECT_EQ(r.out, "\t\t\t2\tFloating point overflow.\n");
}

TEST(Batch, TsvEscapesWhatWouldSplitARow) {
  std::string out;
  run::Result result;
  result.texts = {"a\tb", std::string("n\0l", 3), "c\\d", "e\rf", "", ""};
  AppendTsv(result, false, out);
  EXPECT_EQ(out, "a\\tb\tn\\0l\tc\\\\d\te\\rf\t\n");
}

TEST(Batch, BadInputGivesARowPerLineAndLosesNothing) {
  const std::string megabyte(1 << 20, '7');
  std::string binary;
  for (int c = 0; c < 256; ++c) binary += static_cast<char>(c == '\n' || c == '\r' ? 'x' : c);
  const BatchResult r = RunLines(From(cmReflCoeff), "0.5\n" + megabyte + "\n" + binary + "\n0.5");
  EXPECT_EQ(r.status, kStatusEntryFailed);  // a hundred 7s are far beyond the largest value
  std::istringstream rows(r.out);
  std::string row;
  int count = 0;
  while (std::getline(rows, row)) {
    ++count;
    EXPECT_EQ(std::count(row.begin(), row.end(), '\t'), 4) << "row " << count;
  }
  EXPECT_EQ(count, 4);
  EXPECT_NE(r.out.find(std::string(100, '7') + "\t\t\t\tFloating point overflow.\n"),
            std::string::npos);
  EXPECT_TRUE(r.out.ends_with("0.5\t150.000 + j0 ohms\t6.021 dB + <0 degs\t3.000 + <0 degs\t\n"));
  EXPECT_EQ(RunLines(From(cmReflCoeff), "").out, "");
}

TEST(Batch, HeaderAndExtrasInTheTsv) {
  Options o = From(cmReflCoeff);
  o.header = true;
  o.extras = true;
  o.values = {"0.2 + j0.3", "1", "1e19", "1e39"};
  EXPECT_EQ(RunMerged(o),
            "reflection_coefficient\timpedance\treturn_loss\tvswr\tmismatch_loss\t"
            "reflected_power\terror\n"
            "0.2 + j0.3\t59.589 + j41.096 ohms\t8.861 dB + <56.310 degs\t2.128 + <56.310 degs\t"
            "0.605 dB\t13.000 %\t\n"
            "1\t1000000000000.000 + j0 ohms\t0 dB + <0 degs\t1000000000000.000 + <0 degs\t"
            "200.000 dB\t100.000 %\t\n"
            "1e19\t-50.000 + j0 ohms\t-380.000 dB + <0 degs\t1000000000000.000 + <0 degs\t"
            "200.000 dB\t\tFloating point overflow.\n"
            "1e39\t\t\t\t\t\tFloating point overflow.\n");
  o.extras = false;
  o.values.clear();
  EXPECT_EQ(RunMerged(o), "reflection_coefficient\timpedance\treturn_loss\tvswr\terror\n");
}

// Each error follows its own block, with both streams on one terminal; the entry's text
// is escaped in the block and in the message.
TEST(Batch, LabelledBlocksWithTheirErrorsInOrder) {
  Options o = From(cmReturnLoss, false);
  o.extras = true;
  o.values = {"30", "1e39\x1b[2J", "0"};
  EXPECT_EQ(RunMerged(o),
            "Reflection Coefficient: 0.032 + j0\n"
            "Return Loss:            30\n"
            "VSWR:                   1.065 + <0 degs\n"
            "Impedance:              53.266 + j0 ohms\n"
            "Mismatch Loss:          0.004 dB\n"
            "Reflected Power:        0.100 %\n"
            "\n"
            "Reflection Coefficient: \n"
            "Return Loss:            1e39\\x1b[2J\n"
            "VSWR:                   \n"
            "Impedance:              \n"
            "Mismatch Loss:          \n"
            "Reflected Power:        \n"
            "Error:                  Floating point overflow.\n"
            "koberlin-cli: 1e39\\x1b[2J: Floating point overflow.\n"
            "koberlin-cli: warning: 1e39\\x1b[2J: '\\x1b[2J' is not read\n"
            "\n"
            "Reflection Coefficient: 1.000 + j0\n"
            "Return Loss:            0\n"
            "VSWR:                   1000000000000.000 + <0 degs\n"
            "Impedance:              1000000000000.000 + j0 ohms\n"
            "Mismatch Loss:          200.000 dB\n"
            "Reflected Power:        100.000 %\n");
}

TEST(Batch, LongEntryIsCutInTheMessage) {
  const BatchResult r = RunLines(From(cmImpedance, false), "1e39 " + std::string(200, 'x') + "\n");
  EXPECT_EQ(r.err, "koberlin-cli: 1e39 " + std::string(35, 'x') +
                       "...: Floating point overflow.\n"
                       "koberlin-cli: warning: 1e39 " +
                       std::string(35, 'x') + "...: cut at 100 characters\n");
}

TEST(Batch, Z0WithoutANumberReadsAsZeroWithOneWarning) {
  struct Case {
    const char* z0;
    bool warned;
  } const cases[] = {
      {"ohms", true}, {"j", true},  {"\x1b[H", true}, {"", false},
      {" ", false},   {"0", false}, {"j50", false},   {"75 ohms", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.z0);
    Options o = From(cmImpedance);
    o.z0 = c.z0;
    const BatchResult r = RunLines(o, "100\n100\n");
    if (c.warned) {
      EXPECT_EQ(r.err, "koberlin-cli: warning: --z0 '" + Escaped(c.z0) +
                           "' holds no number; Z0 reads as 0, as in the window\n");
      EXPECT_EQ(r.out.substr(0, r.out.find('\n')),
                "1.000 + j0\t100\t0.000 dB + <0 degs\t1000000000000.000 + <0 degs\t");
    } else {
      EXPECT_EQ(r.err, "");
    }
  }
}

// A person typing entries sees each result before the converter waits for the next line.
TEST(Batch, ResultsAreHandedOnBeforeEachRead) {
  StringInput in("50\n100\n", 3);
  StringOutput out, err;
  std::vector<std::size_t> written_at_read;
  in.on_read = [&] { written_at_read.push_back(out.text.size()); };
  EXPECT_EQ(RunBatch(From(cmImpedance), in, out, err), kStatusOk);
  ASSERT_EQ(written_at_read.size(), 4U);  // "50\n", "100", "\n", the end
  EXPECT_EQ(written_at_read[0], 0U);
  EXPECT_EQ(written_at_read[1], out.text.find('\n') + 1);
  EXPECT_EQ(written_at_read[3], out.text.size());
}

TEST(Batch, DeadOutputStopsAtOnce) {
  EndlessInput in("50");
  StringOutput out(1), err;
  EXPECT_EQ(RunBatch(From(cmImpedance), in, out, err), kStatusStreamFailed);
  EXPECT_EQ(err.text, "koberlin-cli: cannot write to standard output: No space left on device\n");
  EXPECT_EQ(out.writes, 1);
  EXPECT_LE(in.reads, 2);

  Options values = From(cmImpedance, false);
  values.values = {"50", "1e39", "60"};  // the error's block is handed on, and fails
  StringInput none("");
  StringOutput dead(1), message;
  EXPECT_EQ(RunBatch(values, none, dead, message), kStatusStreamFailed);
  EXPECT_EQ(message.text,
            "koberlin-cli: cannot write to standard output: No space left on device\n");
}

TEST(Batch, UnreadableInputKeepsTheRowsBeforeIt) {
  StringInput in("50\n", 1 << 16, "cannot read standard input: Is a directory");
  StringOutput out, err;
  EXPECT_EQ(RunBatch(From(cmImpedance), in, out, err), kStatusStreamFailed);
  EXPECT_EQ(out.text, "0 + j0\t50\t400.000 dB + <0 degs\t1.000 + <0 degs\t\n");
  EXPECT_EQ(err.text, "koberlin-cli: cannot read standard input: Is a directory\n");
}

// The chart holds each converted entry at its stored reflection coefficient, with the
// texts of its row, and names the failures; it is written once the results are out.
TEST(Batch, SmithChartOfTheEntries) {
  Options options = From(cmImpedance);
  options.extras = true;
  options.smith = ::testing::TempDir() + "batch_chart.svg";
  const BatchResult r = RunLines(options, "25 + j25\n1e39\n");
  EXPECT_EQ(r.status, kStatusEntryFailed);
  std::ifstream file(options.smith, std::ios::binary);
  const std::string svg((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  // Gamma = -0.2 + j0.4 on the unit circle of radius 400 about (470, 450).
  EXPECT_NE(svg.find("<circle id=\"unit-circle\" cx=\"470\" cy=\"450\" r=\"400\"/>"),
            std::string::npos);
  EXPECT_NE(svg.find("<circle cx=\"390\" cy=\"290\" r=\"4\"><title>25 + j25\n"
                     "Reflection Coefficient: -0.200 + j0.400\n"
                     "Impedance: 25 + j25\n"
                     "Return Loss: 6.990 dB + &lt;116.565 degs\n"
                     "VSWR: 2.618 + &lt;116.565 degs\n"
                     "Mismatch Loss: 0.969 dB\n"
                     "Reflected Power: 20.000 %</title></circle>"),
            std::string::npos)
      << svg;
  EXPECT_NE(svg.find(">Not drawn, failed: 1</text>"), std::string::npos);
  EXPECT_NE(svg.find(">1e39</text>"), std::string::npos);
  std::remove(options.smith.c_str());
}

TEST(Batch, AChartThatCannotBeCreatedStopsTheRunFirst) {
  Options options = From(cmImpedance);
  options.smith = ::testing::TempDir() + "no such folder/chart.svg";
  const BatchResult r = RunLines(options, "50\n");
  EXPECT_EQ(r.status, kStatusStreamFailed);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err,
            "koberlin-cli: cannot create " + options.smith + ": No such file or directory\n");
}

}  // namespace
}  // namespace koberlin::cli
