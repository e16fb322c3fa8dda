// The Smith chart view driven as a user drives it: clicks, drags, the wheel and the keys,
// and its drawing read back from images at device pixel ratios 1 and 2.

#include <QDir>
#include <QSignalSpy>
#include <QTest>
#include <QToolTip>
#include <QWheelEvent>
#include <cmath>
#include <limits>
#include <random>

#include "smith/chart_geometry.h"
#include "smith/palette.h"
#include "svg/trace_styles.h"
#include "ui/measurement/smith_view.h"

Q_DECLARE_METATYPE(koberlin::sweep::SampleRef)

namespace koberlin::measurement {

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Two files: the first a two-port (S11 a quarter turn at |Γ| = 0.9, S22 across the
// lower half with a failed sample in the middle), the second a one-port with a sample
// outside the unit circle.
std::vector<sweep::Sweep> Fixture() {
  std::vector<sweep::Sweep> sweeps(2);
  sweep::Sweep& two_port = sweeps[0];
  two_port.file = "amp.s2p";
  sweep::Trace s11{0, 0, {}, {}};
  sweep::Trace s22{1, 1, {}, {}};
  for (int i = 0; i <= 20; ++i) {
    two_port.frequency_hz.push_back(1e9 + 1e8 * i);
    const double angle = M_PI / 2 * i / 20;
    s11.re.push_back(0.9 * std::cos(angle));
    s11.im.push_back(0.9 * std::sin(angle));
    s22.re.push_back(i == 10 ? kNaN : -0.8 + 0.08 * i);
    s22.im.push_back(i == 10 ? kNaN : -0.6);
  }
  two_port.reflections = {s11, s22};
  two_port.transmissions = {{1, 0, {0.1}, {0.1}}, {0, 1, {0.1}, {0.1}}};
  sweep::Sweep& one_port = sweeps[1];
  one_port.file = "ant.s1p";
  one_port.frequency_hz = {2e9, 3e9, 4e9};
  one_port.reflections = {{0, 0, {-0.2, 0, 1.2}, {0.7, 0.3, -1.6}}};
  return sweeps;
}

QPointF SamplePoint(const SmithView& view, const std::vector<sweep::Sweep>& sweeps,
                    sweep::SampleRef ref) {
  const sweep::Trace& trace = sweeps[ref.sweep].reflections[ref.trace];
  return view.ChartPoint(trace.re[ref.sample], trace.im[ref.sample]);
}

// How strongly `colour` shows within `reach` logical pixels of the logical point `at`:
// of the device pixels whose colour lies between white and `colour` (as an antialiased
// edge of that colour on the white chart does), the largest share of `colour`, from 0
// (none there) to 1 (a pixel of that very colour).
double Tint(const QImage& image, QPointF at, QColor colour, double reach = 1) {
  const double ratio = image.devicePixelRatio();
  const double full[] = {255.0 - colour.red(), 255.0 - colour.green(), 255.0 - colour.blue()};
  const double full2 = full[0] * full[0] + full[1] * full[1] + full[2] * full[2];
  double best = 0;
  const int r = static_cast<int>(std::ceil(reach * ratio));
  const QPoint centre = (at * ratio).toPoint();
  for (int dy = -r; dy <= r; ++dy) {
    for (int dx = -r; dx <= r; ++dx) {
      const QPoint p = centre + QPoint(dx, dy);
      if (!image.rect().contains(p)) continue;
      const QColor c = image.pixelColor(p);
      const double got[] = {255.0 - c.red(), 255.0 - c.green(), 255.0 - c.blue()};
      const double t = (got[0] * full[0] + got[1] * full[1] + got[2] * full[2]) / full2;
      const double off =
          std::hypot(got[0] - t * full[0], got[1] - t * full[1], got[2] - t * full[2]);
      if (off < 12) best = std::max(best, t);
    }
  }
  return best;
}

void Wheel(QWidget* widget, QPointF at, int delta) {
  QWheelEvent event(at, widget->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(widget, &event);
}

void Move(QWidget* widget, QPointF at, Qt::MouseButtons buttons) {
  QMouseEvent event(QEvent::MouseMove, at, widget->mapToGlobal(at), Qt::NoButton, buttons,
                    Qt::NoModifier);
  QApplication::sendEvent(widget, &event);
}

// The pointer brought over `at`, the cursor with it: Qt sends moves of its own where the
// cursor is when a window under it shows or goes, such as a tooltip's.
void Hover(QWidget* widget, QPointF at) {
  QCursor::setPos(widget->mapToGlobal(at).toPoint());
  QCoreApplication::processEvents();
  Move(widget, at, Qt::NoButton);
}

}  // namespace

class SmithViewTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    sweeps_ = Fixture();
    view_ = std::make_unique<SmithView>();
    view_->resize(400, 300);
    view_->SetSweeps(sweeps_);
    view_->show();
    QVERIFY(QTest::qWaitForWindowExposed(view_.get()));
  }
  void cleanup() { view_.reset(); }

