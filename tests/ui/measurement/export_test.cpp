// The measurement window's exports: the SVG chart and plot and the CSV equal the
// converter's output for the same files and options, byte for byte; a PNG is the view as
// drawn at the scale asked for; a write that fails leaves the file as it was, and no export
// replaces a file the window has open.

#include <signal.h>
#include <sys/resource.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "sweep/export_csv.h"
#include "sweep/export_svg.h"
#include "sweep/sample_ref.h"
#include "sweep/sweep.h"
#include "tests/ui/measurement/peer_files.h"
#include "ui/measurement/export_png.h"
#include "ui/measurement/smith_view.h"
#include "ui/measurement/sweep_loader.h"

namespace koberlin::measurement {

namespace {

// A one-port impedance file against 75 ohms: a short (|Γ| = 1), an active load (drawn on
// the rim), an open (the run fails), and a frequency written with more digits than a
// double holds.
constexpr char kZ75[] =
    "! made for the export test\n"
    "# MHz Z RI R 75\n"
    "100 75 0\n"
    "200.0000000000000000001 0 0\n"
    "300 -20 40\n"
    "400 1e300 1e300\n"
    "500 50 -25\n"
    "600 110 80\n";

QByteArray Bytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

void Put(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) qFatal("cannot write");
}

std::vector<sweep::Sweep> Load(const QStringList& files) {
  std::vector<sweep::Sweep> sweeps(static_cast<std::size_t>(files.size()));
  for (qsizetype i = 0; i < files.size(); ++i) {
    const LoadOutcome outcome = LoadSweep(files[i].toStdString(), sweeps[std::size_t(i)], {});
    if (outcome.kind != LoadOutcome::Kind::kRead) qFatal("%s", outcome.message.c_str());
  }
  return sweeps;
}

// The converter's standard output; its exit status must be 0 or 1 (a sample that failed).
QByteArray Converter(const QStringList& arguments) {
  QProcess cli;
  cli.start(QStringLiteral(KOBERLIN_CLI), arguments);
  if (!cli.waitForFinished(60000) || cli.exitCode() > 1) {
    qFatal("%s", cli.readAllStandardError().constData());
  }
  return cli.readAllStandardOutput();
}

bool XmlValid(const QString& path) {
  return QProcess::execute(QStringLiteral("xmllint"), {QStringLiteral("--noout"), path}) == 0;
}

// One export of each kind, of `sweeps`, to `path`.
struct Kind {
  const char* name;
  std::function<void(const std::string& path, std::span<const sweep::Sweep> sweeps)> write;
};

std::vector<Kind> Kinds(SmithView& view) {
  return {
      {"smith", [](const std::string& p,
                   std::span<const sweep::Sweep> s) { sweep::ExportSmithSvg(p, s, {}); }},
      {"plot",
       [](const std::string& p, std::span<const sweep::Sweep> s) {
         sweep::ExportPlotSvg(p, s, Quantity::kReturnLoss, plot::FrequencyScale::kLinear, {});
       }},
      {"csv", [](const std::string& p,
                 std::span<const sweep::Sweep> s) { sweep::ExportSweepCsv(p, s, true); }},
      {"marker csv",
       [](const std::string& p, std::span<const sweep::Sweep> s) {
         const sweep::Marker markers[] = {{'A', {0, false, 0, 2}}, {'B', {0, false, 0, 5}}};
         sweep::ExportMarkerCsv(p, s, markers);
       }},
      {"png", [&view](const std::string& p,
                      std::span<const sweep::Sweep> s) { ExportPng(p, RenderView(view, 2), s); }},
  };
}

}  // namespace

class ExportTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    QVERIFY(dir_.isValid());
    z75_ = dir_.filePath(QStringLiteral("z75.s1p"));
    Put(z75_, kZ75);
  }

  // Each export against the converter's run with the same files and options; the
  // exported file replaces one that was there.
  void ExportsEqualTheConverter() {
    KOBERLIN_PEER_ONLY();
    const QStringList peers =
        PeerFiles({"ring slot.s2p", "tee.s3p", "wr2p2,line.s2p", "ring slot measured.s1p"});
    KOBERLIN_SKIP_WITHOUT(peers);
    if (QStandardPaths::findExecutable(QStringLiteral("xmllint")).isEmpty())
      QSKIP("peer missing: xmllint (Debian libxml2-utils) is not installed");
    const QString& ring = peers[0];
    const QString& tee = peers[1];
    const QString& line = peers[2];
    const QString& one = peers[3];
    using plot::FrequencyScale;
    using Export = std::function<void(const std::string&, std::span<const sweep::Sweep>)>;
    struct Case {
      const char* name;
      QStringList files;
      QString output;  // the converter's option that writes it; none for standard output
      QStringList options;
      Export write;
    };
    const bands::Limit rl10{bands::Limit::Kind::kReturnLoss, 10};
    const bands::Limit vswr2{bands::Limit::Kind::kVswr, 2};
    const std::vector<Case> cases = {
        {"chart", {ring}, "--smith", {}, [](auto p, auto s) { sweep::ExportSmithSvg(p, s, {}); }},
        {"chart of two files, both grids, VSWR circle",
         {tee, z75_},
         "--smith",
         {"--grid", "zy", "--vswr-circle", "2"},
         [](auto p, auto s) {
           sweep::ExportSmithSvg(p, s, {smith::Grid::kBoth, 2, {}});
         }},
        {"chart, admittance grid",
         {one, line},
         "--smith",
         {"--grid", "y"},
         [](auto p, auto s) {
           sweep::ExportSmithSvg(p, s, {smith::Grid::kAdmittance, 0, {}});
         }},
        {"plot with a return-loss limit",
         {ring},
         "--plot",
         {"--rl-limit", "10"},
         [&](auto p, auto s) {
           sweep::ExportPlotSvg(p, s, Quantity::kReturnLoss, FrequencyScale::kLinear,
                                {rl10, std::nullopt});
         }},
        {"plot of VSWR, a VSWR limit, log frequency",
         {tee, z75_},
         "--plot",
         {"--plot-quantity", "vswr", "--vswr-limit", "2", "--log-frequency"},
         [&](auto p, auto s) {
           sweep::ExportPlotSvg(p, s, Quantity::kVswr, FrequencyScale::kLog, {vswr2, std::nullopt});
         }},
        {"plot of mismatch loss",
         {z75_, one},
         "--plot",
         {"--plot-quantity", "mismatch"},
         [](auto p, auto s) {
           sweep::ExportPlotSvg(p, s, Quantity::kMismatchLoss, FrequencyScale::kLinear, {});
         }},
        {"plot of the gain",
         {ring, line},
         "--plot",
         {"--plot-quantity", "gain", "--transmission"},
         [](auto p, auto s) {
           sweep::ExportPlotSvg(p, s, Quantity::kGain, FrequencyScale::kLinear, {});
         }},
        {"csv", {ring}, "", {"--csv"}, [](auto p, auto s) { sweep::ExportSweepCsv(p, s, false); }},
        {"csv of three files",
         {tee, z75_, line},
         "",
         {"--csv"},
         [](auto p, auto s) { sweep::ExportSweepCsv(p, s, false); }},
        {"csv with the transmissions",
         {ring, tee},
         "",
         {"--csv", "--transmission"},
         [](auto p, auto s) { sweep::ExportSweepCsv(p, s, true); }},
    };
    for (const Case& c : cases) {
      const std::vector<sweep::Sweep> sweeps = Load(c.files);
      const QString exported = dir_.filePath(QStringLiteral("exported"));
      Put(exported, "an older export\n");
      c.write(exported.toStdString(), sweeps);
      QStringList arguments{QStringLiteral("--touchstone")};
      arguments << c.files << c.options;
      QByteArray expected;
      if (c.output.isEmpty()) {
        expected = Converter(arguments);
      } else {
        const QString converted = dir_.filePath(QStringLiteral("converted"));
        Converter(arguments << c.output << converted);
        expected = Bytes(converted);
        QVERIFY2(XmlValid(exported), c.name);
      }
      QVERIFY2(Bytes(exported) == expected, c.name);
      QVERIFY2(expected.size() > 1000, c.name);
    }
  }

  // Each marker's row is its letter and then the converter's row of its sample, among the
  // rows of every sample of both files, which are found by the converter's order: each
  // frequency's ports, then its transmissions.
  void MarkerRowsAreTheConverters() {
    KOBERLIN_PEER_ONLY();
    const QStringList peers = PeerFiles({"ring slot.s2p", "tee.s3p"});
    KOBERLIN_SKIP_WITHOUT(peers);
    const QString& ring = peers[0];
    const QString& tee = peers[1];
    const std::vector<sweep::Sweep> sweeps = Load({ring, tee, z75_});
    const std::vector<sweep::Marker> markers = {
        {'A', {0, false, 0, 0}}, {'B', {0, true, 1, 200}},  {'C', {1, false, 2, 17}},
        {'D', {1, true, 5, 0}},  {'E', {1, true, 3, 40}},   {'F', {2, false, 0, 1}},
        {'G', {2, false, 0, 3}}, {'H', {0, false, 1, 200}},
    };
    const QString path = dir_.filePath(QStringLiteral("markers.csv"));
    sweep::ExportMarkerCsv(path.toStdString(), sweeps, markers);
    const QList<QByteArray> rows =
        Converter({QStringLiteral("--touchstone"), ring, tee, z75_, QStringLiteral("--csv"),
                   QStringLiteral("--transmission")})
            .split('\n');
    QByteArray expected = "marker," + rows[0] + '\n';
    for (const sweep::Marker& marker : markers) {
      std::size_t row = 1;
      for (std::size_t f = 0; f < marker.at.sweep; ++f) {
        row += sweeps[f].frequency_hz.size() *
               (sweeps[f].reflections.size() + sweeps[f].transmissions.size());
      }
      const sweep::Sweep& sweep = sweeps[marker.at.sweep];
      row += marker.at.sample * (sweep.reflections.size() + sweep.transmissions.size()) +
             (marker.at.transmission ? sweep.reflections.size() : 0) + marker.at.trace;
      expected += QByteArray(1, marker.letter) + ',' + rows[qsizetype(row)] + '\n';
    }
    QCOMPARE(Bytes(path), expected);
  }

  // The picture is the view drawn at the scale asked for, its size the view's times the
  // scale, its resolution telling a viewer to show it at the view's size.
  void PngIsTheViewAtItsScale() {
    const std::vector<sweep::Sweep> sweeps = Load({z75_});
    SmithView view;
    view.SetSweeps(sweeps);
    view.resize(320, 240);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    for (const double scale : {1.0, 2.0, 1.5}) {
      const QString path = dir_.filePath(QStringLiteral("view.png"));
      ExportPng(path.toStdString(), RenderView(view, scale), sweeps);
      const QImage saved(path, "PNG");
      QImage drawn = RenderView(view, scale);
      QCOMPARE(drawn.devicePixelRatio(), scale);
      QCOMPARE(saved.dotsPerMeterX(), qRound(96 * scale / 0.0254));
      QCOMPARE(saved.dotsPerMeterY(), saved.dotsPerMeterX());
      drawn.setDevicePixelRatio(1);  // which a PNG does not hold
      QCOMPARE(saved.size(), QSize(qRound(320 * scale), qRound(240 * scale)));
      QCOMPARE(saved.convertToFormat(QImage::Format_ARGB32),
               drawn.convertToFormat(QImage::Format_ARGB32));
      // Not a blank picture: the chart's grid and the trace are drawn.
      QVERIFY(drawn.convertToFormat(QImage::Format_Indexed8).colorCount() > 8);
    }
  }

  // A write that fails part way (the file size limit) leaves the older file as it was,
  // no temporary beside it, and says which file and why.
  void FailedWriteLeavesTheFileIntact() {
    const std::vector<sweep::Sweep> sweeps = Load({z75_});
    SmithView view;
    view.SetSweeps(sweeps);
    view.resize(320, 240);
    QTemporaryDir out;
    const QString path = out.filePath(QStringLiteral("export"));
    const QByteArray older = "an older export\n";
    struct sigaction ignore {};
    struct sigaction previous {};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGXFSZ, &ignore, &previous);
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    const rlimit small{128, limit.rlim_max};
    for (const Kind& kind : Kinds(view)) {
      Put(path, older);
      setrlimit(RLIMIT_FSIZE, &small);
      QString message;
      try {
        kind.write(path.toStdString(), sweeps);
      } catch (const std::runtime_error& e) {
        message = QString::fromStdString(e.what());
      }
      setrlimit(RLIMIT_FSIZE, &limit);
      QVERIFY2(message == "cannot write to '" + path + "': File too large", qPrintable(message));
      QCOMPARE(Bytes(path), older);
      QCOMPARE(QDir(out.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"export"});
    }
    sigaction(SIGXFSZ, &previous, nullptr);
  }

  // Neither an open file nor a link to one is replaced, whatever the export.
  void ExportOverAnOpenFileIsRefused() {
    const QString input = dir_.filePath(QStringLiteral("open.s1p"));
    const QString link = dir_.filePath(QStringLiteral("link.svg"));
    Put(input, kZ75);
    QVERIFY(QFile::link(input, link));
    const std::vector<sweep::Sweep> sweeps = Load({z75_, input});
    SmithView view;
    view.resize(100, 100);
    for (const Kind& kind : Kinds(view)) {
      for (const QString& target : {input, link}) {
        QString message;
        try {
          kind.write(target.toStdString(), sweeps);
        } catch (const std::runtime_error& e) {
          message = QString::fromStdString(e.what());
        }
        QCOMPARE(message, "cannot export to '" + target + "': it would replace the open file '" +
                              input + "'");
        QCOMPARE(Bytes(input), QByteArray(kZ75));
        QVERIFY(QFileInfo(link).isSymLink());
      }
    }
  }

 private:
  QTemporaryDir dir_;
  QString z75_;
};

}  // namespace koberlin::measurement

QTEST_MAIN(koberlin::measurement::ExportTest)
#include "export_test.moc"
