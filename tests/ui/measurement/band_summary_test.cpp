// A band's summary as the plot's panel shows it against the converter's own
// `--touchstone FILES --band F1:F2 --summary` output, character for character: on
// generated sweeps with a perfect match, a lossless and an active load among them, and on
// scikit-rf's files; for a band given in code and for one dragged across the plot.

#include <QAreaSeries>
#include <QChartView>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QLineSeries>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <array>
#include <charconv>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "sweep/band_summary.h"
#include "sweep/sweep.h"
#include "tests/ui/measurement/peer_files.h"
#include "tests/ui/measurement/sweep_file.h"
#include "ui/measurement/band_summary_panel.h"
#include "ui/measurement/plot_view.h"

namespace koberlin::measurement {

namespace {

std::string Shortest(double value) {
  std::array<char, 32> digits{};
  return {digits.data(), std::to_chars(digits.data(), digits.data() + digits.size(), value).ptr};
}

// The bands shaded for the first trace: four corners each.
int ShadedBands(const PlotView& view) {
  for (QAbstractSeries* series : view.chartView()->chart()->series()) {
    if (auto* area = qobject_cast<QAreaSeries*>(series)) return area->upperSeries()->count() / 4;
  }
  return -1;
}

// The converter's standard output; the test fails on a status other than 0.
QString Converter(const QStringList& files, const QStringList& options) {
  QStringList args;
  for (const QString& file : files) args << QStringLiteral("--touchstone") << file;
  QProcess cli;
  cli.start(QStringLiteral(KOBERLIN_CLI), args + options);
  if (!cli.waitForFinished(60000)) return QStringLiteral("(the converter did not finish)");
  return QString::fromUtf8(cli.readAllStandardOutput());
}

// A two-port whose S11 dips through the limits several times, with a perfect match, a
// lossless and an active load at three frequencies; S22 a slower ripple.
QString WriteRipple(const QString& folder) {
  QString text = QStringLiteral("! ripple\n# GHz S RI R 50\n");
  for (int i = 0; i <= 400; ++i) {
    const double ghz = 1 + i * 0.005;
    double re = 0.45 * std::cos(std::numbers::pi * 3 * ghz) * std::cos(ghz);
    double im = 0.2 * std::sin(7 * ghz);
    if (i == 100) re = im = 0;
    if (i == 200) re = 1, im = 0;
    if (i == 300) re = 1.5, im = 0.2;
    const double s22 = 0.3 + 0.2 * std::sin(2 * ghz);
    text += QStringLiteral("%1 %2 %3 0.9 -0.1 0.9 -0.1 %4 0.05\n")
                .arg(ghz, 0, 'g', 10)
                .arg(re, 0, 'g', 17)
                .arg(im, 0, 'g', 17)
                .arg(s22, 0, 'g', 17);
  }
  const QString path = folder + QStringLiteral("/ripple.s2p");
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return {};
  file.write(text.toUtf8());
  return path;
}

// A one-port in dB and degrees at 75 ohms, whose match sweeps from 3 dB to 30 dB and back.
QString WriteDecibels(const QString& folder) {
  QString text = QStringLiteral("# MHz S DB R 75\n");
  for (int i = 0; i <= 120; ++i) {
    const double db = -3 - 27 * std::sin(std::numbers::pi * i / 120);
    text += QStringLiteral("%1 %2 %3\n").arg(100 + i * 2.5).arg(db, 0, 'g', 12).arg(i * 3 - 180);
  }
  const QString path = folder + QStringLiteral("/decibels.s1p");
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return {};
  file.write(text.toUtf8());
  return path;
}

// A one-port of 70,000 frequencies, more than the panel sums up at once, its match
// wandering through the limit.
QString WriteLong(const QString& folder) {
  QString text = QStringLiteral("# MHz S RI R 50\n");
  for (int i = 0; i < 70000; ++i) {
    const double x = i / 700.0;
    text += QStringLiteral("%1 %2 %3\n")
                .arg(100 + i * 0.01, 0, 'f', 2)
                .arg(0.4 * std::cos(x), 0, 'g', 12)
                .arg(0.3 * std::sin(1.7 * x), 0, 'g', 12);
  }
  const QString path = folder + QStringLiteral("/long.s1p");
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return {};
  file.write(text.toUtf8());
  return path;
}

struct Band {
  QString text;  // as the converter is given it
  double low;
  double high;
};

}  // namespace

class BandSummaryTest : public QObject {
  Q_OBJECT