  // The unzoomed chart: the unit circle centred, 40 pixels from the nearer edges.
  void ChartPointsOfTheUnitCircle_data() {
    QTest::addColumn<double>("re");
    QTest::addColumn<double>("im");
    QTest::addColumn<QPointF>("point");
    QTest::newRow("centre") << 0.0 << 0.0 << QPointF(200, 150);
    QTest::newRow("open") << 1.0 << 0.0 << QPointF(310, 150);
    QTest::newRow("short") << -1.0 << 0.0 << QPointF(90, 150);
    QTest::newRow("inductive, upwards") << 0.0 << 1.0 << QPointF(200, 40);
    QTest::newRow("half, capacitive") << 0.5 << -0.5 << QPointF(255, 205);
    QTest::newRow("|Γ| = 5, onto the rim") << 3.0 << -4.0 << QPointF(266, 238);
  }
  void ChartPointsOfTheUnitCircle() {
    QFETCH(double, re);
    QFETCH(double, im);
    QFETCH(QPointF, point);
    QCOMPARE(view_->ChartPoint(re, im), point);
  }

  // Γ -> point -> Γ at any zoom and pan, as a click finds what was drawn.
  void PointAndGammaRoundTrip() {
    const double gammas[][2] = {{0, 0}, {0.3, -0.7}, {-0.99, 0.01}, {0.125, 0.5}};
    const QPointF cursors[] = {{200, 150}, {17, 280}, {390, 3}};
    for (const QPointF cursor : cursors) {
      for (int notches : {1, 5, -2}) {
        Wheel(view_.get(), cursor, 120 * notches);
        for (const auto& g : gammas) {
          const smith::GammaPoint back = view_->GammaAt(view_->ChartPoint(g[0], g[1]));
          QVERIFY(std::abs(back.re - g[0]) < 1e-12);
          QVERIFY(std::abs(back.im - g[1]) < 1e-12);
        }
      }
    }
  }

  void ClickOnATracePlacesAMarker_data() {
    QTest::addColumn<sweep::SampleRef>("sample");
    QTest::newRow("S11 start") << sweep::SampleRef{0, false, 0, 0};
    QTest::newRow("S11 middle") << sweep::SampleRef{0, false, 0, 7};
    QTest::newRow("S22 after the failed sample") << sweep::SampleRef{0, false, 1, 11};
    QTest::newRow("second file") << sweep::SampleRef{1, false, 0, 1};
    QTest::newRow("|Γ| > 1 on the rim") << sweep::SampleRef{1, false, 0, 2};
  }
  void ClickOnATracePlacesAMarker() {
    QFETCH(sweep::SampleRef, sample);
    QSignalSpy placed(view_.get(), &SmithView::markerPlaced);
    for (int zoom : {0, 3}) {  // unzoomed, then zoomed in about the sample
      const QPointF at = SamplePoint(*view_, sweeps_, sample);
      if (zoom) Wheel(view_.get(), at, 120 * zoom);
      // A pixel or two off: a click need not hit the sample's exact pixel.
      QTest::mouseClick(view_.get(), Qt::LeftButton, {}, (at + QPointF(1.5, 1)).toPoint());
      QCOMPARE(placed.size(), zoom ? 2 : 1);
      QCOMPARE(placed.last().at(0).value<sweep::SampleRef>(), sample);
    }
  }

  void ClickOffTheTracesPlacesNone() {
    QSignalSpy placed(view_.get(), &SmithView::markerPlaced);
    QTest::mouseClick(view_.get(), Qt::LeftButton, {}, view_->ChartPoint(-0.5, 0.1).toPoint());
    QTest::mouseClick(view_.get(), Qt::LeftButton, {}, QPoint(5, 295));
    QCOMPARE(placed.size(), 0);
  }

