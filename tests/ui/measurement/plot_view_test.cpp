// The frequency plot on the offscreen platform: a click places a marker on the nearest
// sample, a million-frequency sweep reaches Qt Charts as two points per pixel column with
// every extreme kept, and the quantities' values.

#include <QChart>
#include <QChartView>
#include <QLineSeries>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolTip>
#include <QValueAxis>
#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <complex>
#include <cstdint>
#include <limits>
#include <map>
#include <numbers>
#include <optional>
#include <random>

#include "run/transmission_run.h"
#include "sweep/sample_result.h"
#include "tests/sweep/trace_values.h"
#include "tests/ui/measurement/peer_files.h"
#include "tests/ui/measurement/window_sweep.h"
#include "ui/measurement/plot_view.h"

namespace koberlin::measurement {

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Two ports from 1 to 3 GHz: S11 between |Γ| 0.05 and 0.35, S22 about 0.7, both noisy
// with a few spikes, and every 97th sample of S22 failed.
sweep::Sweep MakeSweep(std::size_t count, unsigned seed) {
  sweep::Sweep sweep;
  sweep.file = "made.s2p";
  sweep.reflections.resize(2);
  sweep.reflections[1].to = sweep.reflections[1].from = 1;
  std::mt19937_64 random(seed);
  std::normal_distribution<double> noise(0, 0.01);
  for (std::size_t i = 0; i < count; ++i) {
    const double ghz = 1 + 2.0 * static_cast<double>(i) / static_cast<double>(count - 1);
    sweep.frequency_hz.push_back(ghz * 1e9);
    double m11 = 0.2 + 0.15 * std::sin(5 * ghz) + noise(random);
    if (i % 100003 == 7) m11 = 0.9;  // spikes
    const std::complex<double> s11 = std::polar(std::fabs(m11), ghz);
    sweep.reflections[0].re.push_back(s11.real());
    sweep.reflections[0].im.push_back(s11.imag());
    const bool failed = i % 97 == 3;
    const std::complex<double> s22 = std::polar(0.7 + noise(random), -ghz);
    sweep.reflections[1].re.push_back(failed ? kNaN : s22.real());
    sweep.reflections[1].im.push_back(failed ? kNaN : s22.imag());
  }
  return sweep;
}

QLineSeries* SeriesNamed(PlotView& view, const QString& name) {
  for (QAbstractSeries* series : view.chartView()->chart()->series()) {
    if (series->name() == name) return qobject_cast<QLineSeries*>(series);
  }
  return nullptr;
}

void ShowAndSettle(PlotView& view) {
  view.resize(1000, 600);
  view.show();
  QVERIFY(QTest::qWaitForWindowExposed(&view));
  QCoreApplication::processEvents();
  // A long sweep's traces are drawn once the pass over its samples is done.
  if (view.TracesPending()) QVERIFY(QSignalSpy(&view, &PlotView::tracesShown).wait(20000));
  QCoreApplication::processEvents();
}

// The sweep with its two reflections also as its transmissions S21 and S12, each
// recorded with a delay of |S| ns: a failed sample's neighbours and every 1000th sample
// without one.
sweep::Sweep WithTransmissions(sweep::Sweep sweep) {
  sweep.transmissions = sweep.reflections;
  sweep.transmissions[0].to = 1;
  sweep.transmissions[1].to = 0;
  for (const sweep::Trace& trace : sweep.transmissions) {
    sweep::TransmissionRecord& record = sweep.record.transmissions.emplace_back();
    const std::size_t count = trace.re.size();
    for (std::size_t i = 0; i < count; ++i) {
      const double magnitude = std::hypot(trace.re[i], trace.im[i]);
      record.delays.push_back(std::isnan(magnitude) ? Real6{}
                                                    : Real6::FromDouble(magnitude * 1e-9));
      const bool beside_failure =
          (i > 0 && std::isnan(trace.re[i - 1])) || (i + 1 < count && std::isnan(trace.re[i + 1]));
      if (std::isnan(magnitude)) {
        record.failures.push_back({i, std::nullopt, "Overflow", i + 1});
      } else if (beside_failure || i % 1000 == 0) {
        record.undelayed.push_back({i, ""});
      }
    }
  }
  return sweep;
}

// The points of the whole sweep as a plain scan of every value gives them: in each
// column its first least and first greatest value, in the order sampled. The sweep's
// values have no infinity, which the plot would draw at the axis's end.
QList<QPointF> PlainPoints(const sweep::Sweep& sweep, const std::vector<double>& values,
                           std::size_t columns) {
  const std::vector<double>& hz = sweep.frequency_hz;
  const double per_hz = static_cast<double>(columns) / (hz.back() - hz.front());
  std::vector<std::optional<std::pair<std::size_t, std::size_t>>> extremes(columns);
  for (std::size_t i = 0; i < hz.size(); ++i) {
    if (std::isnan(values[i])) continue;
    auto& e =
        extremes[std::min(columns - 1, static_cast<std::size_t>((hz[i] - hz.front()) * per_hz))];
    if (!e) e = {i, i};
    if (values[i] < values[e->first]) e->first = i;
    if (values[i] > values[e->second]) e->second = i;
  }
  QList<QPointF> points;
  for (const auto& e : extremes) {
    if (!e) continue;
    for (const std::size_t i : {std::min(e->first, e->second), std::max(e->first, e->second)}) {
      if (!points.empty() && i == std::max(e->first, e->second) && e->first == e->second) break;
      points.append({hz[i] / 1e9, values[i]});
    }
  }
  return points;
}

}  // namespace

