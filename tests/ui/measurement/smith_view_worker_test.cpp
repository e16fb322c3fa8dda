// The Smith chart view with sweeps long enough to be drawn on its worker thread: what the
// screen shows before the picture comes and after, read back from the offscreen
// platform's window, against the chart drawn in place as the view's paint drew it before
// it had a worker; and the hover index, built on a worker too.

#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <atomic>
#include <cmath>
#include <limits>
#include <random>

#include "ui/measurement/chart_painter.h"
#include "ui/measurement/chart_picture_worker.h"
#include "ui/measurement/smith_view.h"
#include "ui/measurement/trace_painter.h"

Q_DECLARE_METATYPE(koberlin::smith::Grid)

namespace koberlin::measurement {

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// Per trace, two traces: more than the view draws in its paint.
constexpr int kSamples = 60000;

// S11 spirals in; S22 jumps about at random, with a failed sample and one past the rim.
std::vector<sweep::Sweep> LongSweeps() {
  std::vector<sweep::Sweep> sweeps(1);
  sweeps[0].reflections.resize(2);
  sweep::Trace& s11 = sweeps[0].reflections[0];
  sweep::Trace& s22 = sweeps[0].reflections[1];
  std::mt19937_64 rng(18);
  std::uniform_real_distribution<double> unit(-0.8, 0.8);
  for (int i = 0; i < kSamples; ++i) {
    const double turn = 6 * 2 * M_PI * i / kSamples;
    const double magnitude = 0.95 - 0.6 * i / kSamples;
    s11.re.push_back(magnitude * std::cos(-turn));
    s11.im.push_back(magnitude * std::sin(-turn));
    s22.re.push_back(i == 100 ? kNaN : i == 200 ? 2.0 : unit(rng));
    s22.im.push_back(i == 100 ? kNaN : unit(rng));
  }
  return sweeps;
}

// A circle of |Γ| = 0.3 about the centre.
std::vector<sweep::Sweep> Overlay() {
  std::vector<sweep::Sweep> matched(1);
  sweep::Trace& trace = matched[0].reflections.emplace_back();
  for (int i = 0; i <= 40; ++i) {
    trace.re.push_back(0.3 * std::cos(M_PI * i / 20));
    trace.im.push_back(0.3 * std::sin(M_PI * i / 20));
  }
  return matched;
}

struct Look {
  smith::Grid grid = smith::Grid::kImpedance;
  double vswr = 0;
  std::span<const sweep::Sweep> sweeps;
  std::span<const sweep::Sweep> overlay;
};

// The Reset button's corner is painted over alike in both pictures compared.
QImage Masked(QImage image, const SmithView& view) {
  image = image.convertToFormat(QImage::Format_RGB32);
  QPainter painter(&image);
  painter.fillRect(view.findChild<QToolButton*>()->geometry(), Qt::black);
  return image;
}

// The chart as the view's paint drew it in place: white, the grid, the VSWR circle, the
// traces and the overlay, at the view's zoom and pan.
QImage Reference(const SmithView& view, const Look& look) {
  QImage picture(view.size(), QImage::Format_ARGB32_Premultiplied);
  picture.fill(Qt::white);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  const QPointF middle(view.width() / 2.0, view.height() / 2.0);
  const SmithFrame frame(QSizeF(view.size()), view.Zoom(), view.ChartPoint(0, 0) - middle);
  DrawGrid(painter, frame, look.grid);
  if (look.vswr > 1) DrawVswrCircle(painter, frame, look.vswr);
  const std::atomic<bool> go_on{false};
  DrawTraces(painter, frame, QRectF(view.rect()), look.sweeps, false, go_on);
  DrawTraces(painter, frame, QRectF(view.rect()), look.overlay, true, go_on);
  painter.end();
  return Masked(picture, view);
}

// What the screen shows of the view.
QImage Screen(const SmithView& view) {
  return Masked(view.screen()->grabWindow(view.winId()).toImage(), view);
}

// Sent straight to the view: QTest's own mouse functions may run the event loop, which
// would take up a picture finished meanwhile.
void Mouse(SmithView& view, QEvent::Type type, QPointF at, Qt::MouseButtons buttons) {
  QMouseEvent event(type, at, view.mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
  QApplication::sendEvent(&view, &event);
}

void Drag(SmithView& view, QPointF from, QPointF to) {
  Mouse(view, QEvent::MouseButtonPress, from, Qt::LeftButton);
  Mouse(view, QEvent::MouseMove, (from + to) / 2, Qt::LeftButton);
  Mouse(view, QEvent::MouseMove, to, Qt::LeftButton);
  Mouse(view, QEvent::MouseButtonRelease, to, Qt::NoButton);
}

}  // namespace

class SmithViewWorkerTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    sweeps_ = LongSweeps();
    overlay_ = Overlay();
    view_ = std::make_unique<SmithView>();
    view_->resize(400, 300);
  }
  void cleanup() { view_.reset(); }

  // Before the worker's first picture the screen shows the grid alone; the picture, when
  // it comes, is the one drawn in place, to the byte, at any grid, zoom and pan.
  void TheWorkersPictureIsTheOneDrawnInPlace_data() {
    QTest::addColumn<smith::Grid>("grid");
    QTest::addColumn<double>("vswr");
    QTest::addColumn<bool>("overlay");
    QTest::addColumn<int>("zoom");  // presses of + (or of - when negative)
    QTest::addColumn<QPointF>("pan");
    QTest::newRow("impedance") << smith::Grid::kImpedance << 0.0 << false << 0 << QPointF();
    QTest::newRow("admittance, VSWR circle, overlay")
        << smith::Grid::kAdmittance << 2.5 << true << 0 << QPointF();
    QTest::newRow("both, zoomed in and panned")
        << smith::Grid::kBoth << 0.0 << true << 3 << QPointF(-70, 40);
    QTest::newRow("zoomed out, panned half off the edge")
        << smith::Grid::kImpedance << 4.0 << false << -2 << QPointF(150, -60);
  }
  void TheWorkersPictureIsTheOneDrawnInPlace() {
    QFETCH(smith::Grid, grid);
    QFETCH(double, vswr);
    QFETCH(bool, overlay);
    QFETCH(int, zoom);
    QFETCH(QPointF, pan);
    view_->SetGrid(grid);
    view_->SetVswrCircle(vswr);
    for (int i = 0; i < std::abs(zoom); ++i) {
      QTest::keyClick(view_.get(), zoom > 0 ? Qt::Key_Plus : Qt::Key_Minus);
    }
    const QPointF background(5, 295);
    Drag(*view_, background, background + pan);
    view_->SetSweeps(sweeps_);
    if (overlay) view_->SetOverlay(overlay_);
    QSignalSpy drawn(view_.get(), &SmithView::pictureDrawn);
    // Shown without a paint, so that the first is this one.
    view_->setUpdatesEnabled(false);
    view_->show();
    QVERIFY(QTest::qWaitForWindowExposed(view_.get()));
    view_->setUpdatesEnabled(true);
    view_->repaint();
    QCOMPARE(Screen(*view_), Reference(*view_, {grid, 0, {}, {}}));
    QVERIFY(drawn.wait());
    view_->repaint();
    const Look look{
        grid, vswr, sweeps_,
        overlay ? std::span<const sweep::Sweep>(overlay_) : std::span<const sweep::Sweep>()};
    QCOMPARE(Screen(*view_), Reference(*view_, look));
    QCOMPARE(drawn.size(), 1);
  }

  // Until the new picture comes, the one before is shown, moved as the chart was; an
  // image of the view (an export) is drawn as the chart is now, and is kept.
  void ThePictureBeforeIsShownMeanwhile() {
    view_->SetSweeps(sweeps_);
    QSignalSpy drawn(view_.get(), &SmithView::pictureDrawn);
    view_->show();
    QVERIFY(QTest::qWaitForWindowExposed(view_.get()));
    QTRY_COMPARE(drawn.size(), 1);
    view_->repaint();
    QCOMPARE(Screen(*view_), Reference(*view_, {smith::Grid::kImpedance, 0, sweeps_, {}}));
    const QImage before = Screen(*view_);

    view_->SetGrid(smith::Grid::kAdmittance);
    view_->repaint();
    QCOMPARE(Screen(*view_), before);
    QVERIFY(drawn.wait());
    view_->repaint();
    const Look admittance{smith::Grid::kAdmittance, 0, sweeps_, {}};
    QCOMPARE(Screen(*view_), Reference(*view_, admittance));

    // Panned by whole pixels, the picture before moves by as many (below the Reset
    // button, whatever shows of it).
    const QImage unmoved = Screen(*view_);
    Drag(*view_, QPointF(5, 295), QPointF(30, 280));
    view_->repaint();
    const int top = view_->findChild<QToolButton*>()->geometry().bottom() + 1;
    const QRect inside(25, top, 375, 285 - top);
    QCOMPARE(Screen(*view_).copy(inside), unmoved.copy(inside.translated(-25, 15)));
    QVERIFY(drawn.wait());
    view_->repaint();
    QCOMPARE(Screen(*view_), Reference(*view_, admittance));

    view_->SetGrid(smith::Grid::kBoth);
    const Look both{smith::Grid::kBoth, 0, sweeps_, {}};
    QCOMPARE(Masked(view_->grab().toImage(), *view_), Reference(*view_, both));
    view_->repaint();
    QCOMPARE(Screen(*view_), Reference(*view_, both));
  }

  // Of requests made while the worker draws, only the last is drawn and shown.
  void TheLastRequestIsDrawnAlone() {
    view_->SetSweeps(sweeps_);
    QSignalSpy drawn(view_.get(), &SmithView::pictureDrawn);
    view_->show();
    view_->repaint();
    for (const smith::Grid grid : {smith::Grid::kAdmittance, smith::Grid::kBoth,
                                   smith::Grid::kImpedance, smith::Grid::kBoth}) {
      view_->SetGrid(grid);
      view_->repaint();
    }
    view_->SetVswrCircle(3);
    view_->repaint();
    QVERIFY(drawn.wait());
    QTest::qWait(100);
    QCOMPARE(drawn.size(), 1);
    view_->repaint();
    QCOMPARE(Screen(*view_), Reference(*view_, {smith::Grid::kBoth, 3, sweeps_, {}}));
  }

  // Of requests made while it draws, the worker draws the last alone: the drawing under
  // way stops, and those between are never begun.
  void TheWorkerDrawsTheLastRequestAlone() {
    ChartPictureWorker worker;
    std::vector<std::uint64_t> versions;
    QImage picture;
    connect(&worker, &ChartPictureWorker::drawn, this,
            [&](const QImage& drawn, const ChartScene& scene) {
              versions.push_back(scene.version);
              picture = drawn;
            });
    ChartScene scene{QSizeF(400, 300), 1, 1, QPointF(), smith::Grid::kImpedance, 0, sweeps_, {}, 0};
    for (const smith::Grid grid : {smith::Grid::kAdmittance, smith::Grid::kBoth,
                                   smith::Grid::kImpedance, smith::Grid::kBoth}) {
      ++scene.version;
      scene.grid = grid;
      worker.Request(scene);
    }
    QTRY_VERIFY(!versions.empty());
    QTest::qWait(100);
    QCOMPARE(versions, std::vector<std::uint64_t>{4});
    const std::atomic<bool> go_on{false};
    QCOMPARE(picture, DrawChartPicture(scene, go_on));
    // Stopped, it draws nothing more.
    worker.Request(scene);
    worker.Stop();
    QTest::qWait(100);
    QCOMPARE(versions.size(), std::size_t{1});
  }

  // The hover index of long sweeps is built on a worker: until it comes no sample is
  // picked; an overlay meanwhile keeps it coming; newer sweeps drop the build under way, and
  // only theirs comes, once.
  void TheIndexComesFromAWorker() {
    const auto spiral_at = [&](const std::vector<sweep::Sweep>& sweeps, std::size_t sample) {
      const sweep::Trace& s11 = sweeps[0].reflections[0];
      return view_->ChartPoint(s11.re[sample], s11.im[sample]);
    };
    QSignalSpy built(view_.get(), &SmithView::indexBuilt);
    view_->SetSweeps(sweeps_);
    QVERIFY(view_->IndexPending());
    QCOMPARE(view_->SampleAt(spiral_at(sweeps_, 5000)), std::nullopt);
    view_->SetOverlay(overlay_);
    QVERIFY(built.wait());
    QCOMPARE(view_->SampleAt(spiral_at(sweeps_, 5000)), (sweep::SampleRef{0, false, 0, 5000}));

    // The spiral turned half a turn: the old place of a sample is now another's.
    std::vector<sweep::Sweep> turned = sweeps_;
    for (std::size_t i = 0; i < turned[0].reflections[0].re.size(); ++i) {
      turned[0].reflections[0].re[i] = -sweeps_[0].reflections[0].re[i];
      turned[0].reflections[0].im[i] = -sweeps_[0].reflections[0].im[i];
    }
    view_->SetSweeps(sweeps_);
    view_->SetSweeps(turned);
    sweeps_ = {};
    QVERIFY(built.wait());
    QTest::qWait(50);
    QCOMPARE(built.size(), 2);
    QCOMPARE(view_->SampleAt(spiral_at(turned, 5000)), (sweep::SampleRef{0, false, 0, 5000}));
    view_->SetSweeps({});
  }

  // Once the view lets go of the sweeps, the drawing under way has stopped reading them:
  // here they are freed at once, and no picture of them comes.
  void LettingGoStopsTheDrawing() {
    view_->SetSweeps(sweeps_);
    view_->SetOverlay(overlay_);
    QSignalSpy drawn(view_.get(), &SmithView::pictureDrawn);
    view_->show();
    QSignalSpy built(view_.get(), &SmithView::indexBuilt);
    view_->repaint();
    view_->SetSweeps({});
    view_->SetOverlay({});
    sweeps_ = {};
    overlay_ = {};
    QTest::qWait(200);
    QCOMPARE(drawn.size(), 0);
    QCOMPARE(built.size(), 0);
    view_->repaint();
    QCOMPARE(Screen(*view_), Reference(*view_, {}));
  }

 private:
  std::vector<sweep::Sweep> sweeps_;
  std::vector<sweep::Sweep> overlay_;
  std::unique_ptr<SmithView> view_;
};

}  // namespace koberlin::measurement

QTEST_MAIN(koberlin::measurement::SmithViewWorkerTest)
#include "smith_view_worker_test.moc"
#include "sweep/sample_ref.h"
#include "sweep/sweep.h"
