#include "cli/touchstone_run.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstring>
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
                       std::size_t ports = 0, int fail_at = 0, const std::string& chart = "",
                       const smith::ChartOptions& chart_options = {}) {
    Options options;
    options.smith = chart;
    options.chart = chart_options;
    options.touchstone_files = std::move(files);
    options.tsv = tsv;
    options.ports = ports;
    io::test::StringInput in(input, 5);  // lines straddle reads
    io::test::StringOutput out(fail_at), err;
    const int status = RunTouchstone(options, in, out, err);
    return {status, out.text, err.text};
  }

  static RunResult RunTransmission(std::vector<std::string> files, bool tsv) {
    Options options;
    options.touchstone_files = std::move(files);
    options.tsv = tsv;
    options.transmission = true;
    io::test::StringInput in("", 5);
    io::test::StringOutput out, err;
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
           std::string(">amp.s2p S11<"),  // a legend entry each, by the file's base name
           std::string(">amp.s2p S22<"),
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

// The chart's options reach the chart: each marker on each port's trace at the nearest
// sample that converted, the grid and the VSWR circle asked for.
TEST_F(TouchstoneRun, MarkersGridAndVswrCircleOnTheChart) {
  const std::string amp = File("amp.s2p",
                               "# kHz S RI R 50\n"
                               "1 0.2 0.3 0 0 0 0 0.5 0\n"
                               "2 0.1 0.1 0 0 0 0 1e39 0\n");
  const std::string chart = (dir_ / "chart.svg").string();
  const RunResult r = Run({amp}, false, "", 0, 0, chart,
                          {.grid = smith::Grid::kBoth, .vswr_circle = 2, .markers_hz = {1.6e3}});
  EXPECT_EQ(r.status, kStatusEntryFailed);
  std::ifstream in(chart);
  const std::string svg((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  for (const std::string& part : {
           "<title>M1: " + amp + " S11 at 2 kHz\nReflection Coefficient: 0.100 + j0.100\n",
           // S22's sample at 2 kHz failed: its marker takes the one at 1 kHz
           "<title>M1: " + amp + " S22 at 1 kHz\nReflection Coefficient: 0.500 + j0\n",
           std::string(">M1 1 kHz, nearest to 1.6 kHz<"),
           std::string("<g id=\"conductance-circles\">"),
           std::string("<g id=\"resistance-circles\">"),
           std::string("<g id=\"vswr-circle\""),
       }) {
    EXPECT_NE(svg.find(part), std::string::npos) << part;
  }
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

// S21 turns a quarter less and S12 a quarter more every 100 MHz: 2.5 ns and -2.5 ns, the
// phases written as they are and unwrapped for the delay. A fourth line is cut short: the
// third frequency is written, its delay from the frequency before, then the message.
constexpr const char* kQuarterTurns =
    "# MHz S RI R 50\n"
    "100 0.1 0 0 -0.5 0.5 0 0.2 0\n"
    "200 0.1 0 -0.5 0 0 0.5 0.2 0\n"
    "300 0.1 0 0 0.5 -0.5 0 0.2 0\n"
    "400 0.1\n";

TEST_F(TouchstoneRun, TransmissionLinesFollowEachFrequencysReflections) {
  const std::string turns = File("turns.s2p", kQuarterTurns);
  const std::string reflections =
      "\t1\t0.100 + j0\t61.111 + j0 ohms\t20.000 dB + <0 degs\t1.222 + <0 degs\t0.044 dB\t"
      "1.000 %\t\t\t\t\n"
      "{F}\t2\t0.200 + j0\t75.000 + j0 ohms\t13.979 dB + <0 degs\t1.500 + <0 degs\t0.177 dB\t"
      "4.000 %\t\t\t\t\n";
  const auto at = [&](const std::string& hertz) {
    std::string rows = hertz + reflections;
    rows.replace(rows.find("{F}"), 3, hertz);
    return rows;
  };
  const std::string empty = "\t\t\t\t\t\t";
  RunResult r = RunTransmission({turns}, true);
  EXPECT_EQ(r.status, kStatusEntryFailed);
  EXPECT_EQ(r.out,
            "frequency_hz\tport\treflection_coefficient\timpedance\treturn_loss\tvswr\t"
            "mismatch_loss\treflected_power\tgain\tphase\tgroup_delay\terror\n" +
                at("100000000") + "100000000\t21" + empty +
                "\t-6.021 dB\t-90.000 degs\t2.500 ns\t\n"
                "100000000\t12" +
                empty + "\t-6.021 dB\t0 degs\t-2.500 ns\t\n" + at("200000000") + "200000000\t21" +
                empty +
                "\t-6.021 dB\t180.000 degs\t2.500 ns\t\n"
                "200000000\t12" +
                empty + "\t-6.021 dB\t90.000 degs\t-2.500 ns\t\n" + at("300000000") +
                "300000000\t21" + empty +
                "\t-6.021 dB\t90.000 degs\t2.500 ns\t\n"
                "300000000\t12" +
                empty + "\t-6.021 dB\t180.000 degs\t-2.500 ns\t\n");
  EXPECT_EQ(r.err, "koberlin-cli: " + turns + ":5: expected 9 numbers, found 2\n");

  r = RunTransmission({turns}, false);
  EXPECT_EQ(r.out.substr(0, r.out.find("300000000")),
            "Frequency (Hz)  Port  Reflection Coefficient  Impedance                 "
            "Return Loss                VSWR                    Mismatch Loss  Reflected Power  "
            "Error\n"
            "                      Gain                    Phase                     "
            "Group Delay\n"
            "100000000       1     0.100 + j0              61.111 + j0 ohms          "
            "20.000 dB + <0 degs        1.222 + <0 degs         0.044 dB       1.000 %\n"
            "100000000       2     0.200 + j0              75.000 + j0 ohms          "
            "13.979 dB + <0 degs        1.500 + <0 degs         0.177 dB       4.000 %\n"
            "100000000       21    -6.021 dB               -90.000 degs              2.500 ns\n"
            "100000000       12    -6.021 dB               0 degs                    -2.500 ns\n"
            "200000000       1     0.100 + j0              61.111 + j0 ohms          "
            "20.000 dB + <0 degs        1.222 + <0 degs         0.044 dB       1.000 %\n"
            "200000000       2     0.200 + j0              75.000 + j0 ohms          "
            "13.979 dB + <0 degs        1.500 + <0 degs         0.177 dB       4.000 %\n"
            "200000000       21    -6.021 dB               180.000 degs              2.500 ns\n"
            "200000000       12    -6.021 dB               90.000 degs               -2.500 ns\n");
}

// For tools, a transmission's row carries its own three numbers (CSV columns of their own,
// empty on a reflection's row; JSON keys "to" and "from" where a reflection has "port").
TEST_F(TouchstoneRun, TransmissionNumbersForTools) {
  Options options;
  options.touchstone_files = {File("turns.s2p", kQuarterTurns)};
  options.transmission = true;
  options.csv = true;
  io::test::StringInput in("", 5);
  io::test::StringOutput csv, err;
  RunTouchstone(options, in, csv, err);
  const std::string reflection_columns(10, ',');
  EXPECT_EQ(csv.text.substr(0, csv.text.find("200000000")),
            "frequency_hz,port,gamma_re,gamma_im,gamma_mag,gamma_deg,z_re,z_im,return_loss_db,"
            "vswr,mismatch_loss_db,reflected_power_pct,gain_db,phase_deg,group_delay_s,error\r\n"
            "100000000,1,0.1,0,0.1,0,61.1111111111,0,20,1.222222222223,0.0436480540255,1,,,,\r\n"
            "100000000,2,0.2,0,0.2,0,75,0,13.97940008673,1.5,0.177287669604,4,,,,\r\n"
            "100000000,21," +
                reflection_columns + "-6.02059991328,-90,2.5e-9,\r\n" + "100000000,12," +
                reflection_columns + "-6.02059991328,0,-2.5e-9,\r\n");

  options.csv = false;
  options.json = true;
  io::test::StringOutput json;
  RunTouchstone(options, in, json, err);
  EXPECT_NE(json.text.find("{\"frequency_hz\":100000000,\"to\":2,\"from\":1,"
                           "\"gain_db\":-6.02059991328,\"phase_deg\":-90,"
                           "\"group_delay_s\":2.5e-9,\"error\":null}\n"),
            std::string::npos)
      << json.text;
}

// The gain plot draws a trace per transmission, its texts as the tooltip, and no port.
TEST_F(TouchstoneRun, GainPlotATracePerTransmission) {
  Options options;
  options.touchstone_files = {File("turns.s2p", kQuarterTurns)};
  options.transmission = true;
  options.plot = (dir_ / "gain.svg").string();
  options.plot_quantity = Quantity::kGain;
  io::test::StringInput in("");
  io::test::StringOutput out, err;
  RunTouchstone(options, in, out, err);
  std::ifstream plot(options.plot);
  const std::string svg((std::istreambuf_iterator<char>(plot)), std::istreambuf_iterator<char>());
  EXPECT_EQ(svg, "");  // the file was cut short: a plot of half a sweep is not written
  std::filesystem::remove(options.plot);

  options.touchstone_files = {
      File("whole.s2p", std::string(kQuarterTurns, std::strlen(kQuarterTurns) - 8))};
  RunTouchstone(options, in, out, err);
  std::ifstream whole(options.plot);
  const std::string drawn((std::istreambuf_iterator<char>(whole)),
                          std::istreambuf_iterator<char>());
  for (const char* part : {">whole.s2p S21: 3 samples<", ">whole.s2p S12: 3 samples<",
                           "<title>whole.s2p S21 at 200 MHz\nGain: -6.021 dB\n"
                           "Phase: 180.000 degs\nGroup Delay: 2.500 ns</title>",
                           ">Gain (dB)<"}) {
    EXPECT_NE(drawn.find(part), std::string::npos) << part;
  }
  EXPECT_EQ(drawn.find("S11"), std::string::npos);
}

TEST_F(TouchstoneRun, TransmissionErrorsAndPortsPastNine) {
  // A transmission that fails is said after its line, as a port's is; its neighbours keep
  // their gain and phase but have no delay.
  const std::string amp = File("amp.s2p",
                               "# Hz S MA\n"
                               "1 0 0 2 0 0 0 0 0\n"
                               "2 0 0 1e39 0 0 0 0 0\n"
                               "3 0 0 2 0 0 0 0 0\n");
  RunResult r = RunTransmission({amp}, false);
  EXPECT_EQ(r.status, kStatusEntryFailed);
  EXPECT_EQ(r.err, "koberlin-cli: " + amp + ":3: S21: Floating point overflow.\n");
  const std::string zeros =
      "0 + j0                  50.000 + j0 ohms          400.000 dB + <0 degs       "
      "1.000 + <0 degs         0 dB           0 %\n";
  const std::string zero_path = "12    -400.000 dB             0 degs                    0 s\n";
  EXPECT_EQ(r.out,
            "Frequency (Hz)  Port  Reflection Coefficient  Impedance                 "
            "Return Loss                VSWR                    Mismatch Loss  Reflected Power  "
            "Error\n"
            "                      Gain                    Phase                     "
            "Group Delay\n"
            "1               1     " +
                zeros + "1               2     " + zeros +
                "1               21    6.021 dB                0 degs\n"
                "1               " +
                zero_path + "2               1     " + zeros + "2               2     " + zeros +
                "2               21    " +
                std::string(22 + 2 + 24 + 2 + 25 + 2 + 22 + 2 + 13 + 2 + 15 + 2, ' ') +
                "Floating point overflow.\n"
                "2               " +
                zero_path + "3               1     " + zeros + "3               2     " + zeros +
                "3               21    6.021 dB                0 degs\n"
                "3               " +
                zero_path);

  // Ten ports: the two port numbers of a transmission are told apart by a comma.
  std::string ten = "# Hz S RI\n1";
  for (int row = 0; row < 10; ++row) {
    for (int column = 0; column < 10; ++column) ten += " 0." + std::to_string(row) + " 0";
    ten += "\n";
  }
  r = RunTransmission({File("ten.s10p", ten)}, true);
  EXPECT_EQ(r.status, kStatusOk);
  EXPECT_NE(r.out.find("\n1\t10\t"), std::string::npos);
  EXPECT_NE(r.out.find("\n1\t2,1\t\t\t\t\t\t\t-20.000 dB\t0 degs\t\t\n"), std::string::npos);
  EXPECT_NE(r.out.find("\n1\t9,10\t\t\t\t\t\t\t-1.938 dB\t0 degs\t\t\n"), std::string::npos);
  EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1 + 10 + 90);
}

}  // namespace
}  // namespace koberlin::cli