class PlotViewTest : public QObject {
  Q_OBJECT

 private slots:
  void ClickPlacesMarkerOnNearestSample_data() {
    QTest::addColumn<int>("trace");
    QTest::addColumn<int>("sample");
    QTest::newRow("S11 first") << 0 << 0;
    QTest::newRow("S11 middle") << 0 << 50;
    QTest::newRow("S11 last") << 0 << 100;
    QTest::newRow("S22 low") << 1 << 2;
    QTest::newRow("S22 high") << 1 << 99;
  }

  void ClickPlacesMarkerOnNearestSample() {
    QFETCH(int, trace);
    QFETCH(int, sample);
    const std::vector<sweep::Sweep> sweeps{MakeSweep(101, 1)};
    PlotView view;
    view.SetSweeps(sweeps);
    ShowAndSettle(view);
    std::vector<sweep::SampleRef> asked;
    view.SetHoverText([&](const sweep::SampleRef& ref) {
      asked.push_back(ref);
      return QStringLiteral("text");
    });
    QSignalSpy hovered(&view, &PlotView::hovered);
    QSignalSpy placed(&view, &PlotView::markerPlaced);
    const sweep::SampleRef at{0, false, static_cast<std::size_t>(trace),
                              static_cast<std::size_t>(sample)};
    const QPoint point = view.PositionOf(at).toPoint();
    QTest::mouseMove(view.chartView()->viewport(), point);
    QVERIFY(!hovered.isEmpty());
    QCOMPARE(hovered.last()[0].value<sweep::SampleRef>(), at);
    QCOMPARE(asked.back(), at);
    QTest::mouseClick(view.chartView()->viewport(), Qt::LeftButton, {}, point);
    QCOMPARE(placed.count(), 1);
    QCOMPARE(placed[0][0].value<sweep::SampleRef>(), at);
    // Outside the plot area (over the value axis's labels) a click places none.
    QTest::mouseClick(view.chartView()->viewport(), Qt::LeftButton, {}, QPoint(3, point.y()));
    QCOMPARE(placed.count(), 1);
  }

