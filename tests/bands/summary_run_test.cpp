// --band and --summary through the converter: the options, and whole outputs of small
// sweeps whose bands are worked out by hand in the comments.

#include <gtest/gtest.h>

#include <clocale>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "cli/exit_status.h"
#include "cli/options.h"
#include "cli/touchstone_run.h"
#include "tests/support/memory_streams.h"
#include "tests/support/scratch_folder.h"

namespace koberlin::cli {
namespace {

TEST(BandOptions, ReadsBandAndLimits) {
  struct Case {
    std::vector<std::string> args;
    double low, high;
    std::optional<double> vswr, rl;
  } const cases[] = {
      {{"--band", "2.4G:2.5G", "--summary"}, 2.4e9, 2.5e9, {}, {}},
      {{"--band=915k:915kHz", "--summary", "--vswr-limit", "1.5"}, 915e3, 915e3, 1.5, {}},
      {{"--band", "0:1e3", "--summary", "--rl-limit=-3"}, 0, 1e3, {}, -3},
      {{"--summary", "--rl-limit", "10"}, 0, 0, {}, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[1]);
    std::vector<std::string> args{"--touchstone", "a.s1p"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const Options o = ParseOptions(args);
    EXPECT_TRUE(o.summary);
    EXPECT_EQ(o.band, c.high != 0);
    EXPECT_EQ(o.band_low_hz, c.low);
    EXPECT_EQ(o.band_high_hz, c.high);
    EXPECT_EQ(o.vswr_limit, c.vswr);
    EXPECT_EQ(o.rl_limit, c.rl);
  }
}

TEST(BandOptions, RejectsWhatCannotRun) {
  struct Case {
    std::vector<std::string> args;
    std::string message;
  } const cases[] = {
      {{"--touchstone", "a.s1p", "--band", "2.5G:2.4G"},
       "--band needs F1:F2 with F1 <= F2 in hertz, as 2.4G:2.5G, not '2.5G:2.4G'"},
      {{"--touchstone", "a.s1p", "--band", "2.4G"},
       "--band needs F1:F2 with F1 <= F2 in hertz, as 2.4G:2.5G, not '2.4G'"},
      {{"--touchstone", "a.s1p", "--band", "1:2:3"},
       "--band needs F1:F2 with F1 <= F2 in hertz, as 2.4G:2.5G, not '1:2:3'"},
      {{"--touchstone", "a.s1p", "--band", "-1:2"},
       "--band needs F1:F2 with F1 <= F2 in hertz, as 2.4G:2.5G, not '-1:2'"},
      {{"--touchstone", "a.s1p", "--summary", "--vswr-limit", "1"},
       "--vswr-limit needs a number above 1, not '1'"},
      {{"--touchstone", "a.s1p", "--summary", "--vswr-limit", "inf"},
       "--vswr-limit needs a number above 1, not 'inf'"},
      {{"--touchstone", "a.s1p", "--summary", "--rl-limit", "10dB"},
       "--rl-limit needs a number of decibels, not '10dB'"},
      {{"--touchstone", "a.s1p", "--summary", "--vswr-limit", "2", "--rl-limit", "10"},
       "--vswr-limit and --rl-limit exclude each other: a band meets one limit"},
      {{"--touchstone", "a.s1p", "--vswr-limit", "2"},
       "--vswr-limit goes with --summary or --plot"},
      {{"--touchstone", "a.s1p", "--rl-limit", "2"}, "--rl-limit goes with --summary or --plot"},
      {{"--touchstone", "a.s1p", "--summary", "--tsv"},
       "--summary and --tsv exclude each other: the summary has rows of its own"},
      {{"--touchstone", "a.s1p", "--band", "1:2", "--band", "1:3"},
       "option --band may be given only once"},
      {{"--from", "z", "--band", "1:2", "50"},
       "--band goes with --touchstone: typed entries have no frequencies"},
      {{"--from", "z", "--summary", "50"},
       "--summary goes with --touchstone: typed entries have no frequencies"},
      {{"--from", "z", "--vswr-limit", "2"},
       "--vswr-limit goes with --touchstone: typed entries have no frequencies"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    try {
      ParseOptions(c.args);
      ADD_FAILURE() << "accepted";
    } catch (const UsageError& e) {
      EXPECT_EQ(std::string(e.what()), c.message);
    }
  }
}

// Return losses of 5, 15, 25, 8 and 12 dB at 1 to 5 kHz. Against 10 dB: up from 5 to 15
// halfway, at 1.5 kHz; down from 25 to 8 dB 15/17 of the way, at 3.88235 kHz; up from 8
// to 12 halfway, at 4.5 kHz, and that band runs to the last sample.
constexpr const char* kSweep =
    "! return loss as -S11 in dB\n"
    "# kHz S DB R 50\n"
    "1 -5 0\n"
    "2 -15 0\n"
    "3 -25 90\n"
    "4 -8 0\n"
    "5 -12 0\n";

struct RunResult {
  int status;
  std::string out, err;
};

class SummaryRun : public ::testing::Test {
 protected:
  RunResult Run(std::vector<std::string> args) const {
    Options options = ParseOptions(args);
    io::test::StringInput in("");
    io::test::StringOutput out, err;
    const int status = RunTouchstone(options, in, out, err);
    return {status, out.text, err.text};
  }

  test::Folder folder_;
};

TEST_F(SummaryRun, TableForAPerson) {
  const std::string sweep = folder_ / "sweep.s1p";
  test::WriteFile(sweep, kSweep);
  RunResult r = Run({"--touchstone", sweep, "--summary", "--rl-limit", "10"});
  EXPECT_EQ(r.status, kStatusOk);
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out,
            "Port 1: 1 kHz to 5 kHz, 5 samples\n"
            "  worst return loss     5.000 dB at 1 kHz (VSWR 3.570)\n"
            "  best match            25.000 dB at 3 kHz (VSWR 1.119)\n"
            "  return loss >= 10 dB  1.5 kHz to 3.88235 kHz, width 2.38235 kHz (88.52 %)\n"
            "                        4.5 kHz to 5 kHz, width 500 Hz (10.53 %)\n");

  // VSWR 2 is 9.54243 dB: from 5 to 15 dB 4.54243/10 of the way; from 25 to 8 dB
  // 15.45757/17 of the way, at 3.90927 kHz. The band keeps 2 to 4 kHz.
  r = Run({"--touchstone", sweep, "--summary", "--band", "2k:4k"});
  EXPECT_EQ(r.out,
            "Port 1: 2 kHz to 4 kHz, 3 samples\n"
            "  worst return loss  8.000 dB at 4 kHz (VSWR 2.323)\n"
            "  best match         25.000 dB at 3 kHz (VSWR 1.119)\n"
            "  VSWR <= 2          2 kHz to 3.90927 kHz, width 1.90927 kHz (64.62 %)\n");
}

TEST_F(SummaryRun, RowsForTools) {
  const std::string sweep = folder_ / "sweep.s1p";
  test::WriteFile(sweep, kSweep);
  RunResult r = Run({"--touchstone", sweep, "--summary", "--rl-limit", "10", "--csv"});
  EXPECT_EQ(r.out,
            "port,start_hz,stop_hz,samples,failed,worst_frequency_hz,worst_return_loss_db,"
            "worst_vswr,best_frequency_hz,best_return_loss_db,best_vswr,limit,limit_value,"
            "band_low_hz,band_high_hz,band_width_hz,band_relative_width\r\n"
            "1,1000,5000,5,0,1000,4.99999999999,3.569771182694,3000,25,1.119169667938,"
            "return_loss_db,10,1500.0000000003638,3882.3529411764707,2382.352941176107,"
            "0.8852459016391494\r\n"
            "1,1000,5000,5,0,1000,4.99999999999,3.569771182694,3000,25,1.119169667938,"
            "return_loss_db,10,4499.999999998181,5000,500.000000001819,0.10526315789513994\r\n");
  r = Run({"--touchstone", sweep, "--summary", "--band", "4.5k:5k", "--json"});
  EXPECT_EQ(r.out,
            "{\"port\":1,\"start_hz\":5000,\"stop_hz\":5000,\"samples\":1,\"failed\":0,"
            "\"worst_frequency_hz\":5000,\"worst_return_loss_db\":12.00000000001,\"worst_vswr\":"
            "1.670899662118,\"best_frequency_hz\":5000,\"best_return_loss_db\":12.00000000001,"
            "\"best_vswr\":"
            "1.670899662118,\"limit\":\"vswr\",\"limit_value\":2,\"bands\":[{\"low_hz\":5000,"
            "\"high_hz\":5000,\"width_hz\":0,\"relative_width\":0}]}\n");
  // The stored values read as in the sample's own row.
  r = Run({"--touchstone", sweep, "--band", "5k:5k", "--csv"});
  EXPECT_NE(r.out.find(",12.00000000001,1.670899662118,"), std::string::npos) << r.out;
}

// A resonance with noise of sigma 0.004 on S11 (data/noisy_resonance.py) crosses VSWR 2
// back and forth at each edge: seven bands as found, four of them under 1 MHz, where an
// engineer sees one.
const std::string kNoisy = std::string(KOBERLIN_BANDS_DATA) + "/noisy-resonance.s1p";
const std::string kNoisyHead =
    "Port 1: 2.4 GHz to 2.5 GHz, 401 samples\n"
    "  worst return loss  5.577 dB at 2.5 GHz (VSWR 3.221)\n"
    "  best match         10.695 dB at 2.45075 GHz (VSWR 1.824)\n";

TEST_F(SummaryRun, NoisySweepIsOneBandUnderAMinimumWidth) {
  // The bands as found, without a minimum width.
  const std::string seven_bands =
      "  VSWR <= 2          2.43388 GHz to 2.43415 GHz, width 270.251 kHz (0.01 %)\n"
      "                     2.43445 GHz to 2.43457 GHz, width 123.96 kHz (0.01 %)\n"
      "                     2.43493 GHz to 2.43516 GHz, width 230.941 kHz (0.01 %)\n"
      "                     2.43527 GHz to 2.43588 GHz, width 609.951 kHz (0.03 %)\n"
      "                     2.43613 GHz to 2.46485 GHz, width 28.7228 MHz (1.17 %)\n"
      "                     2.46527 GHz to 2.46568 GHz, width 416.925 kHz (0.02 %)\n"
      "                     2.46585 GHz to 2.4661 GHz, width 249.975 kHz (0.01 %)\n";
  struct Case {
    std::vector<std::string> width;
    std::string bands;
  } const cases[] = {
      {{}, seven_bands},
      // 0 is no minimum: the output is the one without the option.
      {{"--min-band-width", "0"}, seven_bands},
      // The joined band spans the gaps, whose worst sample misses the limit.
      {{"--min-band-width", "5M"},
       "  min band width     5 MHz: closer bands joined, 0 narrower dropped\n"
       "  VSWR <= 2          2.43388 GHz to 2.4661 GHz, width 32.2138 MHz (1.31 %), 7 joined, "
       "worst 9.418 dB at 2.436 GHz (VSWR 2.022)\n"},
      // Joined first, then too narrow all the same.
      {{"--min-band-width=40MHz"},
       "  min band width     40 MHz: closer bands joined, 1 narrower dropped\n"
       "  VSWR <= 2          no band\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.width.empty() ? "none" : c.width.back());
    std::vector<std::string> args{"--touchstone", kNoisy, "--summary"};
    args.insert(args.end(), c.width.begin(), c.width.end());
    const RunResult r = Run(args);
    EXPECT_EQ(r.status, kStatusOk);
    EXPECT_EQ(r.out, kNoisyHead + c.bands);
  }
}

// The records carry the minimum, the drops and what each band joins only when it is given.
TEST_F(SummaryRun, RecordsOfJoinedBands) {
  RunResult r = Run({"--touchstone", kNoisy, "--summary", "--min-band-width", "2M", "--csv"});
  EXPECT_EQ(r.out,
            "port,start_hz,stop_hz,samples,failed,worst_frequency_hz,worst_return_loss_db,"
            "worst_vswr,best_frequency_hz,best_return_loss_db,best_vswr,limit,limit_value,"
            "band_low_hz,band_high_hz,band_width_hz,band_relative_width,min_band_width_hz,"
            "bands_dropped,band_joined,band_worst_frequency_hz,band_worst_return_loss_db,"
            "band_worst_vswr\r\n"
            "1,2400000000,2500000000,401,0,2500000000,5.576632852615,3.22137944042,2450750000,"
            "10.69522860467,1.82447181888,vswr,2,2433883169.044666,2466097000.097535,"
            "32213831.05286932,0.013148555684260549,2000000,0,7,2436000000,9.41821224971,"
            "2.02176163037\r\n");
  r = Run({"--touchstone", kNoisy, "--summary", "--min-band-width", "40M", "--json"});
  EXPECT_NE(r.out.find(",\"limit_value\":2,\"min_band_width_hz\":40000000,\"bands_dropped\":1,"
                       "\"bands\":[]}\n"),
            std::string::npos)
      << r.out;
  r = Run({"--touchstone", kNoisy, "--summary", "--json"});
  EXPECT_EQ(r.out.find("joined"), std::string::npos);
  EXPECT_EQ(r.out.find("min_band_width"), std::string::npos);
}

// The plot shades the bands the summary keeps.
TEST_F(SummaryRun, PlotShadesTheJoinedBand) {
  for (const auto& [width, shaded] : {std::pair{"0", 7}, std::pair{"5M", 1}, std::pair{"40M", 0}}) {
    SCOPED_TRACE(width);
    const std::string plot = folder_ / "plot.svg";
    const RunResult r = Run(
        {"--touchstone", kNoisy, "--plot", plot, "--vswr-limit", "2", "--min-band-width", width});
    ASSERT_EQ(r.status, kStatusOk);
    std::ifstream file(plot);
    const std::string svg((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // The group is left out when it has no band.
    const std::size_t group = svg.find("id=\"passing-bands\"");
    const std::string bands =
        group == std::string::npos ? "" : svg.substr(group, svg.find("</g>", group) - group);
    int rects = 0;
    for (std::size_t at = bands.find("<rect"); at != std::string::npos;
         at = bands.find("<rect", at + 1)) {
      ++rects;
    }
    EXPECT_EQ(rects, shaded);
  }
}

TEST(BandOptions, MinBandWidth) {
  const Options o =
      ParseOptions({"--touchstone", "a.s1p", "--summary", "--min-band-width", "2.5M"});
  EXPECT_EQ(o.min_band_width_hz, 2.5e6);
  EXPECT_EQ(ParseOptions({"--touchstone", "a.s1p", "--summary"}).min_band_width_hz, 0);
  // The plot shades bands only with a limit; the summary has its default one.
  EXPECT_EQ(ParseOptions({"--touchstone", "a.s1p", "--plot", "p.svg", "--rl-limit", "10",
                          "--min-band-width=1kHz"})
                .min_band_width_hz,
            1e3);
}

// A German desktop's LC_NUMERIC changes nothing, in --band's frequencies, the limit or
// the figures.
TEST_F(SummaryRun, CommaDecimalLocale) {
  const std::string sweep = folder_ / "sweep.s1p";
  test::WriteFile(sweep, kSweep);
  const std::vector<std::string> args{"--touchstone", sweep,          "--summary", "--band",
                                      "1.5k:4.5k",    "--vswr-limit", "1.5",       "--csv"};
  const RunResult expected = Run(args);
  const std::string saved = std::setlocale(LC_ALL, nullptr);
  if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr) GTEST_SKIP() << "de_DE.UTF-8 missing";
  const RunResult r = Run(args);
  std::setlocale(LC_ALL, saved.c_str());
  EXPECT_EQ(r.out, expected.out);
  EXPECT_NE(r.out.find(",1.5,"), std::string::npos);
}

// --band picks the samples before every output, the rows too.
TEST_F(SummaryRun, BandKeepsItsFrequenciesInTheRows) {
  const std::string sweep = folder_ / "sweep.s1p";
  test::WriteFile(sweep, kSweep);
  const RunResult r = Run({"--touchstone", sweep, "--tsv", "--band", "1.5k:3kHz"});
  EXPECT_EQ(r.out.substr(r.out.find('\n') + 1),
            "2000\t1\t0.178 + j0\t71.629 + j0 ohms\t15.000 dB + <0 degs\t1.433 + <0 degs\t"
            "0.140 dB\t3.162 %\t\n"
            "3000\t1\t-0.000 + j0.056\t49.685 + j5.606 ohms\t25.000 dB + <90.000 degs\t"
            "1.119 + <90.000 degs\t0.014 dB\t0.316 %\t\n");
}

// A failed sample counts and is said; the samples either side are neighbours. A file that
// fails part-way is summarised as far as it was read, after its message; a file with
// nothing in the band says so.
TEST_F(SummaryRun, FailuresAndFiles) {
  const std::string bad = folder_ / "bad.s2p";
  test::WriteFile(bad,
                  "# kHz S DB R 50\n"
                  "1 -5 0 0 0 0 0 -30 0\n"
                  "2 800 0 0 0 0 0 -30 0\n"  // |S11| of 1e40 overflows
                  "3 -25 0 0 0 0 0 -3 0\n"
                  "4 x\n");
  const std::string sweep = folder_ / "sweep.s1p";
  test::WriteFile(sweep, kSweep);
  const RunResult r = Run({"--touchstone", bad, sweep, "--summary", "--band", "0:3k"});
  EXPECT_EQ(r.status, kStatusEntryFailed);
  EXPECT_EQ(r.err, "koberlin-cli: " + bad + ":3: port 1: Floating point overflow.\n" +
                       "koberlin-cli: " + bad + ":5: not a number: 'x'\n");
  // 5 to 25 dB crosses 9.54243 dB 4.54243/20 of the way from 1 kHz, across the failed
  // sample; port 2's 30 to 3 dB crosses it 20.45757/27 of the way from 2 kHz.
  EXPECT_EQ(r.out, "==> " + bad + " <==\n" +
                       "Port 1: 1 kHz to 3 kHz, 3 samples, 1 failed\n"
                       "  worst return loss  5.000 dB at 1 kHz (VSWR 3.570)\n"
                       "  best match         25.000 dB at 3 kHz (VSWR 1.119)\n"
                       "  VSWR <= 2          1.45424 kHz to 3 kHz, width 1.54576 kHz (69.41 %)\n"
                       "Port 2: 1 kHz to 3 kHz, 3 samples\n"
                       "  worst return loss  3.000 dB at 3 kHz (VSWR 5.848)\n"
                       "  best match         30.000 dB at 1 kHz (VSWR 1.065)\n"
                       "  VSWR <= 2          1 kHz to 2.75769 kHz, width 1.75769 kHz (93.55 %)\n"
                       "\n"
                       "==> " +
                       sweep + " <==\n" +
                       "Port 1: 1 kHz to 3 kHz, 3 samples\n"
                       "  worst return loss  5.000 dB at 1 kHz (VSWR 3.570)\n"
                       "  best match         25.000 dB at 3 kHz (VSWR 1.119)\n"
                       "  VSWR <= 2          1.45424 kHz to 3 kHz, width 1.54576 kHz (69.41 %)\n");
  // A band that misses the file answers nothing: the file and its frequencies are named,
  // and the status says it, whatever the form.
  const std::string csv_header =
      "frequency_hz,port,gamma_re,gamma_im,gamma_mag,gamma_deg,z_re,z_im,return_loss_db,vswr,"
      "mismatch_loss_db,reflected_power_pct,error\r\n";
  for (const char* form : {"--summary", "--csv"}) {
    SCOPED_TRACE(form);
    const RunResult none = Run({"--touchstone", sweep, form, "--band", "6k:7k"});
    EXPECT_EQ(none.out, std::string(form) == "--summary" ? "no samples\n" : csv_header);
    EXPECT_EQ(none.err, "koberlin-cli: " + sweep +
                            ": no samples from 6 kHz to 7 kHz (--band); its frequencies run "
                            "from 1 kHz to 5 kHz\n");
    EXPECT_EQ(none.status, kStatusEntryFailed);
  }
}

}  // namespace
}  // namespace koberlin::cli