  void WheelZoomKeepsThePointUnderTheCursor_data() {
    QTest::addColumn<QPointF>("cursor");
    QTest::addColumn<int>("delta");
    QTest::newRow("in near the centre") << QPointF(205.5, 149) << 120;
    QTest::newRow("in far off-centre") << QPointF(13, 287) << 360;
    QTest::newRow("out") << QPointF(300, 40) << -240;
    QTest::newRow("half a notch") << QPointF(222, 111) << 60;
  }
  void WheelZoomKeepsThePointUnderTheCursor() {
    QFETCH(QPointF, cursor);
    QFETCH(int, delta);
    const smith::GammaPoint before = view_->GammaAt(cursor);
    const double zoom = view_->Zoom();
    Wheel(view_.get(), cursor, delta);
    QCOMPARE(view_->Zoom(), zoom * std::pow(1.2, delta / 120.0));
    const smith::GammaPoint after = view_->GammaAt(cursor);
    QVERIFY(std::abs(after.re - before.re) < 1e-12);
    QVERIFY(std::abs(after.im - before.im) < 1e-12);
  }

  void DragPansAndHomeResets() {
    const QPointF from = view_->ChartPoint(-0.5, 0.1);  // background
    const smith::GammaPoint grabbed = view_->GammaAt(from);
    QTest::mousePress(view_.get(), Qt::LeftButton, {}, from.toPoint());
    Move(view_.get(), from + QPointF(30, 10), Qt::LeftButton);
    Move(view_.get(), from + QPointF(60, -20), Qt::LeftButton);
    QSignalSpy placed(view_.get(), &SmithView::markerPlaced);
    QTest::mouseRelease(view_.get(), Qt::LeftButton, {}, (from + QPointF(60, -20)).toPoint());
    QCOMPARE(placed.size(), 0);  // a drag is not a click
    const smith::GammaPoint moved = view_->GammaAt(from + QPointF(60, -20));
    QVERIFY(std::abs(moved.re - grabbed.re) < 1e-12);
    QVERIFY(std::abs(moved.im - grabbed.im) < 1e-12);
    Wheel(view_.get(), QPointF(100, 100), 240);
    QTest::keyClick(view_.get(), Qt::Key_Home);
    QCOMPARE(view_->ChartPoint(0, 0), QPointF(200, 150));
    QCOMPARE(view_->Zoom(), 1.0);
  }

  void DraggingAMarkerMovesItAlongItsTrace() {
    view_->SetMarkers({{'A', {0, false, 0, 3}}, {'B', {1, false, 0, 0}}});
    QSignalSpy moved(view_.get(), &SmithView::markerMoved);
    QTest::mousePress(view_.get(), Qt::LeftButton, {},
                      SamplePoint(*view_, sweeps_, {0, false, 0, 3}).toPoint());
    // Towards S11's sample 15, and nearer to nothing else.
    Move(view_.get(), SamplePoint(*view_, sweeps_, {0, false, 0, 15}) + QPointF(1, 1),
         Qt::LeftButton);
    QTest::mouseRelease(view_.get(), Qt::LeftButton, {},
                        SamplePoint(*view_, sweeps_, {0, false, 0, 15}).toPoint());
    QCOMPARE(moved.size(), 1);
    QCOMPARE(moved[0][0].value<char>(), 'A');
    QCOMPARE(moved[0][1].value<sweep::SampleRef>(), (sweep::SampleRef{0, false, 0, 15}));
    // Dragged over another trace (S22's start), it stays on its own.
    QTest::mousePress(view_.get(), Qt::LeftButton, {},
                      SamplePoint(*view_, sweeps_, {0, false, 0, 15}).toPoint());
    Move(view_.get(), SamplePoint(*view_, sweeps_, {0, false, 1, 0}), Qt::LeftButton);
    QTest::mouseRelease(view_.get(), Qt::LeftButton, {});
    QCOMPARE(moved.size(), 1);
  }

