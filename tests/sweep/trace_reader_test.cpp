// A trace's values worked out when asked, from any sample on, against a model of the whole
// trace at once: for a reflection's quantities and the gain the values of the plain
// numbers, as the plot worked them out before it kept none; for the group delay the
// delays the sweep's record keeps, in ns, NaN at each sample the record lists as without
// one. The same bits, on random traces with failed samples and runs of samples without a
// delay.

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <limits>
#include <optional>
#include <random>
#include <vector>

#include "plot/frequency_plot.h"
#include "sweep/view_quantity.h"
#include "tests/sweep/trace_values.h"

namespace koberlin::sweep {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// A delay reading this is one the record lists as without a delay.
constexpr double kNoDelay = -1;

std::uint64_t Bits(double value) {
  return std::bit_cast<std::uint64_t>(value);
}

// A sweep of one port whose reflection and transmission are the same trace: its phase
// turning by up to 3 rad a step, failed samples now and then, a few frequencies repeated.
// The record holds a delay for each sample (`delay_s`: kNoDelay for none): the failed
// samples in failures, the others without a delay in undelayed.
Sweep MakeSweep(std::mt19937_64& random, std::size_t count, const std::vector<double>& delay_s) {
  Sweep sweep;
  Trace& trace = sweep.reflections.emplace_back();
  std::uniform_real_distribution<double> turn(-3, 3);
  std::uniform_real_distribution<double> magnitude(0, 1.2);
  std::uniform_int_distribution<int> kind(0, 39);
  TransmissionRecord& record = sweep.record.transmissions.emplace_back();
  double phase = 0;
  double hz = 1e9;
  for (std::size_t i = 0; i < count; ++i) {
    if (kind(random) != 0) hz += 1e6;
    sweep.frequency_hz.push_back(hz);
    phase += turn(random);
    const bool failed = kind(random) == 0;
    const double m = kind(random) == 1 ? 0 : magnitude(random);
    trace.re.push_back(failed ? kNaN : m * std::cos(phase));
    trace.im.push_back(failed ? kNaN : m * std::sin(phase));
    const bool delayed = delay_s[i] != kNoDelay;
    record.delays.push_back(delayed ? Real6::FromDouble(delay_s[i]) : Real6{});
    if (failed) {
      record.failures.push_back({i, std::nullopt, "Invalid operation", i + 1});
    } else if (!delayed) {
      record.undelayed.push_back({i, ""});
    }
  }
  sweep.transmissions.push_back(trace);
  return sweep;
}

// The value of every sample of the sweep's trace, in one pass.
std::vector<double> ModelValues(Quantity quantity, const Sweep& sweep,
                                const std::vector<double>& delay_s) {
  const Trace& trace = sweep.reflections[0];
  std::vector<double> values(trace.re.size(), kNaN);
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (quantity != Quantity::kGroupDelay) {
      values[i] = plot::QuantityOfMagnitude(quantity, std::hypot(trace.re[i], trace.im[i]));
    } else if (!std::isnan(trace.re[i]) && delay_s[i] != kNoDelay) {
      values[i] = Real6::FromDouble(delay_s[i]).ToDouble() * 1e9;
    }
  }
  return values;
}

// Delays of any size a run can store, a few near the stored format's ends, and runs
// without a delay: lone samples, and one a third of the way through, long enough to hold
// many runs read.
std::vector<double> RandomDelays(std::mt19937_64& random, std::size_t count) {
  std::uniform_real_distribution<double> ns(-50, 50);
  std::uniform_int_distribution<int> kind(0, 29);
  std::vector<double> delays;
  for (std::size_t i = 0; i < count; ++i) {
    const int k = kind(random);
    const bool in_run = i >= count / 3 && i < count / 3 + 300;
    delays.push_back(k == 0 || in_run ? kNoDelay
                     : k == 1         ? 0.0
                     : k == 2         ? std::ldexp(1.0, -128)
                     : k == 3         ? -1e37
                                      : ns(random) * 1e-9);
  }
  return delays;
}

}  // namespace

