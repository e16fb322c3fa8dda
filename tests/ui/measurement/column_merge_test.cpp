// The per-column merge against a plain scan of every sample, on random sweeps with failed
// samples, ties, unbounded values and repeated frequencies; and the nearest-sample search
// against the same scan.

#include <QTest>
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <random>
#include <vector>

#include "ui/measurement/column_merge.h"

namespace koberlin::measurement {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// Parallel arrays: values[i] is the sample at hz[i], and MakeSweep keeps them the same length.
struct RandomSweep {
  std::vector<double> hz;
  std::vector<double> values;
};

// Ascending frequencies, some repeated; values from a small set (ties) or wide, with NaN
// and infinities among them.
RandomSweep MakeSweep(std::mt19937_64& random, std::size_t count) {
  RandomSweep sweep;
  std::uniform_real_distribution<double> step(0, 2);
  std::uniform_int_distribution<int> kind(0, 19);
  std::uniform_int_distribution<int> small(-3, 3);
  std::normal_distribution<double> wide(0, 50);
  double hz = std::uniform_real_distribution<double>(-10, 10)(random);
  for (std::size_t i = 0; i < count; ++i) {
    // One draw in twenty leaves the frequency where it was, which repeats a frequency; the rest
    // add a step from 0 to 2, so hz never decreases.
    if (kind(random) != 0) hz += step(random);
    sweep.hz.push_back(hz);
    // k is 0, 1 or 2 one time in twenty each (NaN, +inf, -inf), 3 to 9 gives a small integer so
    // values tie, and 10 to 19 a wide normal value.
    const int k = kind(random);
    sweep.values.push_back(k == 0   ? kNaN
                           : k == 1 ? kInfinity
                           : k == 2 ? -kInfinity
                           : k < 10 ? small(random)
                                    : wide(random));
  }
  return sweep;
}

// The columns by looking at every sample: the first least and the first greatest.
std::vector<ColumnSamples> PlainScan(const RandomSweep& sweep, double low, double high,
                                     std::size_t columns) {
  std::vector<ColumnSamples> out;
  // SIZE_MAX marks a column with no sample yet.
  std::vector<std::size_t> least(columns, SIZE_MAX);
  std::vector<std::size_t> greatest(columns, SIZE_MAX);
  for (std::size_t i = 0; i < sweep.hz.size(); ++i) {
    const double hz = sweep.hz[i];
    const double value = sweep.values[i];
    // NaN samples are dropped, but infinities take part, so +inf can be a column's greatest and
    // -inf its least.
    if (hz < low || hz > high || std::isnan(value)) continue;
    // A window of one frequency (high == low) has no width; per_hz is then 0 and every sample goes
    // to column 0.
    const double per_hz = high > low ? static_cast<double>(columns) / (high - low) : 0;
    // The clamp places a sample at exactly high in the last column. For example, low 0, high 10
    // and 5 columns give per_hz 0.5: hz 10 gives 5, which is clamped to 4, and hz 3.9 gives 1.95,
    // which is column 1.
    const std::size_t c = std::min(columns - 1, static_cast<std::size_t>((hz - low) * per_hz));
    // Strict comparisons keep the earliest index among equal values.
    if (least[c] == SIZE_MAX || value < sweep.values[least[c]]) least[c] = i;
    if (greatest[c] == SIZE_MAX || value > sweep.values[greatest[c]]) greatest[c] = i;
  }
  for (std::size_t c = 0; c < columns; ++c) {
    if (least[c] == SIZE_MAX) continue;
    // The pair is ordered by sample index, not by value; a lone sample fills both first and
    // second.
    out.push_back({c, std::min(least[c], greatest[c]), std::max(least[c], greatest[c])});
  }
  return out;
}

}  // namespace

class ColumnMergeTest : public QObject {
  Q_OBJECT

 private slots:
  void KeepsEveryColumnsExtremes() {
    std::mt19937_64 random(18);
    for (const std::size_t count :
         std::initializer_list<std::size_t>{0, 1, 2, 3, 17, 1000, 50000}) {
      for (int round = 0; round < 40; ++round) {
        const RandomSweep sweep = MakeSweep(random, count);
        // An empty sweep gets the window 0 to 1, so `at` still has a valid range.
        const double first = sweep.hz.empty() ? 0 : sweep.hz.front();
        const double last = sweep.hz.empty() ? 1 : sweep.hz.back();
        std::uniform_real_distribution<double> at(first - 1, last + 1);
        // The whole sweep, a random window, a window of one frequency and one past the end.
        double low = at(random);
        double high = at(random);
        if (low > high) std::swap(low, high);
        // The last window lies wholly past the sweep, so an empty result is expected.
        const double views[][2] = {
            {first, last}, {low, high}, {first, first}, {last + 1, last + 2}};
        for (const auto& view : views) {
          // The column count may exceed the number of samples, leaving many columns empty.
          const std::size_t columns = std::uniform_int_distribution<std::size_t>(1, 3000)(random);
          const std::vector<ColumnSamples> got =
              MergeColumns(sweep.hz, sweep.values, view[0], view[1], columns);
          const std::vector<ColumnSamples> expected = PlainScan(sweep, view[0], view[1], columns);
          QCOMPARE(got.size(), expected.size());
          for (std::size_t c = 0; c < got.size(); ++c) {
            QCOMPARE(got[c].column, expected[c].column);
            QCOMPARE(got[c].first, expected[c].first);
            QCOMPARE(got[c].second, expected[c].second);
          }
          // At most one entry is returned for each column.
          QVERIFY(got.size() <= columns);
        }
      }
    }
  }

  void FindsTheNearestFrequency() {
    std::mt19937_64 random(7);
    for (const std::size_t count : std::initializer_list<std::size_t>{1, 2, 5, 300}) {
      for (int round = 0; round < 200; ++round) {
        const RandomSweep sweep = MakeSweep(random, count);
        // Every count here is at least 1, so front() and back() exist.
        std::uniform_real_distribution<double> at(sweep.hz.front() - 2, sweep.hz.back() + 2);
        // Random points, every frequency itself, and the midpoints between neighbours.
        std::vector<double> queries{at(random), at(random), at(random)};
        for (std::size_t i = 0; i < count; ++i) {
          queries.push_back(sweep.hz[i]);
          // A midpoint is equally near both neighbours, which tests how ties are broken.
          if (i + 1 < count) queries.push_back((sweep.hz[i] + sweep.hz[i + 1]) / 2);
        }
        for (const double query : queries) {
          double best = kInfinity;
          double best_hz = 0;
          for (const double hz : sweep.hz) {
            // Strict < keeps the first of equal distances, which is the lower frequency because hz
            // ascends.
            if (std::fabs(hz - query) < best) {
              best = std::fabs(hz - query);
              best_hz = hz;
            }
          }
          const std::size_t got = NearestSample(sweep.hz, query);
          QCOMPARE(std::fabs(sweep.hz[got] - query), best);
          QCOMPARE(sweep.hz[got], best_hz);  // the lower frequency of two as near
        }
      }
    }
  }
};

}  // namespace koberlin::measurement

// The tests need no application object, so none is created.
QTEST_APPLESS_MAIN(koberlin::measurement::ColumnMergeTest)
#include "column_merge_test.moc"