  // The hover's readout stays while the pointer rests, past the time Qt gives a tooltip
  // of its own (10 s), and goes when the pointer leaves the plot.
  void HoverReadoutStaysWhileThePointerRests() {
    const std::vector<sweep::Sweep> sweeps{MakeSweep(101, 1)};
    PlotView view;
    view.SetSweeps(sweeps);
    ShowAndSettle(view);
    view.SetHoverText(
        [](const sweep::SampleRef&) { return QStringLiteral("Return Loss: 20.769 dB"); });
    QWidget* viewport = view.chartView()->viewport();
    // As a user's pointer: the platform's moves, and no activation of the window after it
    // rests, which would take any tooltip away.
    view.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&view));
    QCursor::setPos(viewport->mapToGlobal(view.PositionOf({0, false, 0, 50}).toPoint()));
    QTRY_VERIFY(QToolTip::isVisible());
    QTest::qWait(11000);
    QVERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), QStringLiteral("Return Loss: 20.769 dB"));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(viewport, &leave);
    QTRY_VERIFY(!QToolTip::isVisible());
  }

  // A marker taken hold of follows its own trace, sample by sample, however near the
  // other trace the pointer passes; a click beside it does not place another.
  void DraggedMarkerFollowsItsTrace() {
    const std::vector<sweep::Sweep> sweeps{MakeSweep(101, 4)};
    PlotView view;
    view.SetSweeps(sweeps);
    const sweep::Marker markers[] = {{'A', {0, false, 0, 20}}, {'B', {0, false, 1, 40}}};
    view.SetMarkers(markers);
    ShowAndSettle(view);
    QSignalSpy moved(&view, &PlotView::markerMoved);
    QSignalSpy placed(&view, &PlotView::markerPlaced);
    QWidget* viewport = view.chartView()->viewport();
    const QPoint grab = view.PositionOf(markers[0].at).toPoint() + QPoint(3, 2);
    QTest::mousePress(viewport, Qt::LeftButton, {}, grab);
    // Along S22's line: the frequency is what moves the marker.
    const QPoint over_s22 = view.PositionOf({0, false, 1, 60}).toPoint();
    QTest::mouseMove(viewport, over_s22);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, over_s22);
    QCOMPARE(placed.count(), 0);
    QCOMPARE(moved.count(), 1);
    QCOMPARE(moved[0][0].value<char>(), 'A');
    QCOMPARE(moved[0][1].value<sweep::SampleRef>(), (sweep::SampleRef{0, false, 0, 60}));
  }

  // Left and Right step the active marker along its trace, past a failed sample, and
  // not beyond the sweep's ends.
  void ArrowKeysStepTheActiveMarker() {
    const std::vector<sweep::Sweep> sweeps{MakeSweep(101, 4)};  // S22's sample 3 failed
    PlotView view;
    view.SetSweeps(sweeps);
    const sweep::Marker markers[] = {{'A', {0, false, 0, 99}}, {'B', {0, false, 1, 2}}};
    view.SetMarkers(markers);
    ShowAndSettle(view);
    QSignalSpy moved(&view, &PlotView::markerMoved);
    QWidget* plot = view.chartView();
    QTest::keyClick(plot, Qt::Key_Right);  // no active marker yet
    QCOMPARE(moved.count(), 0);
    struct Step {
      char active;
      Qt::Key key;
      std::size_t trace;
      std::size_t sample;  // where it lands; where it was: no signal
    } const steps[] = {
        {'B', Qt::Key_Right, 1, 4},   {'B', Qt::Key_Left, 1, 2},  {'B', Qt::Key_Left, 1, 1},
        {'B', Qt::Key_Left, 1, 0},    {'B', Qt::Key_Left, 1, 0},  {'A', Qt::Key_Right, 0, 100},
        {'A', Qt::Key_Right, 0, 100}, {'A', Qt::Key_Left, 0, 99},
    };
    std::map<char, std::size_t> at{{'A', 99}, {'B', 2}};
    for (const Step& step : steps) {
      view.SetActiveMarker(step.active);
      const qsizetype before = moved.count();
      QTest::keyClick(plot, step.key);
      const bool moves = step.sample != at[step.active];
      QCOMPARE(moved.count(), before + (moves ? 1 : 0));
      if (!moves) continue;
      QCOMPARE(moved.last()[0].value<char>(), step.active);
      QCOMPARE(moved.last()[1].value<sweep::SampleRef>(),
               (sweep::SampleRef{0, false, step.trace, step.sample}));
      at[step.active] = step.sample;
    }
  }

  // On a million frequencies, a click anywhere gives the sample whose frequency is
  // nearest the one under the pointer, as a scan of every frequency finds it.
  void ClickOnLargeSweepFindsNearestFrequency() {
    const std::vector<sweep::Sweep> sweeps{MakeSweep(1'000'000, 2)};
    PlotView view;
    view.SetSweeps(sweeps);
    ShowAndSettle(view);
    QSignalSpy placed(&view, &PlotView::markerPlaced);
    QChart* chart = view.chartView()->chart();
    const QRectF area = chart->plotArea();
    for (const double across : {0.0, 0.013, 0.5, 0.77, 1.0}) {
      const QPointF in_chart(area.left() + across * area.width(), area.center().y());
      const QPoint click = view.chartView()->mapFromScene(chart->mapToScene(in_chart));
      QTest::mouseClick(view.chartView()->viewport(), Qt::LeftButton, {}, click);
      const double hz =
          chart->mapToValue(chart->mapFromScene(view.chartView()->mapToScene(click))).x() * 1e9;
      const std::vector<double>& all = sweeps[0].frequency_hz;
      std::size_t nearest = 0;
      for (std::size_t i = 1; i < all.size(); ++i) {
        if (std::fabs(all[i] - hz) < std::fabs(all[nearest] - hz)) nearest = i;
      }
      QVERIFY(!placed.isEmpty());
      const sweep::SampleRef got = placed.takeLast()[0].value<sweep::SampleRef>();
      QVERIFY2(std::fabs(static_cast<double>(got.sample) - static_cast<double>(nearest)) <= 1,
               qPrintable(QStringLiteral("%1 against %2").arg(got.sample).arg(nearest)));
    }
  }

  // Two ports of a million frequencies reach Qt Charts as at most two points per column
  // (and the two that carry the line to the edges), with the least and the greatest
  // value of the trace among them; after a zoom, those of the zoomed range.
  void LargeSweepKeepsEveryExtreme_data() {
    QTest::addColumn<Quantity>("quantity");
    QTest::newRow("|Γ|") << Quantity::kReflCoeff;
    QTest::newRow("return loss, the axis reversed") << Quantity::kReturnLoss;
  }

  void LargeSweepKeepsEveryExtreme() {
    QFETCH(Quantity, quantity);
    const std::vector<sweep::Sweep> sweeps{MakeSweep(1'000'000, 3)};
    PlotView view;
    view.SetQuantity(quantity);
    view.SetSweeps(sweeps);
    ShowAndSettle(view);
    QChart* chart = view.chartView()->chart();
    const auto check = [&](double low_hz, double high_hz) {
      const double columns = std::ceil(chart->plotArea().width() * view.devicePixelRatioF());
      for (std::size_t t = 0; t < 2; ++t) {
        const std::vector<double> values = TraceValues(quantity, sweeps[0], t);
        double least = std::numeric_limits<double>::infinity();
        double greatest = -least;
        for (std::size_t i = 0; i < values.size(); ++i) {
          const double hz = sweeps[0].frequency_hz[i];
          if (hz < low_hz || hz > high_hz || std::isnan(values[i])) continue;
          least = std::min(least, values[i]);
          greatest = std::max(greatest, values[i]);
        }
        QLineSeries* series = SeriesNamed(view, QStringLiteral("made.s2p S%1%1").arg(t + 1));
        QVERIFY(series);
        QVERIFY(series->count() <= 2 * columns + 2);
        QVERIFY(series->count() >= columns);
        bool has_least = false;
        bool has_greatest = false;
        for (const QPointF& point : series->points()) {
          has_least |= point.y() == least;
          has_greatest |= point.y() == greatest;
        }
        QVERIFY(has_least);
        QVERIFY(has_greatest);
      }
    };
    check(1e9, 3e9);
    const auto* fitted = qobject_cast<QValueAxis*>(chart->axes(Qt::Vertical).front());
    const double y_range[] = {fitted->min(), fitted->max()};
    // A drag from a fifth to a third of the way across, and from a tenth to two fifths of
    // the way down, zooms in.
    const QRectF area = chart->plotArea();
    const auto viewport_at = [&](double across, double down) {
      return view.chartView()->mapFromScene(chart->mapToScene(
          QPointF(area.left() + across * area.width(), area.top() + down * area.height())));
    };
    const QPoint from = viewport_at(0.2, 0.1);
    const QPoint to = viewport_at(1.0 / 3, 0.4);
    QWidget* viewport = view.chartView()->viewport();
    QTest::mousePress(viewport, Qt::LeftButton, {}, from);
    QTest::mouseMove(viewport, (from + to) / 2);
    QTest::mouseMove(viewport, to);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, to);
    QCoreApplication::processEvents();
    const auto* x_axis = qobject_cast<QValueAxis*>(chart->axes(Qt::Horizontal).front());
    QVERIFY(x_axis->max() - x_axis->min() < 0.5);  // GHz: about 0.27 of the 2 GHz
    check(x_axis->min() * 1e9, x_axis->max() * 1e9);
    // The value axis spans the drag's height: the top tenth to two fifths of the values
    // from the axis's top end, the least value on a reversed axis, else the greatest.
    const auto* y_axis = qobject_cast<QValueAxis*>(chart->axes(Qt::Vertical).front());
    const bool reversed = quantity == Quantity::kReturnLoss;
    QCOMPARE(y_axis->isReverse(), reversed);
    const double span = y_range[1] - y_range[0];
    const double pixel = span / area.height();
    const double low = reversed ? y_range[0] + 0.1 * span : y_range[1] - 0.4 * span;
    const double high = reversed ? y_range[0] + 0.4 * span : y_range[1] - 0.1 * span;
    QVERIFY(std::fabs(y_axis->min() - low) <= pixel);
    QVERIFY(std::fabs(y_axis->max() - high) <= pixel);
  }

  // The legend names a trace as the converter's SVG plot does, by its file's base name: a
  // file of 10 ports or more sets a transmission's ports apart ("S2,1"), a reflection's
  // only from port 10 on.
  void LegendNamesTracesAsTheConverter() {
    struct Case {
      std::size_t ports;
      bool transmission;
      std::size_t to;
      std::size_t from;
      const char* name;
    } const cases[] = {
        {2, true, 1, 0, "case.s2p S21"},      {12, true, 1, 0, "case.s2p S2,1"},
        {12, true, 9, 0, "case.s2p S10,1"},   {12, false, 1, 1, "case.s2p S22"},
        {12, false, 9, 9, "case.s2p S10,10"},
    };
    for (const Case& c : cases) {
      std::vector<sweep::Sweep> sweeps(1);
      sweep::Sweep& sweep = sweeps[0];
      sweep.file = "in/case.s2p";
      sweep.frequency_hz = {1e9, 2e9};
      sweep.reflections.resize(c.ports);
      for (std::size_t p = 0; p < c.ports; ++p) sweep.reflections[p] = {p, p, {0.5, 0.5}, {0, 0}};
      sweep.transmissions.push_back({c.to, c.from, {0.5, 0.5}, {0, 0}});
      PlotView view;
      view.SetQuantity(c.transmission ? Quantity::kGain : Quantity::kReflCoeff);
      view.SetSweeps(sweeps);
      ShowAndSettle(view);
      QVERIFY2(SeriesNamed(view, QString::fromLatin1(c.name)), c.name);
    }
  }

  // The matched sweep is drawn dashed in each trace's colour, through the same
  // per-column merge, and removed by an empty overlay.
  void OverlayIsDashedInItsTracesColour() {
    const std::vector<sweep::Sweep> sweeps{MakeSweep(20'000, 5)};
    std::vector<sweep::Sweep> matched{MakeSweep(20'000, 6)};
    PlotView view;
    view.SetQuantity(Quantity::kReflCoeff);
    view.SetSweeps(sweeps);
    view.SetOverlay(matched);
    ShowAndSettle(view);
    for (std::size_t t = 0; t < 2; ++t) {
      const QString name = QStringLiteral("made.s2p S%1%1").arg(t + 1);
      QLineSeries* trace = SeriesNamed(view, name);
      QLineSeries* overlay = SeriesNamed(view, name + QStringLiteral(" matched"));
      QVERIFY(trace && overlay);
      QCOMPARE(overlay->pen().color(), trace->pen().color());
      QCOMPARE(overlay->pen().style(), Qt::DashLine);
      QCOMPARE(trace->pen().style(), Qt::SolidLine);
      double greatest = 0;
      for (std::size_t i = 0; i < matched[0].frequency_hz.size(); ++i) {
        const double magnitude =
            std::hypot(matched[0].reflections[t].re[i], matched[0].reflections[t].im[i]);
        if (!std::isnan(magnitude)) greatest = std::max(greatest, magnitude);
      }
      const QList<QPointF> points = overlay->points();
      QVERIFY(std::any_of(points.begin(), points.end(),
                          [&](const QPointF& p) { return p.y() == greatest; }));
    }
    view.SetOverlay({});
    QVERIFY(!SeriesNamed(view, QStringLiteral("made.s2p S11 matched")));
  }

  // A long sweep's samples are gone over off the window's thread: nothing is drawn until
  // then, a newer sweep or quantity drops the older pass, and the points drawn from the
  // pass's summaries are those of a plain scan of every value, the overlay's too.
  void LongSweepIsDrawnWhenItsPassIsDone() {
    const std::vector<sweep::Sweep> sweeps{WithTransmissions(MakeSweep(1'000'000, 7))};
    const std::vector<sweep::Sweep> matched{WithTransmissions(MakeSweep(1'000'000, 8))};
    PlotView view;
    ShowAndSettle(view);
    QSignalSpy shown(&view, &PlotView::tracesShown);
    for (const Quantity quantity : {Quantity::kGroupDelay, Quantity::kReflCoeff}) {
      shown.clear();
      view.SetSweeps(sweeps);
      view.SetQuantity(quantity);
      view.SetOverlay(matched);
      QVERIFY(view.TracesPending());
      QCOMPARE(view.DrawnPoints(0), 0);
      QVERIFY(shown.wait(20000));
      QTest::qWait(100);
      QCOMPARE(shown.count(), 1);
      QVERIFY(!view.TracesPending());
      const std::size_t columns = static_cast<std::size_t>(
          std::ceil(view.chartView()->chart()->plotArea().width() * view.devicePixelRatioF()));
      const bool transmissions = quantity == Quantity::kGroupDelay;
      for (std::size_t t = 0; t < 2; ++t) {
        const QString name = transmissions ? QStringLiteral("made.s2p S%1%2").arg(2 - t).arg(t + 1)
                                           : QStringLiteral("made.s2p S%1%1").arg(t + 1);
        for (const bool overlay : {false, true}) {
          const sweep::Sweep& sweep = overlay ? matched[0] : sweeps[0];
          QLineSeries* series =
              SeriesNamed(view, overlay ? name + QStringLiteral(" matched") : name);
          QVERIFY2(series, qPrintable(name));
          QCOMPARE(series->points(), PlainPoints(sweep, TraceValues(quantity, sweep, t), columns));
        }
      }
    }
    // A pass let go of before it is done is never applied, and its sweep may go.
    {
      std::vector<sweep::Sweep> gone{MakeSweep(1'000'000, 9)};
      view.SetSweeps(gone);
      view.SetSweeps({});
      gone.clear();
    }
    const std::vector<sweep::Sweep> short_sweep{MakeSweep(1000, 10)};
    shown.clear();
    view.SetSweeps(short_sweep);
    QVERIFY(!view.TracesPending());
    QTest::qWait(300);
    QCOMPARE(shown.count(), 1);
    QCOMPARE(view.chartView()->chart()->axes(Qt::Horizontal).front()->property("max").toDouble(),
             3.0);
  }

  void QuantitiesOfKnownValues() {
    // |Γ| 0.1 and 0.5, a perfect match and a lossless load; a transmission of |S| 0.5,
    // whose phase wraps many times over the sweep.
    sweep::Sweep sweep;
    sweep::Trace& reflection = sweep.reflections.emplace_back();
    sweep::Trace& transmission = sweep.transmissions.emplace_back();
    for (int i = 0; i < 400; ++i) {
      const double hz = 1e9 + i * 5e6;
      sweep.frequency_hz.push_back(hz);
      // Exact magnitudes: on an axis, or zero.
      const std::complex<double> gamma = std::array<std::complex<double>, 4>{
          {{0.1, 0}, {0, -0.5}, {0, 0}, {-1, 0}}}[static_cast<std::size_t>(i % 4)];
      reflection.re.push_back(gamma.real());
      reflection.im.push_back(gamma.imag());
      const std::complex<double> s21 = std::polar(0.5, -2 * std::numbers::pi * hz * 1.234e-9);
      transmission.re.push_back(s21.real());
      transmission.im.push_back(s21.imag());
    }
    struct Case {
      Quantity quantity;
      std::array<double, 4> expected;  // for |Γ| 0.1, 0.5, 0, 1
    } const cases[] = {
        {Quantity::kReturnLoss, {20, 6.0205999132796239, INFINITY, 0}},
        {Quantity::kVswr, {1.1 / 0.9, 3, 1, INFINITY}},
        {Quantity::kReflCoeff, {0.1, 0.5, 0, 1}},
        {Quantity::kMismatchLoss, {-10 * std::log10(0.99), -10 * std::log10(0.75), 0, INFINITY}},
    };
    for (const Case& c : cases) {
      const std::vector<double> values = TraceValues(c.quantity, sweep, 0);
      for (std::size_t i = 0; i < values.size(); ++i) {
        const double expected = c.expected[i % 4];
        QVERIFY2(
            values[i] == expected || std::fabs(values[i] - expected) < 1e-12 * expected,
            qPrintable(QStringLiteral("%1: %2 against %3").arg(i).arg(values[i]).arg(expected)));
      }
    }
    for (const double gain : TraceValues(Quantity::kGain, sweep, 0))
      QCOMPARE(gain, 20 * std::log10(0.5));
  }

  // The group delay drawn is the one the marker table shows, which the run service stored
  // as the file was read: of a pure delay of 1.234 ns, whose phase wraps many times, with
  // a value that cannot be stored and one whose |S| overflows; neither has a delay, and
  // neither have their neighbours.
  void GroupDelayIsTheMarkerTables() {
    const QTemporaryDir dir;
    QString text = QStringLiteral("# GHz S RI R 50\n");
    const std::size_t count = 200;
    for (std::size_t i = 0; i < count; ++i) {
      const double ghz = 1 + 0.005 * static_cast<double>(i);
      const std::complex<double> s21 = std::polar(0.5, -2 * std::numbers::pi * ghz * 1.234);
      const QString value = i == 50 ? QStringLiteral("1e39 0")
                            : i == 120
                                ? QStringLiteral("1.5e38 1.5e38")
                                : QStringLiteral("%1 %2").arg(QString::number(s21.real(), 'g', 17),
                                                              QString::number(s21.imag(), 'g', 17));
      text += QStringLiteral("%1 0.1 0 %2 %2 0.2 0\n").arg(QString::number(ghz, 'g', 17), value);
    }
    const sweep::Sweep sweep = LoadWhole(WriteFile(dir.path(), QStringLiteral("delay.s2p"), text));
    QCOMPARE(sweep.frequency_hz.size(), count);
    for (std::size_t t = 0; t < 2; ++t) {
      const std::vector<double> ns = TraceValues(Quantity::kGroupDelay, sweep, t);
      for (std::size_t i = 0; i < count; ++i) {
        const run::Transmission shown = sweep::TransmissionResult(sweep, t, i);
        const bool none = (i >= 49 && i <= 51) || (i >= 119 && i <= 121);
        const QString at = QStringLiteral("S%1 sample %2: %3 ns, %4")
                               .arg(t)
                               .arg(i)
                               .arg(ns[i])
                               .arg(QString::fromStdString(shown.delay_text));
        QVERIFY2(shown.delay_text.empty() == none, qPrintable(at));
        if (none) {
          QVERIFY2(std::isnan(ns[i]), qPrintable(at));
          continue;
        }
        QVERIFY2(std::bit_cast<std::uint64_t>(ns[i]) ==
                     std::bit_cast<std::uint64_t>(shown.delay_s.ToDouble() * 1e9),
                 qPrintable(at));
        QVERIFY2(std::fabs(ns[i] - 1.234) < 1e-9, qPrintable(at));
      }
    }
  }

  // The gain and the group delay of every transmission of scikit-rf's two-ports (phases
  // that wrap many times among them) within half a unit of the last digit the converter
  // writes for them with --transmission.
  void TransmissionsAgreeWithTheConverter() {
    KOBERLIN_PEER_ONLY();
    const QStringList files =
        PeerFiles({"ring slot.s2p", "line.s2p", "ntwk1.s2p", "wr2p2,line.s2p"});
    KOBERLIN_SKIP_WITHOUT(files);
    for (const QString& file : files) {
      const sweep::Sweep sweep = LoadWhole(file);
      QProcess cli;
      cli.start(QStringLiteral(KOBERLIN_CLI),
                {QStringLiteral("--touchstone"), file, QStringLiteral("--transmission"),
                 QStringLiteral("--tsv")});
      QVERIFY(cli.waitForFinished(60000));
      const QStringList rows = QString::fromUtf8(cli.readAllStandardOutput()).split(u'\n');
      std::vector<std::vector<double>> gains;
      std::vector<std::vector<double>> delays;
      for (std::size_t t = 0; t < sweep.transmissions.size(); ++t) {
        gains.push_back(TraceValues(Quantity::kGain, sweep, t));
        delays.push_back(TraceValues(Quantity::kGroupDelay, sweep, t));
      }
      std::size_t sample = 0;
      std::optional<double> last_hz;
      for (const QString& row : rows.mid(1)) {
        const QStringList fields = row.split(u'\t');
        if (fields.size() < 11 || fields[1].size() != 2) continue;  // reflections' rows
        const double hz = fields[0].toDouble();
        if (last_hz && hz != *last_hz) ++sample;
        last_hz = hz;
        QCOMPARE(sweep.frequency_hz[sample], hz);
        const auto to = static_cast<std::size_t>(fields[1][0].digitValue() - 1);
        const auto from = static_cast<std::size_t>(fields[1][1].digitValue() - 1);
        const auto trace =
            std::find_if(sweep.transmissions.begin(), sweep.transmissions.end(),
                         [&](const sweep::Trace& t) { return t.to == to && t.from == from; });
        QVERIFY(trace != sweep.transmissions.end());
        const auto t = static_cast<std::size_t>(trace - sweep.transmissions.begin());
        // "-2.917 dB", "8.395 ps": three decimals under the written prefix.
        const QStringList gain = fields[8].split(u' ');
        QVERIFY(std::fabs(gains[t][sample] - gain[0].toDouble()) <= 0.0005 + 1e-9);
        const QStringList delay = fields[10].split(u' ');
        const QString unit = delay[1];
        const double ns_per_unit = unit == QStringLiteral("ps")   ? 1e-3
                                   : unit == QStringLiteral("ns") ? 1
                                   : unit == QStringLiteral("us") ? 1e3
                                   : unit == QStringLiteral("fs") ? 1e-6
                                                                  : 1e9;
        QVERIFY2(std::fabs(delays[t][sample] - delay[0].toDouble() * ns_per_unit) <=
                     (0.0005 + 1e-9) * ns_per_unit,
                 qPrintable(QStringLiteral("%1 at %2: %3 ns against %4")
                                .arg(file)
                                .arg(hz)
                                .arg(delays[t][sample])
                                .arg(fields[10])));
      }
      QCOMPARE(sample + 1, sweep.frequency_hz.size());  // every frequency's rows compared
    }
  }

  // A sample without a value breaks the line, as on the Smith chart, where the plot would
  // otherwise bridge it; a sample between two such is still drawn, as a dot.
  void FailedSamplesBreakTheLine() {
    sweep::Sweep sweep;
    sweep.file = "gaps.s1p";
    const double magnitudes[] = {0.1, 0.2, kNaN, 0.3, kNaN, 0.25, 0.15};
    sweep::Trace& trace = sweep.reflections.emplace_back();
    for (std::size_t i = 0; i < std::size(magnitudes); ++i) {
      sweep.frequency_hz.push_back(100.0 * static_cast<double>(i + 1));
      trace.re.push_back(magnitudes[i]);
      trace.im.push_back(std::isnan(magnitudes[i]) ? kNaN : 0.0);
    }
    const std::vector<sweep::Sweep> sweeps{sweep};
    PlotView view;
    view.SetSweeps(sweeps);
    ShowAndSettle(view);
    const QImage image = view.chartView()->viewport()->grab().toImage();
    const QColor colour(QStringLiteral("#d55e00"));  // the first trace's
    const auto at = [&](std::size_t sample) { return view.PositionOf({0, false, 0, sample}); };
    // Whether a pixel of `where` has the trace's colour, give or take antialiasing.
    const auto coloured = [&](QRect where) {
      for (int y = where.top(); y <= where.bottom(); ++y) {
        for (int x = where.left(); x <= where.right(); ++x) {
          const QColor pixel = image.pixelColor(x, y);
          if (std::abs(pixel.red() - colour.red()) + std::abs(pixel.green() - colour.green()) +
                  std::abs(pixel.blue() - colour.blue()) <
              60)
            return true;
        }
      }
      return false;
    };
    const QRectF area = view.chartView()->chart()->plotArea();
    // The plot's column of pixels at x.
    const auto column = [&](double x) {
      return QRect(static_cast<int>(x), static_cast<int>(area.top()), 1,
                   static_cast<int>(area.height()));
    };
    QVERIFY(coloured(column((at(0).x() + at(1).x()) / 2)));
    QVERIFY(!coloured(column(at(1).x() + 8)));  // toward sample 2
    QVERIFY(!coloured(column(at(3).x() - 8)));
    QVERIFY(coloured(QRect(at(3).toPoint() - QPoint(1, 1), QSize(3, 3))));
    QVERIFY(!coloured(column(at(3).x() + 8)));
    QVERIFY(coloured(column((at(5).x() + at(6).x()) / 2)));
  }
};

}  // namespace koberlin::measurement

QTEST_MAIN(koberlin::measurement::PlotViewTest)
#include "plot_view_test.moc"
#include "sweep/sample_ref.h"
#include "sweep/sweep.h"
#include "sweep/sweep_record.h"