TEST(TraceReader, ReadsTheSameBitsFromAnySample) {
  std::mt19937_64 random(18);
  for (const std::size_t count :
       std::initializer_list<std::size_t>{0, 1, 2, 3, 63, 64, 65, 192, 5000}) {
    for (const Quantity quantity :
         {Quantity::kGroupDelay, Quantity::kGain, Quantity::kReturnLoss, Quantity::kVswr,
          Quantity::kReflCoeff, Quantity::kMismatchLoss}) {
      const std::vector<double> delays = RandomDelays(random, count);
      const Sweep sweep = MakeSweep(random, count, delays);
      const std::vector<double> model = ModelValues(quantity, sweep, delays);
      const TraceReader reader(quantity, sweep, 0);
      ASSERT_EQ(reader.size(), count);
      const std::vector<double> whole = TraceValues(quantity, sweep, 0);
      ASSERT_EQ(whole.size(), count);
      for (std::size_t i = 0; i < count; ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(Bits(whole[i]), Bits(model[i]));
        ASSERT_EQ(Bits(reader.At(i)), Bits(model[i]));
      }
      // Runs from random samples, and from each sample either side of one without a delay.
      std::vector<std::size_t> starts;
      for (int k = 0; k < 20 && count > 0; ++k)
        starts.push_back(std::uniform_int_distribution<std::size_t>(0, count - 1)(random));
      for (const auto& none : sweep.record.transmissions[0].undelayed) {
        for (const std::size_t near : {none.sample - 1, none.sample, none.sample + 1})
          if (near < count && starts.size() < 400) starts.push_back(near);
      }
      for (const std::size_t first : starts) {
        const std::size_t length = std::uniform_int_distribution<std::size_t>(
            0, std::min<std::size_t>(count - first, 500))(random);
        std::vector<double> run(length, 1.5);
        reader.Read(first, run);
        for (std::size_t k = 0; k < length; ++k) ASSERT_EQ(Bits(run[k]), Bits(model[first + k]));
      }
    }
  }
}

// The group delay is the stored delay itself, in ns, whatever the trace's phase says: the
// value the marker table and the converter write. A sample listed without a delay reads
// NaN, whatever its stored delay holds.
TEST(TraceReader, GroupDelayIsTheStoredDelay) {
  struct Case {
    double delay_s;  // stored
    bool undelayed;
    bool failed;
    double ns;  // read
  } const cases[] = {
      {1.234e-9, false, false, 1.234},
      {5e-9, true, false, kNaN},
      {-2e-12, false, false, -0.002},
      {5e-9, false, true, kNaN},
      {0, false, false, 0},
      {0x1p-128, false, false, 0x1p-128 * 1e9},
      {-1.5e30, false, false, -1.5e39},
      {7e-9, true, false, kNaN},
  };
  Sweep sweep;
  Trace& trace = sweep.transmissions.emplace_back();
  TransmissionRecord& record = sweep.record.transmissions.emplace_back();
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    sweep.frequency_hz.push_back(1e9 * static_cast<double>(i + 1));
    // A phase whose slope is none of the delays, so that none could come from it.
    trace.re.push_back(c.failed ? kNaN : std::cos(static_cast<double>(i)));
    trace.im.push_back(c.failed ? kNaN : std::sin(static_cast<double>(i)));
    record.delays.push_back(Real6::FromDouble(c.delay_s));
    if (c.undelayed) record.undelayed.push_back({i, ""});
    if (c.failed) record.failures.push_back({i, std::nullopt, "Overflow", i + 1});
  }
  const std::vector<double> values = TraceValues(Quantity::kGroupDelay, sweep, 0);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(i);
    if (std::isnan(cases[i].ns)) {
      EXPECT_TRUE(std::isnan(values[i]));
    } else {
      EXPECT_EQ(Bits(values[i]), Bits(record.delays[i].ToDouble() * 1e9));
      EXPECT_NEAR(values[i], cases[i].ns, std::fabs(cases[i].ns) * 1e-11);
    }
  }
}

}  // namespace koberlin::sweep
