// The matched sweep (--touchstone with --match): each row against a typed impedance run of
// the impedance seen through the network, worked out here from the circuit; where the
// match is best; and what is refused.

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "cli/batch.h"
#include "cli/exit_status.h"
#include "cli/touchstone_run.h"
#include "matching/e_series.h"
#include "run/matched_sample.h"
#include "tests/support/long_double.h"
#include "tests/support/memory_streams.h"
#include "tests/support/scratch_folder.h"
#include "text/number_reader.h"

namespace koberlin::cli {
namespace {

using LComplex = std::complex<long double>;
using matching::Element;
using matching::Part;
using matching::Topology;

struct RunResult {
  int status;
  std::string out, err;
};

RunResult RunFiles(Options options, std::vector<std::string> files, const std::string& input = "") {
  options.touchstone_files = std::move(files);
  io::test::StringInput in(input, 7);
  io::test::StringOutput out, err;
  const int status = RunTouchstone(options, in, out, err);
  return {status, out.text, err.text};
}

Options Matched(double hz, std::size_t network = 1, bool standard_parts = false) {
  Options options;
  options.json = true;
  options.match_hz = hz;
  options.network = network;
  options.standard_parts = standard_parts;
  return options;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t end = text.find('\n', start);
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

// A JSON line's fields from the reflection coefficient on: the same in a file's row and
// in a typed entry's.
std::string Numbers(const std::string& line) {
  return line.substr(line.find("\"gamma_re\""));
}

double JsonNumber(const std::string& line, const std::string& field) {
  return std::stod(line.substr(line.find("\"" + field + "\":") + field.size() + 3));
}

long double Stored(long double x) {
  return test::L(Real6::Store(test::X(x)).Load());
}

LComplex Stored(LComplex z) {
  return {Stored(z.real()), Stored(z.imag())};
}

// 1/z as the circuit has it, conj(z)/|z|^2.
LComplex Inverse(LComplex z) {
  const long double norm = z.real() * z.real() + z.imag() * z.imag();
  return {z.real() / norm, -z.imag() / norm};
}

// The element's reactance (series) or susceptance (shunt) at omega.
long double SeriesReactance(Element e, long double omega) {
  const long double v = test::L(e.value.Load());
  return e.part == Part::kInductor ? omega * v : e.part == Part::kCapacitor ? -1 / (omega * v) : 0;
}

long double ShuntSusceptance(Element e, long double omega) {
  const long double v = test::L(e.value.Load());
  return e.part == Part::kCapacitor ? omega * v : e.part == Part::kInductor ? -1 / (omega * v) : 0;
}

// The impedance seen through the network with `load` behind it, stored once at the end.
LComplex SeenThrough(const matching::BuiltNetwork& n, LComplex load, long double hz) {
  const long double omega = 2 * std::acos(-1.0L) * Stored(hz);
  const LComplex jx(0, SeriesReactance(n.series, omega));
  const LComplex jb(0, ShuntSusceptance(n.shunt, omega));
  const LComplex z = n.topology == Topology::kSeriesFirst ? Inverse(Inverse(load + jx) + jb)
                                                          : Inverse(Inverse(load) + jb) + jx;
  return Stored(z);
}

// One sample of a file: its frequency and the numbers it writes.
struct Sample {
  double hz;
  std::string first;
  std::string second;
};

// A number of the file as the reader stores it.
long double Stored(const std::string& text) {
  return test::L(Real6::Store(*ReadNumber(text)).Load());
}

// The load a sample stands for, as stored: S as Gamma (the normalised impedance stored,
// then scaled), Z of a version 1 file normalised to the reference.
LComplex LoadOf(char parameter, const Sample& s, long double reference) {
  const long double a = Stored(s.first), b = Stored(s.second);
  if (parameter == 'Z') return Stored(LComplex(a * reference, b * reference));
  const long double d = (1 - a) * (1 - a) + b * b;
  const LComplex w = Stored(LComplex(((1 - a * a) - b * b) / d, 2 * b / d));
  return Stored(w * reference);
}

// The networks at the design sample, ranked as the sweep ranks them, from the library.
std::vector<matching::StandardNetwork> RankedAt(char parameter, const Sample& design,
                                                long double reference) {
  const TComplex z0{Real6::Store(test::X(reference)), Real6{}};
  const LComplex z = LoadOf(parameter, design, reference);
  const TComplex load{Real6::Store(test::X(z.real())), Real6::Store(test::X(z.imag()))};
  const Real6 hz = Real6::Store(test::X(design.hz));
  return matching::WithStandardParts(matching::DesignLNetworks(load, z0, hz),
                                     matching::Series::kE24, load, z0, hz);
}

matching::BuiltNetwork Built(const matching::StandardNetwork& chosen, bool standard) {
  return {chosen.ideal.topology, standard ? chosen.series : chosen.ideal.series,
          standard ? chosen.shunt : chosen.ideal.shunt};
}

std::string Typed(LComplex z) {
  char text[128];
  std::snprintf(text, sizeof text, "%.30Lg %c j%.30Lg", z.real(), z.imag() < 0 ? '-' : '+',
                std::fabs(z.imag()));
  return text;
}

// A typed impedance's JSON line, with --z0 `reference` and the extras a file's rows carry.
std::string TypedRun(LComplex z, const std::string& reference) {
  Options options;
  options.mode = cmImpedance;
  options.z0 = reference;
  options.json = true;
  options.extras = true;
  options.values = {Typed(z)};
  io::test::StringInput in("");
  io::test::StringOutput out, err;
  EXPECT_EQ(RunBatch(options, in, out, err), kStatusOk) << err.text;
  return out.text.substr(0, out.text.find('\n'));
}

std::string FileText(const std::string& option_line, const std::vector<Sample>& samples) {
  std::string text = option_line + "\n";
  for (const Sample& s : samples) {
    char row[128];
    std::snprintf(row, sizeof row, "%.9g ", s.hz);
    text += row + s.first + " " + s.second + "\n";
  }
  return text;
}

// Every row of a matched sweep, for every network found at the design sample, with its
// own values and with standard parts, equals the typed run of the impedance that this
// file's circuit model sees through that network.
TEST(MatchedSweep, EachRowIsTheTypedRunOfTheImpedanceSeenThroughTheNetwork) {
  // The model repeats the run's arithmetic bit for bit only where long double is the
  // extended format the run computes in (x86); where it is wider (quad on ARM64) its last
  // bits differ. The backends give the same bytes (tests/calc), so the x86 runs, with the
  // x87 and the MPFR arithmetic, stand for every platform.
  if (std::numeric_limits<long double>::digits != 64) {
    GTEST_SKIP() << "long double is not the 64-bit-significand extended format here";
  }
  struct Case {
    const char* what;
    char parameter;
    long double reference;
    const char* reference_text;
    double match_hz;
    std::size_t design;  // the sample nearest match_hz, the first of two as near
    std::vector<Sample> samples;
  };
  const std::vector<Case> cases = {
      {"S, every quadrant, a tie at 2.3 GHz",
       'S',
       50,
       "50",
       2.3e9,
       1,
       {{2.0e9, "0.3", "-0.4"},
        {2.2e9, "-0.5", "0.25"},
        {2.4e9, "0.05", "0.6"},
        {2.6e9, "-0.2", "-0.7"}}},
      {"S against 75 ohms, the load inside R = Z0 (shunt first only)",
       'S',
       75,
       "75",
       1e8,
       0,
       {{1e8, "0.6", "0.1"}, {1.5e8, "0.7", "-0.3"}, {3e8, "0.1", "0.1"}}},
      {"Z normalised to 20 ohms, far and near the design",
       'Z',
       20,
       "20",
       915e6,
       2,
       {{1e6, "0.4", "-2.5"},
        {900e6, "1.7", "0.8"},
        {915e6, "0.35", "1.25"},
        {40e9, "3.5", "-0.2"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const test::Folder folder;
    const std::string file = folder / "load.s1p";
    test::WriteFile(file, FileText(std::string("# Hz ") + c.parameter + " RI R " + c.reference_text,
                                   c.samples));
    const auto ranked = RankedAt(c.parameter, c.samples[c.design], c.reference);
    ASSERT_FALSE(ranked.empty());
    for (std::size_t n = 0; n < ranked.size(); ++n) {
      for (const bool standard : {false, true}) {
        SCOPED_TRACE("network " + std::to_string(n + 1) + (standard ? ", E24 parts" : ""));
        const matching::BuiltNetwork built = Built(ranked[n], standard);
        const RunResult r = RunFiles(Matched(c.match_hz, n + 1, standard), {file});
        EXPECT_EQ(r.status, kStatusOk);
        const std::vector<std::string> rows = Lines(r.out);
        ASSERT_EQ(rows.size(), c.samples.size());
        for (std::size_t i = 0; i < rows.size(); ++i) {
          const LComplex seen =
              SeenThrough(built, LoadOf(c.parameter, c.samples[i], c.reference), c.samples[i].hz);
          EXPECT_EQ(Numbers(rows[i]), Numbers(TypedRun(seen, c.reference_text))) << "row " << i;
        }
        // At the design sample the ideal network leaves no reflection worth the name.
        if (!standard) {
          EXPECT_GT(JsonNumber(rows[c.design], "return_loss_db"), 100);
        }
      }
    }
  }
}

// An antenna-like load: a series RLC that resonates at 2.4 GHz at 18 ohms, far from 50,
// swept from 2 to 2.9 GHz in steps of 10 MHz.
std::vector<Sample> Antenna() {
  const long double pi = std::acos(-1.0L);
  const long double r = 18, q = 10, f0 = 2.4e9;
  const long double l = q * r / (2 * pi * f0), c = 1 / ((2 * pi * f0) * (2 * pi * f0) * l);
  std::vector<Sample> samples;
  for (int i = 0; i <= 90; ++i) {
    const long double f = 2e9 + i * 1e7L, w = 2 * pi * f;
    const LComplex z(r, w * l - 1 / (w * c));
    const LComplex gamma = (z - 50.0L) / (z + 50.0L);
    char re[32], im[32];
    std::snprintf(re, sizeof re, "%.9Lf", gamma.real());
    std::snprintf(im, sizeof im, "%.9Lf", gamma.imag());
    samples.push_back({static_cast<double>(f), re, im});
  }
  return samples;
}

// The match moves the best return loss to the design frequency, away from the
// resonance, with every network; standard parts to the sample beside it at most.
TEST(MatchedSweep, BestReturnLossAtTheDesignFrequency) {
  const test::Folder folder;
  const std::string file = folder / "antenna.s1p";
  test::WriteFile(file, FileText("# Hz S RI R 50", Antenna()));
  for (const double design : {2.2e9, 2.45e9, 2.8e9}) {
    for (std::size_t network = 1; network <= 2; ++network) {
      for (const bool standard : {false, true}) {
        SCOPED_TRACE(std::to_string(design) + " Hz, network " + std::to_string(network) +
                     (standard ? ", E24 parts" : ""));
        const RunResult r = RunFiles(Matched(design, network, standard), {file});
        ASSERT_EQ(r.status, kStatusOk) << r.err;
        double best = -1, best_hz = 0;
        for (const std::string& row : Lines(r.out)) {
          const double loss = JsonNumber(row, "return_loss_db");
          if (loss > best) {
            best = loss;
            best_hz = JsonNumber(row, "frequency_hz");
          }
        }
        // Standard parts move the match by less than a step of the sweep.
        EXPECT_NEAR(best_hz, design, standard ? 1e7 : 0);
        EXPECT_GT(best, standard ? 20 : 100);
      }
    }
  }
}

// Every output form writes the matched sweep as it writes a file of the impedances seen
// through the network (a version 2 Z file, in ohms), but for the parameter's name.
TEST(MatchedSweep, EveryFormWritesItAsAFileOfTheImpedancesSeen) {
  const test::Folder folder;
  const std::string file = folder / "antenna.s1p";
  const std::string picture = folder / "picture.svg";
  const std::vector<Sample> samples = Antenna();
  const std::string matched_file = FileText("# Hz S RI R 50", samples);
  // The impedances that network 2 with E24 parts, designed at 2.45 GHz, shows.
  const matching::BuiltNetwork built = Built(RankedAt('S', samples[45], 50)[1], true);
  std::string seen_file =
      "[Version] 2.0\n# Hz Z RI R 50\n[Number of Ports] 1\n[Number of Frequencies] 91\n"
      "[Network Data]\n";
  for (const Sample& s : samples) {
    const LComplex z = SeenThrough(built, LoadOf('S', s, 50), s.hz);
    char row[160];
    std::snprintf(row, sizeof row, "%.9g %.30Lg %.30Lg\n", s.hz, z.real(), z.imag());
    seen_file += row;
  }
  seen_file += "[End]\n";
  struct Form {
    const char* what;
    void (*set)(Options&, const std::string& picture);
  };
  const std::vector<Form> forms = {
      {"table", [](Options&, const std::string&) {}},
      {"--tsv --band",
       [](Options& o, const std::string&) {
         o.tsv = true;
         o.band = true;
         o.band_low_hz = 2.4e9;
         o.band_high_hz = 2.5e9;
       }},
      {"--csv", [](Options& o, const std::string&) { o.csv = true; }},
      {"--json", [](Options& o, const std::string&) { o.json = true; }},
      {"--summary --rl-limit",
       [](Options& o, const std::string&) {
         o.summary = true;
         o.rl_limit = 15;
       }},
      {"--summary --json",
       [](Options& o, const std::string&) {
         o.summary = true;
         o.json = true;
       }},
      {"--plot",
       [](Options& o, const std::string& p) {
         o.plot = p;
         o.vswr_limit = 2;
       }},
      {"--smith --marker",
       [](Options& o, const std::string& p) {
         o.smith = p;
         o.chart.markers_hz = {2.45e9, 2.3e9};
       }},
  };
  for (const Form& form : forms) {
    SCOPED_TRACE(form.what);
    Options matched;
    matched.match_hz = 2.45e9;
    matched.network = 2;
    matched.standard_parts = true;
    form.set(matched, picture);
    test::WriteFile(file, matched_file);
    const RunResult m = RunFiles(matched, {file});
    const bool drawn = !matched.plot.empty() || !matched.smith.empty();
    const std::string matched_picture = drawn ? test::ReadFile(picture) : "";
    Options plain;
    form.set(plain, picture);
    test::WriteFile(file, seen_file);
    const RunResult p = RunFiles(plain, {file});
    EXPECT_EQ(m.status, kStatusOk);
    EXPECT_EQ(p.status, kStatusOk);
    EXPECT_EQ(m.out, p.out);
    if (drawn) {
      std::string seen_picture = test::ReadFile(picture);
      for (std::size_t at; (at = seen_picture.find("Z11")) != std::string::npos;) {
        seen_picture[at] = 'S';
      }
      EXPECT_EQ(matched_picture, seen_picture);
    }
  }
}

// What the design says on standard error, what is written of each port, and the status.
TEST(MatchedSweep, SaysWhereAndWithWhatOrWhyNot) {
  struct Case {
    const char* what;
    std::string file;
    double match_hz;
    std::size_t network;
    bool standard_parts;
    std::string err;    // with FILE for the file's name
    std::string ports;  // the ports of the rows written, in order
    int status;
  };
  const std::string two_port =
      "# GHz S RI R 50\n"
      "1 0 1 0 0 0 0 0.2 0.1\n"
      "2 0.3 0.4 0 0 0 0 0 0\n";
  const std::vector<Case> cases = {
      {"the first of two as near; a lone part", "# MHz Z RI R 50\n100 1 1\n300 0.5 0.1\n", 200e6, 1,
       false,
       "FILE port 1: matched at 100 MHz (the sample nearest to 200 MHz) with network 1 of 2: "
       "series 31.831 pF alone\n",
       "11", kStatusOk},
      {"standard parts named", "# MHz S RI R 50\n100 0.2 0\n300 0.5 0.1\n", 200e6, 2, true,
       "FILE port 1: matched at 100 MHz (the sample nearest to 200 MHz) with network 2 of 2 in "
       "E24 parts: shunt 160.000 nH next to the load, then series 47.000 pF\n",
       "11", kStatusOk},
      {"a load that is Z0 already", "# Hz S RI R 50\n1000 0 0\n2000 0.1 0\n", 1000, 1, false,
       "FILE port 1: not matched at 1 kHz (the sample nearest to 1 kHz): the load is Z0 there "
       "already: no network to apply\n",
       "", kStatusEntryFailed},
      {"a network beyond those found", "# Hz S RI R 50\n1000 0.2 0\n", 1000, 3, false,
       "FILE port 1: not matched at 1 kHz (the sample nearest to 1 kHz): network 3 asked for, "
       "and only 2 were found\n",
       "", kStatusEntryFailed},
      {"a sample at 0 Hz", "# Hz S RI R 50\n0 0.2 0\n1e6 0.2 0\n", 1, 1, false,
       "FILE port 1: not matched at 0 Hz (the sample nearest to 1 Hz): the frequency must be "
       "above 0 Hz\n",
       "", kStatusEntryFailed},
      {"a port refused, the other matched", two_port, 1.2e9, 1, false,
       "FILE port 1: not matched at 1 GHz (the sample nearest to 1.2 GHz): the load has no "
       "resistance (R <= 0): no lossless network matches it\n"
       "FILE port 2: matched at 1 GHz (the sample nearest to 1.2 GHz) with network 1 of 2: "
       "shunt 23.587 nH next to the load, then series 4.388 pF\n",
       "22", kStatusEntryFailed},
      // Refused as the same load typed is: the flow reads an open, and a load just past
      // one, as the stand-in 1e12 ohms, which a network would match in its place.
      {"an open", "# MHz S RI R 50\n100 1 0\n200 0.3 0\n", 100e6, 1, false,
       "FILE port 1: not matched at 100 MHz (the sample nearest to 100 MHz): the impedance "
       "reads as the stand-in 1e12 ohms of a load too near an open: no network matches it\n",
       "", kStatusEntryFailed},
      {"an active load", "# MHz S RI R 50\n100 1.0000000001 0\n200 0.3 0\n", 100e6, 1, false,
       "FILE port 1: not matched at 100 MHz (the sample nearest to 100 MHz): the impedance "
       "reads as the stand-in 1e12 ohms of a load too near an open: no network matches it\n",
       "", kStatusEntryFailed},
      {"a fault after the nearest sample: its rows before the fault",
       "# Hz S RI R 50\n1000 0.2 0\n2000 0.3\n", 1000, 2, false,
       "FILE port 1: matched at 1 kHz (the sample nearest to 1 kHz) with network 2 of 2: "
       "shunt 16.881 mH next to the load, then series 4.502 uF\n"
       "FILE:3: expected 3 numbers, found 2\n",
       "1", kStatusEntryFailed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const test::Folder folder;
    const std::string file = folder / "load.s2p";
    const std::string one_port = folder / "load.s1p";
    const bool two = c.file == two_port;
    test::WriteFile(two ? file : one_port, c.file);
    // A file read in place, and standard input read from a copy, alike.
    for (const bool from_input : {false, true}) {
      SCOPED_TRACE(from_input ? "standard input" : "a file");
      Options options = Matched(c.match_hz, c.network, c.standard_parts);
      options.ports = two ? 2 : 1;
      const std::string name = from_input ? "<stdin>" : two ? file : one_port;
      const RunResult r = RunFiles(options, {from_input ? "-" : name}, from_input ? c.file : "");
      std::string err = c.err;
      for (std::size_t at; (at = err.find("FILE")) != std::string::npos;) {
        err.replace(at, 4, "koberlin-cli: " + name);
      }
      EXPECT_EQ(r.err, err);
      std::string ports;
      for (const std::string& row : Lines(r.out)) {
        ports += std::to_string(static_cast<int>(JsonNumber(row, "port")));
      }
      EXPECT_EQ(ports, c.ports);
      EXPECT_EQ(r.status, c.status);
    }
  }
}

// A short seen through lossless parts is still a lossless load: every row converts, with
// a return loss of 0 dB, whichever network and whether the short is an S or a Z sample.
TEST(MatchedSweep, AShortBehindTheNetworkReflectsEverything) {
  for (const std::string file :
       {"# MHz S RI R 50\n100 0.2 0\n200 -1 0\n", "# MHz Z RI R 50\n100 60 10\n200 0 0\n"}) {
    for (const std::size_t network : {std::size_t{1}, std::size_t{2}}) {
      SCOPED_TRACE(file + " network " + std::to_string(network));
      const test::Folder folder;
      test::WriteFile(folder / "short.s1p", file);
      const RunResult r = RunFiles(Matched(100e6, network), {folder / "short.s1p"});
      EXPECT_EQ(r.status, kStatusOk) << r.err;
      const std::vector<std::string> rows = Lines(r.out);
      ASSERT_EQ(rows.size(), 2U);
      EXPECT_TRUE(rows[1].ends_with("\"error\":null}")) << rows[1];
      EXPECT_EQ(JsonNumber(rows[1], "return_loss_db"), 0);
      EXPECT_EQ(JsonNumber(rows[1], "gamma_mag"), 1);
      EXPECT_EQ(JsonNumber(rows[1], "z_re"), 0);
    }
  }
}

}  // namespace
}  // namespace koberlin::cli
