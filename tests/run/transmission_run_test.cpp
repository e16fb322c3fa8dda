#include "run/transmission_run.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "core/reflection.h"
#include "text/number_reader.h"

namespace koberlin::run {
namespace {

using touchstone::Entry;
using touchstone::Format;

Entry Written(const std::string& first, const std::string& second) {
  return {*ReadNumber(first), *ReadNumber(second)};
}

Real6 Stored(const std::string& decimal) {
  return Real6::Store(*ReadNumber(decimal));
}

TEST(TransmissionRun, GainAndPhaseOfAnEntry) {
  struct Case {
    Format format;
    const char* first;
    const char* second;
    const char* gain;
    const char* phase;
    const char* error;
  };
  const Case cases[] = {
      {Format::RI, "0.5", "0", "-6.021 dB", "0 degs", ""},
      {Format::RI, "0", "-2", "6.021 dB", "-90.000 degs", ""},
      {Format::MA, "1", "-179.5", "0 dB", "-179.500 degs", ""},
      {Format::DB, "-3", "45", "-3.000 dB", "45.000 degs", ""},
      // Log10's floor: no transmission at all reads -400 dB, as a perfect match's return
      // loss reads 400 dB.
      {Format::MA, "0", "10", "-400.000 dB", "0 degs", ""},
      {Format::DB, "-inf", "0", "-400.000 dB", "0 degs", ""},
      {Format::RI, "1e-5", "0", "-100.000 dB", "0 degs", ""},
      {Format::MA, "1e39", "0", "", "", "Floating point overflow."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.first) + " " + c.second);
    const bool minus_infinity = c.first == std::string("-inf");
    Entry entry = Written(minus_infinity ? "0" : c.first, c.second);
    // As the reader keeps a written "-inf".
    if (minus_infinity) {
      entry.first = Extended::Pack({.kind = ExtendedParts::Kind::kInfinity, .negative = true});
    }
    Transmission result;
    result.delay_text = "left from before";
    RunTransmission(c.format, entry, result);
    EXPECT_EQ(result.gain_text, c.gain);
    EXPECT_EQ(result.phase_text, c.phase);
    EXPECT_EQ(result.delay_text, "");
    EXPECT_EQ(result.error, c.error);
  }
  // The stored gain is 20 log10 of the stored magnitude, stored once.
  Transmission half;
  RunTransmission(Format::RI, Written("0.5", "0"), half);
  EXPECT_EQ(half.gain_db.ToBytes(), Real6::Store(Log10(Stored("0.5")).Load() * 20).ToBytes());
}

// Each frequency's delay once the sweep is through, "" where none: the sweep of one
// transmission whose entries are (MA 1, phase) at the given frequencies.
std::vector<std::string> Delays(const std::vector<std::string>& hertz,
                                const std::vector<std::string>& phases,
                                std::vector<Transmission>* results = nullptr) {
  TransmissionSweep sweep;
  sweep.Start(1);
  std::vector<std::string> delays;
  const auto take = [&] {
    const Transmission& t = sweep.done()[0];
    delays.push_back(t.failed() ? "error " + t.error : t.delay_text);
    if (results != nullptr) results->push_back(t);
  };
  for (std::size_t k = 0; k < hertz.size(); ++k) {
    const Entry entry = Written("1", phases[k]);
    if (sweep.Add(Format::MA, hertz[k], {&entry, 1})) take();
    // One frequency late: the first completes none.
    EXPECT_EQ(delays.size(), k);
  }
  if (sweep.Finish()) take();
  EXPECT_FALSE(sweep.Finish());
  return delays;
}

TEST(TransmissionRun, GroupDelayOfALinearPhaseIsExact) {
  // A quarter turn less per 250 MHz is 1 ns, across the wrap at 180 degrees; quarter turns
  // written as (re, im) have exact angles, so the delay is the stored 1e-9 itself.
  const char* quarters[][2] = {{"1", "0"}, {"0", "-1"}, {"-1", "0"}, {"0", "1"}};
  const char* phases[] = {"0 degs", "-90.000 degs", "180.000 degs", "90.000 degs"};
  TransmissionSweep sweep;
  sweep.Start(1);
  std::vector<Transmission> results;
  for (int k = 0; k <= 12; ++k) {
    const Entry entry = Written(quarters[k % 4][0], quarters[k % 4][1]);
    if (sweep.Add(Format::RI, std::to_string(1000000000LL + 250000000LL * k), {&entry, 1})) {
      results.push_back(sweep.done()[0]);
    }
  }
  ASSERT_TRUE(sweep.Finish());
  results.push_back(sweep.done()[0]);
  ASSERT_EQ(results.size(), 13U);
  for (std::size_t k = 0; k < results.size(); ++k) {
    SCOPED_TRACE(k);
    // The phase is written as RectToPolar gives it, not unwrapped.
    EXPECT_EQ(results[k].phase_text, phases[k % 4]);
    EXPECT_EQ(results[k].gain_text, "0 dB");
    EXPECT_EQ(results[k].delay_text, "1.000 ns");
    EXPECT_EQ(results[k].delay_s.ToBytes(), Stored("1e-9").ToBytes());
  }
}

TEST(TransmissionRun, GroupDelayAtTheEndsAndWhereItCannotBeFormed) {
  struct Case {
    const char* what;
    std::vector<std::string> hertz;
    std::vector<std::string> phases;
    std::vector<std::string> delays;
  };
  const Case cases[] = {
      // Uneven steps: the ends one-sided, 10/(360e9) and 40/(720e9); the middle central,
      // 50/(360 * 3e9).
      {"uneven",
       {"1e9", "2e9", "4e9"},
       {"0", "-10", "-50"},
       {"27.778 ps", "46.296 ps", "55.556 ps"}},
      {"one frequency", {"1e9"}, {"-10"}, {""}},
      {"two", {"1e9", "1.5e9"}, {"170", "-170"}, {"-111.111 ps", "-111.111 ps"}},
      // A step of more than 180 degrees is the shorter way round.
      {"wrap", {"0", "1", "2"}, {"-179", "179", "177"}, {"5.556 ms", "5.556 ms", "5.556 ms"}},
      // A segment's repeated frequency is fine inside, not at an end.
      {"repeat inside",
       {"1", "2", "2", "3"},
       {"0", "-36", "-36", "-72"},
       {"100.000 ms", "100.000 ms", "100.000 ms", "100.000 ms"}},
      {"repeat at the end",
       {"1", "2", "2"},
       {"0", "-36", "-36"},
       {"100.000 ms", "100.000 ms", "error Floating point division by zero."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Delays(c.hertz, c.phases), c.delays);
  }
}

TEST(TransmissionRun, AFailedValueLeavesItsNeighboursWithoutDelay) {
  TransmissionSweep sweep;
  sweep.Start(2);
  std::vector<std::vector<std::string>> lines;
  const auto take = [&] {
    std::vector<std::string> line;
    for (const Transmission& t : sweep.done()) line.push_back(t.delay_text + "|" + t.error);
    lines.push_back(line);
  };
  const char* magnitudes[] = {"1", "1e39", "1", "1"};
  for (int k = 0; k < 4; ++k) {
    const std::string phase = std::to_string(-36 * k);
    const Entry entries[] = {Written("1", phase), Written(magnitudes[k], phase)};
    if (sweep.Add(Format::MA, std::to_string(k + 1), entries)) take();
  }
  if (sweep.Finish()) take();
  const std::vector<std::vector<std::string>> expected = {
      {"100.000 ms|", "|"},
      {"100.000 ms|", "|Floating point overflow."},
      {"100.000 ms|", "|"},
      {"100.000 ms|", "100.000 ms|"},
  };
  EXPECT_EQ(lines, expected);
}

// numpy's unwrap and gradient, in long double, on the phases as stored.
TEST(TransmissionRun, GroupDelayAgreesWithAnIndependentModel) {
  std::mt19937_64 random(5);
  std::uniform_real_distribution<double> phase(-180, 180);
  std::uniform_real_distribution<double> step(1e3, 1e8);
  for (int sweep_number = 0; sweep_number < 200; ++sweep_number) {
    const std::size_t count = 2 + random() % 30;
    std::vector<std::string> hertz;
    std::vector<std::string> phases;
    double f = 1e6 * static_cast<double>(random() % 1000);
    for (std::size_t k = 0; k < count; ++k) {
      f += std::round(step(random));
      hertz.push_back(std::to_string(static_cast<long long>(f)));
      phases.push_back(std::to_string(phase(random)));
    }
    std::vector<Transmission> results;
    Delays(hertz, phases, &results);
    ASSERT_EQ(results.size(), count);
    std::vector<long double> unwrapped(count);
    for (std::size_t k = 0; k < count; ++k) {
      const long double p = results[k].phase_deg.ToDouble();
      if (k == 0) {
        unwrapped[k] = p;
        continue;
      }
      long double d = p - results[k - 1].phase_deg.ToDouble();
      if (d > 180) d -= 360;
      if (d < -180) d += 360;
      unwrapped[k] = unwrapped[k - 1] + d;
    }
    for (std::size_t k = 0; k < count; ++k) {
      const std::size_t a = k == 0 ? 0 : k - 1;
      const std::size_t b = k + 1 == count ? k : k + 1;
      const long double model =
          -(unwrapped[b] - unwrapped[a]) / (360 * (std::stold(hertz[b]) - std::stold(hertz[a])));
      const long double got = results[k].delay_s.ToDouble();
      ASSERT_NEAR(static_cast<double>(got), static_cast<double>(model),
                  std::fabs(static_cast<double>(model)) * 0x1p-36)
          << "sweep " << sweep_number << " frequency " << k;
    }
  }
}

}  // namespace
}  // namespace koberlin::run
