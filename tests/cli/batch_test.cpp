#include "cli/batch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

namespace koberlin::cli {
namespace {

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

BatchResult RunLines(const Options& options, const std::string& input) {
  std::istringstream in(input);
  std::ostringstream out, err;
  const int status = RunBatch(options, in, out, err);
  return {status, out.str(), err.str()};
}

TEST(Batch, EachLineIsAnIndependentRun) {
  const BatchResult r = RunLines(From(cmImpedance), "100\r\n1e39\n50 - j25");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out,
            "0.333 + j0\t100\t9.542 dB + <0 degs\t2.000 + <0 degs\t\n"
            "\t1e39\t\t\tFloating point overflow.\n"
            "0.059 - j0.235\t50 - j25\t12.304 dB - <75.964 degs\t1.640 - <75.964 degs\t\n");
}

TEST(Batch, ErrorKeepsTheBoxesWrittenBeforeIt) {
  Row row;
  Convert(From(cmReflCoeff), "1.5e38 + j1.5e38", row);
  EXPECT_EQ(row.impedance, "-50.000 + j0.000 pohms");
  EXPECT_EQ(row.return_loss, "");
  EXPECT_EQ(row.error, "Floating point overflow.");
}

TEST(Batch, Z0ErrorReachesNothing) {
  Options o = From(cmVSWR);
  o.z0 = "1e39";
  const BatchResult r = RunLines(o, "2\n");
  EXPECT_EQ(r.out, "\t\t\t2\tFloating point overflow.\n");
}

TEST(Batch, TsvEscapesWhatWouldSplitARow) {
  std::string out;
  AppendTsv(Row{"a\tb", std::string("n\0l", 3), "c\\d", "e\rf", ""}, out);
  EXPECT_EQ(out, "a\\tb\tn\\0l\tc\\\\d\te\\rf\t\n");
}

TEST(Batch, BadInputGivesARowPerLineAndLosesNothing) {
  const std::string megabyte(1 << 20, '7');
  std::string binary;
  for (int c = 0; c < 256; ++c) binary += static_cast<char>(c == '\n' ? 'x' : c);
  const BatchResult r = RunLines(From(cmReflCoeff), "0.5\n" + megabyte + "\n" + binary + "\n0.5");
  EXPECT_EQ(r.status, 1);  // a hundred 7s are far beyond the largest value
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

TEST(Batch, LabelledBlocksAndErrorsOnStandardError) {
  const BatchResult r = RunLines(From(cmReturnLoss, false), "30\n1e39\n");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out,
            "Reflection Coefficient: 0.032 + j0\n"
            "Return Loss:            30\n"
            "VSWR:                   1.065 + <0 degs\n"
            "Impedance:              53.266 + j0 ohms\n"
            "\n"
            "Reflection Coefficient: \n"
            "Return Loss:            1e39\n"
            "VSWR:                   \n"
            "Impedance:              \n"
            "Error:                  Floating point overflow.\n");
  EXPECT_EQ(r.err, "koberlin-cli: 1e39: Floating point overflow.\n");
}

}  // namespace
}  // namespace koberlin::cli