  void ArrowKeysStepTheActiveMarker() {
    view_->SetMarkers({{'A', {0, false, 0, 0}}, {'B', {0, false, 1, 8}}});
    QSignalSpy moved(view_.get(), &SmithView::markerMoved);
    // B is active, being the last; Right twice steps over S22's failed sample 10.
    QTest::keyClick(view_.get(), Qt::Key_Right);
    QTest::keyClick(view_.get(), Qt::Key_Right);
    QTest::keyClick(view_.get(), Qt::Key_Left);
    QCOMPARE(moved.size(), 3);
    QCOMPARE(moved[0][1].value<sweep::SampleRef>(), (sweep::SampleRef{0, false, 1, 9}));
    QCOMPARE(moved[1][1].value<sweep::SampleRef>(), (sweep::SampleRef{0, false, 1, 11}));
    QCOMPARE(moved[2][1].value<sweep::SampleRef>(), (sweep::SampleRef{0, false, 1, 9}));
    // A at the first sample: Left does nothing, Up steps.
    view_->SetActiveMarker('A');
    QTest::keyClick(view_.get(), Qt::Key_Left);
    QCOMPARE(moved.size(), 3);
    QTest::keyClick(view_.get(), Qt::Key_Up);
    QCOMPARE(moved.size(), 4);
    QCOMPARE(moved[3][0].value<char>(), 'A');
    QCOMPARE(moved[3][1].value<sweep::SampleRef>(), (sweep::SampleRef{0, false, 0, 1}));
  }

