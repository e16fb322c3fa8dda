// The sample index against a scan of every sample, on random sweeps with failed samples,
// samples outside the unit circle and many samples on one spot.

#include <QTest>
#include <cmath>
#include <limits>
#include <optional>
#include <random>

#include "ui/measurement/sample_index.h"

namespace koberlin::measurement {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The scan: every finite sample, where the chart draws it, nearest first, ties to the
// first in the order of the traces and of frequency.
std::optional<SampleRef> Scan(const std::vector<Sweep>& sweeps, smith::GammaPoint at, double reach,
                              std::optional<std::size_t> only_trace) {
  std::optional<SampleRef> best;
  double best_d = reach * reach;
  std::size_t chart_trace = 0;
  for (std::size_t s = 0; s < sweeps.size(); ++s) {
    for (std::size_t t = 0; t < sweeps[s].reflections.size(); ++t, ++chart_trace) {
      if (only_trace && *only_trace != chart_trace) continue;
      const Trace& trace = sweeps[s].reflections[t];
      for (std::size_t i = 0; i < trace.re.size(); ++i) {
        if (!std::isfinite(trace.re[i]) || !std::isfinite(trace.im[i])) continue;
        const smith::GammaPoint p = smith::PlaceOnDisc(trace.re[i], trace.im[i]).at;
        const double d = (p.re - at.re) * (p.re - at.re) + (p.im - at.im) * (p.im - at.im);
        if (d < best_d || (d == best_d && !best)) {
          best_d = d;
          best = SampleRef{s, false, t, i};
        }
      }
    }
  }
  return best;
}

std::vector<Sweep> RandomSweeps(std::mt19937_64& rng) {
  std::uniform_real_distribution<double> unit(-1.3, 1.3);
  std::uniform_int_distribution<int> kind(0, 9);
  std::vector<Sweep> sweeps(1 + rng() % 3);
  for (Sweep& sweep : sweeps) {
    const std::size_t n = rng() % 400;
    sweep.reflections.resize(1 + rng() % 2);
    for (Trace& trace : sweep.reflections) {
      for (std::size_t i = 0; i < n; ++i) {
        double re = unit(rng);
        double im = unit(rng);
        switch (kind(rng)) {
          case 0:  // failed
            re = im = kNaN;
            break;
          case 1:  // on one spot, shared with other samples and traces
            re = 0.25;
            im = -0.5;
            break;
          case 2:  // just inside one cell's edge
            re = -1 + 2.0 / 512;
            break;
          default:
            break;
        }
        trace.re.push_back(re);
        trace.im.push_back(im);
      }
    }
  }
  return sweeps;
}

}  // namespace

class SampleIndexTest : public QObject {
  Q_OBJECT

 private slots:
  void AgreesWithAScanOfEverySample() {
    std::mt19937_64 rng(18);
    std::uniform_real_distribution<double> place(-1.2, 1.2);
    std::uniform_real_distribution<double> reach(0, 0.3);
    for (int round = 0; round < 200; ++round) {
      const std::vector<Sweep> sweeps = RandomSweeps(rng);
      const SampleIndex index(sweeps);
      const std::size_t traces = index.traces().size();
      for (int query = 0; query < 50; ++query) {
        smith::GammaPoint at{place(rng), place(rng)};
        if (query % 10 == 0) at = {0.25, -0.5};  // exactly on the crowded spot
        const double r = query % 7 == 0 ? 0 : reach(rng);
        const std::optional<std::size_t> only =
            query % 3 == 0 ? std::optional<std::size_t>(rng() % traces) : std::nullopt;
        const auto got = index.Nearest(at, r, only);
        const auto want = Scan(sweeps, at, r, only);
        if (got != want) {
          QFAIL(qPrintable(QStringLiteral("round %1 query %2 at (%3, %4) reach %5")
                               .arg(round)
                               .arg(query)
                               .arg(at.re)
                               .arg(at.im)
                               .arg(r)));
        }
      }
    }
  }

  void PositionsAreWhereTheChartDrawsThem() {
    std::vector<Sweep> sweeps(1);
    sweeps[0].reflections.push_back({0, 0, {0.5, 3, kNaN, 0.1}, {-0.25, 4, 0, kNaN}});
    sweeps[0].transmissions.push_back({1, 0, {0.5}, {0.5}});
    const SampleIndex index(sweeps);
    QCOMPARE(index.Position({0, false, 0, 0})->re, 0.5);
    QCOMPARE(index.Position({0, false, 0, 0})->im, -0.25);
    // |Γ| = 5: on the rim at its own angle.
    QCOMPARE(index.Position({0, false, 0, 1})->re, 0.6);
    QCOMPARE(index.Position({0, false, 0, 1})->im, 0.8);
    QVERIFY(!index.Position({0, false, 0, 2}));  // failed
    QVERIFY(!index.Position({0, false, 0, 3}));
    QVERIFY(!index.Position({0, false, 0, 4}));  // past the end
    QVERIFY(!index.Position({0, true, 0, 0}));   // not on this chart
    QVERIFY(!index.Position({1, false, 0, 0}));
  }
};

}  // namespace koberlin::measurement

QTEST_MAIN(koberlin::measurement::SampleIndexTest)
#include "sample_index_test.moc"