 private slots:
  void EqualsTheConverter_data() {
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QStringList>("limit");
    const QStringList generated{WriteRipple(folder_.path()), WriteDecibels(folder_.path())};
    const QStringList peers = PeerFiles({"ring slot.s2p", "ntwk1.s2p", "ro,1.s1p", "tee.s3p"});
    struct Limit {
      const char* name;
      QStringList options;
    } const limits[] = {{"VSWR 2", {}},
                        {"VSWR 1.5", {QStringLiteral("--vswr-limit"), QStringLiteral("1.5")}},
                        {"RL 15 dB", {QStringLiteral("--rl-limit"), QStringLiteral("15")}}};
    for (const Limit& limit : limits) {
      if (!PeerRun())
        QTest::newRow(QByteArray("generated, ").append(limit.name)) << generated << limit.options;
      for (const QString& peer : peers) {
        QTest::newRow(QByteArray("scikit-rf ")
                          .append(QFileInfo(peer).fileName().toUtf8())
                          .append(", ")
                          .append(limit.name))
            << QStringList{peer} << limit.options;
      }
    }
  }

  // Per row: the whole sweep, its middle half, a band between two samples and a band of
  // one sample.
  void EqualsTheConverter() {
    QFETCH(QStringList, files);
    QFETCH(QStringList, limit);
    KOBERLIN_SKIP_WITHOUT(files);
    std::vector<sweep::Sweep> sweeps;
    for (const QString& file : files) sweeps.push_back(ReadSweep(file.toStdString()));
    const std::vector<double>& hz = sweeps.front().frequency_hz;
    const double quarter = hz[hz.size() / 4];
    const double three_quarters = hz[3 * hz.size() / 4] + 0.25;
    const double between = (hz[1] + hz[2]) / 2;
    const std::vector<Band> cases{
        {QStringLiteral("0:1T"), 0, 1e12},
        {QString::fromStdString(Shortest(quarter) + ":" + Shortest(three_quarters)), quarter,
         three_quarters},
        {QString::fromStdString(Shortest(between) + ":" + Shortest(between)), between, between},
        {QString::fromStdString(Shortest(hz[5]) + ":" + Shortest(hz[5])), hz[5], hz[5]},
    };
    bands::Limit chosen{bands::Limit::Kind::kVswr, 2};
    if (limit.size() == 2) {
      chosen = {limit[0] == QStringLiteral("--rl-limit") ? bands::Limit::Kind::kReturnLoss
                                                         : bands::Limit::Kind::kVswr,
                limit[1].toDouble()};
    }
    for (const Band& band : cases) {
      const QString expected = Converter(
          files,
          QStringList{QStringLiteral("--band"), band.text, QStringLiteral("--summary")} + limit);
      BandSummaryPanel panel;
      panel.Show(sweeps, chosen, band.low, band.high);
      QCOMPARE(panel.text(), expected);
    }
  }

  void DraggedBandEqualsTheConverter_data() {
    QTest::addColumn<bool>("band_mode");
    QTest::newRow("Shift-drag") << false;
    QTest::newRow("drag in band mode") << true;
  }

  // A Shift-drag across the plot, or a plain drag in band mode, gives the band under it,
  // and the panel beside the plot the converter's summary of that band.
  void DraggedBandEqualsTheConverter() {
    QFETCH(bool, band_mode);
    const QString file = WriteRipple(folder_.path());
    const std::vector<sweep::Sweep> sweeps{ReadSweep(file.toStdString())};
    PlotView view;
    view.resize(900, 600);
    view.SetSweeps(sweeps);
    view.SetLimit(bands::Limit{bands::Limit::Kind::kVswr, 1.5});
    view.SetBandMode(band_mode);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QCoreApplication::processEvents();
    QSignalSpy selected(&view, &PlotView::bandSelected);
    QWidget* viewport = view.chartView()->viewport();
    const QPoint from = view.PositionOf({0, false, 0, 80}).toPoint();
    const QPoint to = view.PositionOf({0, false, 0, 290}).toPoint();
    const Qt::KeyboardModifiers modifiers = band_mode ? Qt::NoModifier : Qt::ShiftModifier;
    QTest::mousePress(viewport, Qt::LeftButton, modifiers, from);
    QTest::mouseMove(viewport, (from + to) / 2);
    QTest::mouseMove(viewport, to);
    QTest::mouseRelease(viewport, Qt::LeftButton, modifiers, to);
    QCOMPARE(selected.count(), 1);
    const double low = selected[0][0].toDouble();
    const double high = selected[0][1].toDouble();
    // Within a pixel of the samples the drag began and ended on.
    const double pixel_hz = 2e9 / 800;
    QVERIFY(std::fabs(low - sweeps[0].frequency_hz[80]) < pixel_hz);
    QVERIFY(std::fabs(high - sweeps[0].frequency_hz[290]) < pixel_hz);
    const QString expected = Converter(
        {file},
        {QStringLiteral("--band"), QString::fromStdString(Shortest(low) + ":" + Shortest(high)),
         QStringLiteral("--summary"), QStringLiteral("--vswr-limit"), QStringLiteral("1.5")});
    QCOMPARE(view.summaryPanel()->text(), expected);
    QVERIFY(expected.contains(QStringLiteral("VSWR <= 1.5")));
  }

