#include "cli/touchstone_run.h"

#include <gtest/gtest.h>

#include <clocale>
#include <filesystem>
#include <fstream>

#include "cli/batch.h"
#include "tests/support/memory_streams.h"

namespace koberlin::cli {
namespace {

struct RunResult {
  int status;
  std::string out, err;
};

class TouchstoneRun : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("koberlin_touchstone_" +
            std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  std::string File(const std::string& name, const std::string& text) const {
    const std::string path = (dir_ / name).string();
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }

  static RunResult Run(std::vector<std::string> files, bool tsv, const std::string& input = "",
                       std::size_t ports = 0, int fail_at = 0, const std::string& chart = "") {
    Options options;
    options.smith = chart;
    options.touchstone_files = std::move(files);
    options.tsv = tsv;
    options.ports = ports;
    io::test::StringInput in(input, 5);  // lines straddle reads
    io::test::StringOutput out(fail_at), err;
    const int status = RunTouchstone(options, in, out, err);
    return {status, out.text, err.text};
  }

  std::filesystem::path dir_;
};

constexpr const char* kHeader =
    "frequency_hz\tport\treflection_coefficient\timpedance\treturn_loss\tvswr\tmismatch_loss\t"
    "reflected_power\terror\n";

constexpr const char* kAmplifier =
    "# MHz S MA R 75\n"
    "100.5 0.5 45 2 10 0.1 5 0.3 -30\n"
    "1 2.5 0.3 40 0.5\n";

constexpr const char* kAmplifierRows =
    "100500000\t1\t0.354 + j0.354\t103.612 + j97.686 ohms\t6.021 dB + <45.000 degs\t"
    "3.000 + <45.000 degs\t1.249 dB\t25.000 %\t\n"
    "100500000\t2\t0.260 - j0.150\t119.656 - j39.447 ohms\t10.458 dB - <30.000 degs\t"
    "1.857 - <30.000 degs\t0.410 dB\t9.000 %\t\n";

TEST_F(TouchstoneRun, TsvRowPerFrequencyAndPort) {
  const RunResult r = Run({File("amp.s2p", kAmplifier)}, true);
  EXPECT_EQ(r.status, kStatusOk);
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out, std::string(kHeader) + kAmplifierRows);
}

// A German desktop's LC_NUMERIC changes nothing, in the file's numbers or in the texts.
TEST_F(TouchstoneRun, CommaDecimalLocale) {
  const std::string saved = std::setlocale(LC_ALL, nullptr);
  if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr) GTEST_SKIP() << "de_DE.UTF-8 missing";
  const RunResult r = Run({File("amp.s2p", kAmplifier)}, true);
  std::setlocale(LC_ALL, saved.c_str());
  EXPECT_EQ(r.out, std::string(kHeader) + kAmplifierRows);
}

TEST_F(TouchstoneRun, SeveralFilesLeadEachRowWithTheFile) {
  const std::string good = File("good.s1p", "# Hz S RI\n1 0.2 0.3\n");
  const std::string bad = File("bad.s1p", "# Hz S RI\n1 0 0\n2 1e39 0\n3 0.5\n4 0 0\n");
  const RunResult r = Run({good, bad, "-"}, true, "# Hz S RI\r5 0 0\r\n", 1);
  EXPECT_EQ(r.status, kStatusEntryFailed);
  EXPECT_EQ(r.out, "file\t" + std::string(kHeader) + good +
                       "\t1\t1\t0.200 + j0.300\t59.589 + j41.096 ohms\t8.861 dB + <56.310 "
                       "degs\t2.128 + <56.310 degs\t0.605 dB\t13.000 %\t\n" +
                       bad +
                       "\t1\t1\t0 + j0\t50.000 + j0 ohms\t400.000 dB + <0 degs\t1.000 + <0 "
                       "degs\t0 dB\t0 %\t\n" +
                       bad + "\t2\t1\t\t\t\t\t\t\tFloating point overflow.\n" +
                       "<stdin>\t5\t1\t0 + j0\t50.000 + j0 ohms\t400.000 dB + <0 degs\t1.000 + "
                       "<0 degs\t0 dB\t0 %\t\n");
  EXPECT_EQ(r.err, "koberlin-cli: " + bad + ":4: expected 3 numbers, found 2\n");
}

TEST_F(TouchstoneRun, TableForATerminal) {
  const std::string ring = File("ring.s1p", "# GHz S DB R 50\n1.5 -20 0\n2 -3 90\n");
  const RunResult r = Run({ring}, false);
  EXPECT_EQ(r.status, kStatusOk);
  EXPECT_EQ(r.out,
            "Frequency (Hz)  Port  Reflection Coefficient  Impedance                 "
            "Return Loss                VSWR                    Mismatch Loss  Reflected Power  "
            "Error\n"
            "1500000000      1     0.100 + j0              61.111 + j0 ohms          "
            "20.000 dB + <0 degs        1.222 + <0 degs         0.044 dB       1.000 %\n"
            "2000000000      1     -0.000 + j0.708         16.614 + j47.159 ohms     "
            "3.000 dB + <90.000 degs    5.848 + <90.000 degs    3.021 dB       50.119 %\n");
}