  void HoverShowsTheWindowsText() {
    // Active before the pointer rests: an activation takes any tooltip away.
    view_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(view_.get()));
    sweep::SampleRef asked{9, true, 9, 9};
    view_->SetHoverText([&](const sweep::SampleRef& s) {
      asked = s;
      return QStringLiteral("S11 at 1.7 GHz");
    });
    QSignalSpy hovered(view_.get(), &SmithView::hovered);
    const sweep::SampleRef sample{0, false, 0, 7};
    Hover(view_.get(), SamplePoint(*view_, sweeps_, sample) + QPointF(-3, 2));
    QCOMPARE(hovered.size(), 1);
    QCOMPARE(hovered[0][0].value<sweep::SampleRef>(), sample);
    QCOMPARE(asked, sample);
    QCOMPARE(QToolTip::text(), QStringLiteral("S11 at 1.7 GHz"));
    // It stays while the pointer rests, past the time Qt gives a tooltip of its own (10 s).
    QTest::qWait(11000);
    QVERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), QStringLiteral("S11 at 1.7 GHz"));
    // Beyond the disc (the widget's corner), away from every sample, nothing is hovered.
    Hover(view_.get(), QPointF(5, 5));
    QCOMPARE(hovered.size(), 1);
    QTRY_VERIFY(!QToolTip::isVisible());
    // Leaving the chart takes the readout away.
    Hover(view_.get(), SamplePoint(*view_, sweeps_, sample));
    QVERIFY(QToolTip::isVisible());
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(view_.get(), &leave);
    QTRY_VERIFY(!QToolTip::isVisible());
  }

  // Anywhere over the disc, however far from the traces, the hover is on the sample drawn
  // nearest the pointer (a sample beyond |Γ| = 1 drawn on the rim); against every sample
  // measured, at random points, unzoomed and zoomed.
  void HoverOverTheDiscFindsTheNearestSample() {
    // Active before the pointer rests: an activation takes any tooltip away.
    view_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(view_.get()));
    view_->SetHoverText([](const sweep::SampleRef&) { return QStringLiteral("text"); });
    QSignalSpy hovered(view_.get(), &SmithView::hovered);
    // Where the chart draws a sample: beyond |Γ| = 1, on the rim.
    const auto distance = [&](const sweep::SampleRef& ref, smith::GammaPoint at) {
      const sweep::Trace& trace = sweeps_[ref.sweep].reflections[ref.trace];
      const smith::GammaPoint p = smith::PlaceOnDisc(trace.re[ref.sample], trace.im[ref.sample]).at;
      return std::hypot(p.re - at.re, p.im - at.im);
    };
    const auto nearest = [&](smith::GammaPoint at) {
      double best = std::numeric_limits<double>::infinity();
      for (std::size_t s = 0; s < sweeps_.size(); ++s) {
        for (std::size_t t = 0; t < sweeps_[s].reflections.size(); ++t) {
          const sweep::Trace& trace = sweeps_[s].reflections[t];
          for (std::size_t i = 0; i < trace.re.size(); ++i) {
            if (!std::isnan(trace.re[i])) best = std::min(best, distance({s, false, t, i}, at));
          }
        }
      }
      return best;
    };
    std::mt19937 random(20261214);
    std::uniform_real_distribution<double> unit(0, 1);
    std::optional<sweep::SampleRef> shown;  // a hover is told only when it changes
    for (const int notches : {0, 2}) {
      if (notches != 0) Wheel(view_.get(), QPointF(230, 120), 120 * notches);
      for (int n = 0; n < 300; ++n) {
        const double radius = std::sqrt(unit(random));
        const double angle = 2 * M_PI * unit(random);
        // A whole pixel, where the cursor can be too.
        const QPointF pointer =
            view_->ChartPoint(radius * std::cos(angle), radius * std::sin(angle)).toPoint();
        if (!view_->rect().contains(pointer.toPoint())) continue;
        hovered.clear();
        Hover(view_.get(), pointer);
        QVERIFY(hovered.size() <= 2);  // the cursor's move, then the event's
        if (!hovered.isEmpty()) shown = hovered.back()[0].value<sweep::SampleRef>();
        QVERIFY(shown);
        // Samples as near are ties, either one right.
        const smith::GammaPoint at = view_->GammaAt(pointer);
        QVERIFY(std::abs(distance(*shown, at) - nearest(at)) < 1e-12);
        QVERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), QStringLiteral("text"));
      }
    }
  }

  // The picture at device pixel ratios 1 and 2: the grid of the chosen kind, the traces in
  // their colours broken where a sample failed, the VSWR circle and the overlay dashed.
  void DrawsTheChart_data() {
    QTest::addColumn<double>("ratio");
    QTest::newRow("ratio 1") << 1.0;
    QTest::newRow("ratio 2") << 2.0;
  }
  void DrawsTheChart() {
    QFETCH(double, ratio);
    view_->resize(640, 480);
    std::vector<sweep::Sweep> matched(1);
    matched[0].reflections = {{0, 0, {}, {}}};
    for (int i = 0; i <= 40; ++i) {  // a circle of |Γ| = 0.2 about the centre
      matched[0].reflections[0].re.push_back(0.2 * std::cos(M_PI * i / 20));
      matched[0].reflections[0].im.push_back(0.2 * std::sin(M_PI * i / 20));
    }
    view_->SetOverlay(matched);
    view_->SetVswrCircle(3);  // |Γ| = 0.5
    view_->SetMarkers({{'A', {0, false, 0, 10}}});

    const auto render = [&](smith::Grid grid) {
      view_->SetGrid(grid);
      QImage image((QSizeF(view_->size()) * ratio).toSize(), QImage::Format_ARGB32);
      image.setDevicePixelRatio(ratio);
      view_->render(&image);
      return image;
    };
    const QImage z = render(smith::Grid::kImpedance);
    const QImage y = render(smith::Grid::kAdmittance);
    const QImage zy = render(smith::Grid::kBoth);
    const QString name = QStringLiteral("smith_view_ratio%1.png").arg(ratio);
    QVERIFY(zy.save(QDir::current().filePath(name)));

    // On r = 1 (x = 3, off every other line) and on g = 1 (b = 3), its mirror image.
    const QPointF on_r = view_->ChartPoint(9.0 / 13, 6.0 / 13);
    const QPointF on_g = view_->ChartPoint(-9.0 / 13, -6.0 / 13);
    const QColor impedance(smith::kImpedanceGridColour);
    const QColor admittance(smith::kAdmittanceGridColour);
    // A line a pixel wide may cover two pixels by halves; a dashed one has a dash nearby.
    QVERIFY(Tint(z, on_r, impedance) > 0.45);
    QCOMPARE(Tint(y, on_r, impedance), 0.0);
    QVERIFY(Tint(y, on_g, admittance, 5) > 0.45);
    QCOMPARE(Tint(z, on_g, admittance), 0.0);
    QVERIFY(Tint(zy, on_r, impedance) > 0.45);
    QVERIFY(Tint(zy, on_g, admittance, 5) > 0.45);
    QVERIFY(Tint(zy, view_->ChartPoint(0, -1), QColor(smith::kFrameColour)) > 0.6);
    QVERIFY(Tint(zy, view_->ChartPoint(0, -0.5), QColor(smith::kVswrCircleColour), 5) > 0.6);

    // S11 in the first colour, S22 in the second but not across its failed sample, the
    // second file's trace in the third; the lines are 2 pixels wide.
    const QColor first(svg::TraceColour(0));
    const QColor second(svg::TraceColour(1));
    QCOMPARE(Tint(zy, SamplePoint(*view_, sweeps_, {0, false, 0, 5}), first, 0), 1.0);
    QCOMPARE(Tint(zy, SamplePoint(*view_, sweeps_, {0, false, 1, 4}), second, 0), 1.0);
    QCOMPARE(Tint(zy, SamplePoint(*view_, sweeps_, {0, false, 1, 4}) + QPointF(8, 0), second), 1.0);
    QCOMPARE(Tint(zy, view_->ChartPoint(0, -0.6), second, 2), 0.0);
    QCOMPARE(Tint(zy, view_->ChartPoint(-0.1, 0.5), QColor(svg::TraceColour(2))), 1.0);
    // The overlay: dashed, so some of its points are coloured and some are not.
    int coloured = 0;
    for (int i = 0; i < 40; ++i) {
      const QPointF at = view_->ChartPoint(0.2 * std::cos(M_PI * (i + 0.5) / 20),
                                           0.2 * std::sin(M_PI * (i + 0.5) / 20));
      if (Tint(zy, at, first, 0) > 0.3) ++coloured;
    }
    QVERIFY2(coloured > 8 && coloured < 32, qPrintable(QString::number(coloured)));
  }

  // While the wheel turns or the chart is dragged, the picture drawn before moves and
  // scales with it (drawing a long sweep afresh at every notch would lag); once the wheel
  // rests or the drag ends, it is drawn afresh, crisp.
  void ThePictureFollowsTheWheelAndTheDrag() {
    const QColor first(svg::TraceColour(0));
    const sweep::SampleRef sample{0, false, 0, 5};
    const auto render = [&] {
      QImage image(view_->size(), QImage::Format_ARGB32);
      view_->render(&image);
      return image;
    };
    render();
    Wheel(view_.get(), QPointF(100, 120), 240);
    const QImage scaled = render();
    QVERIFY(Tint(scaled, SamplePoint(*view_, sweeps_, sample), first) > 0.5);
    QTest::qWait(400);
    QCOMPARE(Tint(render(), SamplePoint(*view_, sweeps_, sample), first, 0), 1.0);

    const QPointF from = view_->ChartPoint(-0.5, 0.1);
    QTest::mousePress(view_.get(), Qt::LeftButton, {}, from.toPoint());
    Move(view_.get(), from + QPointF(-40, 25), Qt::LeftButton);
    QCOMPARE(Tint(render(), SamplePoint(*view_, sweeps_, sample), first, 0), 1.0);
    QTest::mouseRelease(view_.get(), Qt::LeftButton, {}, (from + QPointF(-40, 25)).toPoint());
    QCOMPARE(Tint(render(), SamplePoint(*view_, sweeps_, sample), first, 0), 1.0);
  }

  // A long sweep is drawn with its line thinned, but every place its samples reach keeps a
  // mark: here 300,000 samples zigzag between two points, and one sample in the middle
  // lies alone elsewhere, as a glitch in a measurement does.
  void ALoneSampleOfALongSweepIsDrawn() {
    std::vector<sweep::Sweep> long_sweep(1);
    sweep::Trace& trace = long_sweep[0].reflections.emplace_back();
    for (int i = 0; i < 300000; ++i) {
      trace.re.push_back(i % 2 ? 0.6 : -0.6);
      trace.im.push_back(i == 150001 ? -0.5 : 0.4);
    }
    QSignalSpy built(view_.get(), &SmithView::indexBuilt);
    view_->SetSweeps(long_sweep);
    QVERIFY(built.wait());
    const QPointF glitch = view_->ChartPoint(0.6, -0.5);
    QImage image(view_->size(), QImage::Format_ARGB32);
    view_->render(&image);
    QCOMPARE(Tint(image, glitch, QColor(svg::TraceColour(0))), 1.0);
    QSignalSpy placed(view_.get(), &SmithView::markerPlaced);
    QTest::mouseClick(view_.get(), Qt::LeftButton, {}, glitch.toPoint());
    QCOMPARE(placed.size(), 1);
    QCOMPARE(placed[0][0].value<sweep::SampleRef>(), (sweep::SampleRef{0, false, 0, 150001}));
  }

 private:
  std::vector<sweep::Sweep> sweeps_;
  std::unique_ptr<SmithView> view_;
};

}  // namespace koberlin::measurement

QTEST_MAIN(koberlin::measurement::SmithViewTest)
#include "smith_view_test.moc"
#include "sweep/sample_ref.h"
#include "sweep/sweep.h"