  // The minimum band width typed above the summary joins and drops its bands as the
  // converter's --min-band-width does; emptied, the summary is the plain one again.
  void MinBandWidthChangesTheRows() {
    const QString file = WriteRipple(folder_.path());
    const std::vector<sweep::Sweep> sweeps{ReadSweep(file.toStdString())};
    PlotView view;
    view.resize(900, 600);
    view.SetSweeps(sweeps);
    view.SetLimit(bands::Limit{bands::Limit::Kind::kVswr, 1.5});
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    view.SelectBand(1e9, 3e9);
    view.PositionOf({0, false, 0, 0});  // waits for the pass over the samples
    QCoreApplication::processEvents();
    QCOMPARE(ShadedBands(view), 5);
    const QStringList options{QStringLiteral("--band"), QStringLiteral("1G:3G"),
                              QStringLiteral("--summary"), QStringLiteral("--vswr-limit"),
                              QStringLiteral("1.5")};
    const QString plain = Converter({file}, options);
    BandSummaryPanel& panel = *view.summaryPanel();
    QCOMPARE(panel.text(), plain);
    auto* width = panel.findChild<QLineEdit*>();
    QVERIFY(width != nullptr);
    QCOMPARE(width->accessibleName(), QStringLiteral("Minimum band width"));
    QSignalSpy changed(&panel, &BandSummaryPanel::minBandWidthChanged);
    // Port 1's bands at 2.49 and 2.505 GHz join across the active load at 2.5 GHz, and
    // its 60 MHz band near 2.8 GHz stays.
    width->setText(QStringLiteral("20M"));
    QTest::keyClick(width, Qt::Key_Return);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(panel.MinBandWidth(), 20e6);
    const QString joined = Converter(
        {file}, options + QStringList{QStringLiteral("--min-band-width"), QStringLiteral("20M")});
    QCOMPARE(panel.text(), joined);
    QVERIFY(joined.contains(QStringLiteral("2 joined, worst -3.598 dB at 2.5 GHz")));
    view.PositionOf({0, false, 0, 0});
    QCoreApplication::processEvents();
    QCOMPARE(ShadedBands(view), 4);
    // A text that is no frequency leaves the width as it was.
    width->setText(QStringLiteral("wide"));
    QTest::keyClick(width, Qt::Key_Return);
    QCOMPARE(width->text(), QStringLiteral("20 MHz"));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(panel.text(), joined);
    width->clear();
    QTest::keyClick(width, Qt::Key_Return);
    QCOMPARE(panel.MinBandWidth(), 0.0);
    QCOMPARE(panel.text(), plain);
  }

  // A band of many samples is summed up on a worker: the same text when it comes; a newer
  // band, or Clear(), drops the one under way, which then never shows.
  void ALongBandIsSummedUpOnAWorker() {
    const QString file = WriteLong(folder_.path());
    std::vector<sweep::Sweep> sweeps{ReadSweep(file.toStdString())};
    const bands::Limit limit{bands::Limit::Kind::kVswr, 2};
    BandSummaryPanel panel;
    QSignalSpy shown(&panel, &BandSummaryPanel::summaryShown);
    panel.Show(sweeps, limit, 0, 1e12);
    QVERIFY(panel.SummaryPending());
    QCOMPARE(panel.text(), QStringLiteral("Summing up the band..."));
    QVERIFY(shown.wait());
    QCOMPARE(panel.text(), Converter({file}, {QStringLiteral("--band"), QStringLiteral("0:1T"),
                                              QStringLiteral("--summary")}));

    panel.Show(sweeps, limit, 0, 1e12);
    panel.Show(sweeps, limit, 105e6, 800e6);
    QVERIFY(shown.wait());
    QTest::qWait(50);
    QCOMPARE(shown.size(), 2);
    QCOMPARE(panel.text(), Converter({file}, {QStringLiteral("--band"), QStringLiteral("105M:800M"),
                                              QStringLiteral("--summary")}));

    panel.Show(sweeps, limit, 0, 1e12);
    panel.Clear();
    sweeps = {};
    QTest::qWait(100);
    QCOMPARE(shown.size(), 2);
    QVERIFY(!panel.SummaryPending());
    QVERIFY(panel.text().isEmpty());
  }

 private:
  QTemporaryDir folder_;
};

}  // namespace koberlin::measurement

QTEST_MAIN(koberlin::measurement::BandSummaryTest)
#include "band_summary_test.moc"