TEST_F(TouchstoneRun, UnreadableFilesAndFailedOutput) {
  const std::string ring = File("ring.s1p", "# Hz S RI\n1 0 0\n");
  const std::string missing = (dir_ / "missing.s1p").string();
  RunResult r = Run({missing, ring}, true);
  EXPECT_EQ(r.status, kStatusStreamFailed);
  EXPECT_EQ(r.err, "koberlin-cli: cannot open " + missing + ": No such file or directory\n");
  EXPECT_NE(r.out.find(ring + "\t1\t1\t0 + j0"), std::string::npos);  // the next file is read

  r = Run({"-"}, true, "# Hz S RI\n1 0 0\n", 1, 1);
  EXPECT_EQ(r.status, kStatusStreamFailed);
  EXPECT_EQ(r.err, "koberlin-cli: cannot write to standard output: No space left on device\n");
}

// Each port is a trace of its own, named after the file and the port, with a tooltip per
// frequency; a failed entry is counted, not drawn.
TEST_F(TouchstoneRun, EachPortATraceOnTheChart) {
  const std::string amp = File("amp.s2p",
                               "# kHz S RI R 50\n"
                               "1 0.2 0.3 0 0 0 0 0.5 0\n"
                               "2 0.1 0.1 0 0 0 0 1e39 0\n");
  const std::string chart = (dir_ / "chart.svg").string();
  const RunResult r = Run({amp}, true, "", 0, 0, chart);
  EXPECT_EQ(r.status, kStatusEntryFailed);
  std::ifstream in(chart);
  const std::string svg((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  for (const std::string& part : {
           std::string("Z0 = per port"),
           std::string(" S11<"),  // a legend entry each, long names shortened in the middle
           std::string(" S22<"),
           "<title>" + amp +
               " S11 at 1 kHz\nReflection Coefficient: 0.200 + j0.300\n"
               "Impedance: 59.589 + j41.096 ohms\n",
           "<title>" + amp + " S22 at 1 kHz\nReflection Coefficient: 0.500 + j0\n",
           "<title>" + amp + " S11 at 2 kHz\n",
       }) {
    EXPECT_NE(svg.find(part), std::string::npos) << part;
  }
  EXPECT_EQ(svg.find("S22 at 2 kHz"), std::string::npos);  // the overflow is not drawn
}

// The plot's traces are named by the file's base name; the limit is drawn and the band
// that meets it shaded, its edges where the return loss crosses the limit's.
TEST_F(TouchstoneRun, EachPortATraceOnThePlotWithTheBandsThatMeetTheLimit) {
  const std::string file = File("ant.s1p",
                                "# GHz S MA R 50\n"
                                "1 0.5 0\n2 0.2 0\n3 0.2 0\n4 0.5 0\n");
  Options options;
  options.touchstone_files = {file};
  options.plot = (dir_ / "plot.svg").string();
  options.vswr_limit = 2;
  io::test::StringInput in("");
  io::test::StringOutput out, err;
  EXPECT_EQ(RunTouchstone(options, in, out, err), kStatusOk);
  EXPECT_EQ(err.text, "");
  std::ifstream plot(options.plot);
  const std::string svg((std::istreambuf_iterator<char>(plot)), std::istreambuf_iterator<char>());
  for (const char* part : {
           ">ant.s1p S11: 4 samples<",
           ">limit: VSWR \xE2\x89\xA4 2 (return loss \xE2\x89\xA5 9.54243 dB)<",
           // 20 log10 of 2 and 5 crossing 20 log10 3, linear in frequency between samples
           "<title>ant.s1p S11 meets the limit from 1.442507049 GHz to 3.557492951 GHz</title>",
           "<title>ant.s1p S11 at 2 GHz\nReflection Coefficient: 0.200 + j0\n",
       }) {
    EXPECT_NE(svg.find(part), std::string::npos) << part;
  }
}

TEST_F(TouchstoneRun, StandardInputNeedsThePortCount) {
  const RunResult r = Run({"-"}, true, "# Hz S RI\n1 0 0\n");
  EXPECT_EQ(r.status, kStatusEntryFailed);
  EXPECT_EQ(r.out, kHeader);
  EXPECT_EQ(r.err,
            "koberlin-cli: <stdin>:2: the number of ports is unknown (standard input needs "
            "--ports N)\n");
}

}  // namespace
}  // namespace koberlin::cli
