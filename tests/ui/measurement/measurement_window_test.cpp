// The measurement window driven as a user drives it: files opened from the calculator's
// menu, by a drop and by the window itself, read on a worker thread into sweeps whose
// every text is the converter's, character for character; a malformed file's bar; an
// unreadable file's box; Cancel. The views in it: a click on the Smith chart places a
// marker whose text is the converter's row, a band dragged on the plot its summary, a
// zoom stays under a matched overlay; the calculator's Exit closes both windows.

#include <sys/stat.h>
#include <unistd.h>

#include <QChart>
#include <QChartView>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGraphicsPathItem>
#include <QInputDialog>
#include <QLabel>
#include <QLibrary>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QSplitter>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolTip>
#include <QUrl>
#include <QValueAxis>
#include <algorithm>
#include <random>

#include "calc/quantities.h"
#include "sweep/sample_ref.h"
#include "sweep/sample_result.h"
#include "sweep/sweep.h"
#include "tests/ui/measurement/peer_files.h"
#include "tests/ui/window_fixture.h"
#include "ui/form1.h"
#include "ui/measurement/band_summary_panel.h"
#include "ui/measurement/marker_table.h"
#include "ui/measurement/matching_panel.h"
#include "ui/measurement/measurement_window.h"
#include "ui/measurement/plot_legend.h"
#include "ui/measurement/plot_view.h"
#include "ui/measurement/smith_view.h"
#include "ui/measurement_launcher.h"

using koberlin::measurement::MarkerTable;
using koberlin::measurement::MatchingPanel;
using koberlin::measurement::MeasurementWindow;
using koberlin::measurement::PeerFiles;
using koberlin::measurement::PeerFolder;
using koberlin::measurement::PeerRun;
using koberlin::measurement::PlotView;
using koberlin::measurement::SmithView;
using koberlin::sweep::SampleRef;
using koberlin::sweep::Sweep;

Q_DECLARE_METATYPE(Sweep)

namespace {

constexpr int kReadTimeoutMs = 60000;

// The converter's --tsv output for one file, from the sweep alone.
QString TsvOf(const Sweep& sweep, bool transmission) {
  std::string out = "frequency_hz\tport\t";
  for (std::size_t q = 0; q < koberlin::kQuantityCount; ++q) {
    out.append(koberlin::kQuantities[q].field).append(1, '\t');
  }
  if (transmission) out += "gain\tphase\tgroup_delay\t";
  out += "error\n";
  const std::size_t ports = sweep.reflections.size();
  for (std::size_t s = 0; s < sweep.frequency_hz.size(); ++s) {
    const std::string hertz = koberlin::sweep::FrequencyText(sweep, s);
    for (std::size_t port = 0; port < ports; ++port) {
      const koberlin::run::Result result = koberlin::sweep::SampleResult(sweep, port, s);
      out += hertz + '\t' + std::to_string(port + 1) + '\t';
      for (const std::string& text : result.texts) out += text + '\t';
      if (transmission) out += "\t\t\t";
      out += result.error + '\n';
    }
    if (!transmission) continue;
    for (std::size_t t = 0; t < sweep.transmissions.size(); ++t) {
      const auto& trace = sweep.transmissions[t];
      const koberlin::run::Transmission result = koberlin::sweep::TransmissionResult(sweep, t, s);
      out += hertz + '\t' + std::to_string(trace.to + 1) + (ports > 9 ? "," : "") +
             std::to_string(trace.from + 1) + '\t';
      out.append(koberlin::kQuantityCount, '\t');
      out += result.gain_text + '\t' + result.phase_text + '\t' + result.delay_text + '\t' +
             result.error + '\n';
    }
  }
  return QString::fromStdString(out);
}

struct CliRun {
  QString out;
  QString err;
};

CliRun Converter(const QString& file, bool transmission) {
  QProcess cli;
  QStringList arguments{QStringLiteral("--tsv"), QStringLiteral("--touchstone"), file};
  if (transmission) arguments << QStringLiteral("--transmission");
  cli.start(qEnvironmentVariable("KOBERLIN_CLI"), arguments);
  cli.waitForFinished(kReadTimeoutMs);
  return {QString::fromUtf8(cli.readAllStandardOutput()),
          QString::fromUtf8(cli.readAllStandardError())};
}

QString Write(const QTemporaryDir& dir, const QString& name, const QByteArray& text) {
  const QString path = dir.filePath(name);
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size()) qFatal("cannot write");
  return path;
}

// Numbers of every size, sign and kind the arithmetic treats apart: zeros, a magnitude of
// exactly 1, beyond a Real6, below it, and long mantissas.
QByteArray RandomNumber(std::mt19937& random) {
  static const char* const kSpecial[] = {"0",
                                         "-0",
                                         "1",
                                         "-1",
                                         "1e39",
                                         "1e-40",
                                         "0.99999999999",
                                         "180",
                                         "-180",
                                         "1e300",
                                         "3.14159265358979323846"};
  if (random() % 6 == 0) return kSpecial[random() % std::size(kSpecial)];
  std::uniform_real_distribution<double> value(-2, 2);
  return QByteArray::number(value(random), 'g', 1 + static_cast<int>(random() % 17));
}

// A generated file of `ports` ports in `format` and `rows` frequencies, some repeated (a
// delay's division by zero) and some with more digits than a double holds.
QByteArray RandomFile(std::mt19937& random, int ports, const char* option_line, int rows) {
  QByteArray text = QByteArray("! generated\n") + option_line + '\n';
  QByteArray frequency = "1";
  for (int row = 0; row < rows; ++row) {
    if (random() % 7 != 0) {  // else the frequency repeats
      frequency = QByteArray::number(1 + row) + (random() % 3 == 0 ? ".000000000000000123" : "");
    }
    text += frequency;
    for (int entry = 0; entry < ports * ports; ++entry) {
      text += ' ' + RandomNumber(random) + ' ' + RandomNumber(random);
      if (ports > 2 && entry % 4 == 3 && entry + 1 < ports * ports) text += '\n';
    }
    text += '\n';
  }
  return text;
}

MeasurementWindow* MakeWindow(QWidget* calculator, const QString& /*title*/) {
  return new MeasurementWindow(calculator);
}

MeasurementWindow* TheWindow() {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (auto* window = qobject_cast<MeasurementWindow*>(widget)) return window;
  }
  return nullptr;
}

QMimeData* FilesData(const QStringList& files) {
  auto* data = new QMimeData;
  QList<QUrl> urls;
  for (const QString& file : files) urls << QUrl::fromLocalFile(file);
  data->setUrls(urls);
  return data;
}

// The text the window shows of a reflection sample, built from the converter's --tsv row
// for it: the labels of calc/quantities.h over the converter's fields.
QString ExpectedSampleText(const QString& file, const QString& row) {
  const QStringList fields = row.split('\t');
  QString text = QFileInfo(file).fileName() + QStringLiteral(", port ") + fields[1] +
                 QStringLiteral("\nFrequency: ") + fields[0] + QStringLiteral(" Hz");
  for (std::size_t q = 0; q < koberlin::kQuantityCount; ++q) {
    text += '\n' + QString::fromUtf8(koberlin::kQuantities[q].label) + QStringLiteral(": ") +
            fields[static_cast<qsizetype>(2 + q)];
  }
  if (!fields.back().isEmpty()) text += QStringLiteral("\nError: ") + fields.back();
  return text;
}

// A file of `ports` ports and `rows` frequencies, every entry the same, four to a line.
QByteArray ManyPortFile(int ports, int rows) {
  QByteArray text("# GHz S MA R 50\n");
  for (int row = 0; row < rows; ++row) {
    text += QByteArray::number(row + 1);
    for (int entry = 0; entry < ports * ports; ++entry) {
      text += " 0.5 10";
      if (entry % 4 == 3) text += '\n';
    }
  }
  return text;
}

// The longest the window's thread went without coming back to its event loop while the
// loop ran for `ms` milliseconds, `act` called from it first: a zero timer's beats are
// timed, and each gap between two is a time no input would have been answered.
qint64 LongestBlockMs(const std::function<void()>& act, int ms) {
  QElapsedTimer since_beat;
  qint64 longest = 0;
  QTimer beat;
  QObject::connect(&beat, &QTimer::timeout,
                   [&] { longest = std::max(longest, since_beat.restart()); });
  QEventLoop loop;
  QTimer::singleShot(0, act);
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  since_beat.start();
  beat.start(0);
  loop.exec();
  return longest;
}

// The memory the process holds, in MiB.
double ResidentMiB() {
  QFile statm(QStringLiteral("/proc/self/statm"));
  if (!statm.open(QIODevice::ReadOnly)) qFatal("cannot read /proc/self/statm");
  const QList<QByteArray> fields = statm.readAll().split(' ');
  return fields.value(1).toDouble() * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1 << 20);
}

MeasurementWindow* OpenAndRead(const QStringList& files) {
  koberlin::OpenMeasurement(files);
  MeasurementWindow* window = TheWindow();
  QSignalSpy done(window, &MeasurementWindow::ReadingDone);
  if (!done.wait(kReadTimeoutMs)) qFatal("reading did not finish");
  QCoreApplication::processEvents();
  return window;
}

}  // namespace

class MeasurementWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    QStandardPaths::setTestModeEnabled(true);
    qRegisterMetaType<Sweep>();
    koberlin::WindowFixture::SetUpApplication();
    QVERIFY(dir_.isValid());
    // ctest names them (CMakeLists.txt).
    for (const char* name : {"KOBERLIN_CLI", "KOBERLIN_MEASUREMENT_MODULE"}) {
      QVERIFY2(qEnvironmentVariableIsSet(name), name);
    }
  }

  void init() {
    QSettings(QStringLiteral("koberlin"), QStringLiteral("koberlin")).clear();
    koberlin::SetMeasurementMaker([](QWidget* calculator, const QString& title) {
      return static_cast<QMainWindow*>(MakeWindow(calculator, title));
    });
    fixture_.Start();
  }

  void cleanup() {
    if (MeasurementWindow* window = TheWindow()) window->close();
    fixture_.Finish();
  }

  // Every frequency, port and transmission of the file, as the converter writes them.
  void readsAsTheConverterWrites_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("text");
    std::mt19937 random(20261213);
    QTest::newRow("one-port S, MA") << "a.s1p" << RandomFile(random, 1, "# MHz S MA R 50", 300);
    QTest::newRow("one-port S, DB, 75 ohms")
        << "b.s1p" << RandomFile(random, 1, "# GHz S DB R 75", 300);
    QTest::newRow("one-port Z, RI (normalised)")
        << "c.s1p" << RandomFile(random, 1, "# kHz Z RI R 50", 300);
    QTest::newRow("one-port Y, MA") << "d.s1p" << RandomFile(random, 1, "# Hz Y MA R 25", 300);
    QTest::newRow("two-port S, DB") << "e.s2p" << RandomFile(random, 2, "# GHz S DB R 50", 300);
    QTest::newRow("two-port S, RI") << "f.s2p" << RandomFile(random, 2, "# MHz S RI R 50", 300);
    // Longer than the sweep's first sizing and than a batch of transmissions.
    QTest::newRow("two-port S, MA, 5000 frequencies")
        << "l.s2p" << RandomFile(random, 2, "# GHz S MA R 50", 5000);
    QTest::newRow("three-port S, MA") << "g.s3p" << RandomFile(random, 3, "# GHz S MA R 50", 100);
    // A flow that fails after its value is stored (|S| = 1e30: the reflected power
    // overflows), a value that cannot be stored, and a repeated frequency, whose delays
    // divide by zero.
    QTest::newRow("failures of every kind, S")
        << "j.s2p"
        << QByteArray(
               "# GHz S MA R 50\n1 1e30 0 1 0 1e39 0 0.5 0\n2 0.5 0 1e39 5 0.5 5 1 0\n"
               "2 0.5 1 0.2 2 0.3 3 0.4 4\n3 0 0 1 0 0.5 90 1 180\n");
    QTest::newRow("failures of every kind, Z")
        << "k.s1p" << QByteArray("# GHz Z RI R 50\n1 -1 0\n2 1e39 0\n3 0 0\n4 1e-20 0\n");
    QTest::newRow("one frequency, two ports")
        << "h.s2p" << QByteArray("# GHz S MA R 50\n1 0.5 10 0.9 -20 0.8 30 0.1 40\n");
    QTest::newRow("version 2, per-port references")
        << "i.s2p"
        << QByteArray(
               "[Version] 2.0\n# GHz S DB R 50\n[Number of Ports] 2\n"
               "[Two-Port Data Order] 21_12\n[Reference] 50 75\n[Number of Frequencies] 3\n"
               "[Network Data]\n"
               "1 -3 20 -1 0 -2 10 -0.5 40\n2 -6 10 -inf 70 -inf -30 0 0\n"
               "3 -inf 0 0 0 -40 0 -9 5\n[End]\n");
  }
  void readsAsTheConverterWrites() {
    QFETCH(QString, name);
    QFETCH(QByteArray, text);
    const QString path = Write(dir_, name, text);
    koberlin::OpenMeasurement({path});
    MeasurementWindow* window = TheWindow();
    QVERIFY(window);
    QSignalSpy done(window, &MeasurementWindow::ReadingDone);
    QVERIFY(done.wait(kReadTimeoutMs));
    QCOMPARE(window->sweeps().size(), 1U);
    const bool transmission = window->sweeps()[0].reflections.size() > 1;
    const CliRun cli = Converter(path, transmission);
    QCOMPARE(cli.err, QString());
    // Compared line by line, so that a difference names its line.
    const QStringList expected = cli.out.split('\n');
    const QStringList shown = TsvOf(window->sweeps()[0], transmission).split('\n');
    for (qsizetype i = 0; i < std::min(expected.size(), shown.size()); ++i) {
      QCOMPARE(shown[i], expected[i]);
    }
    QCOMPARE(shown.size(), expected.size());
    QVERIFY(!Control<QFrame>(window, "errorBar")->isVisible());
  }

  void malformedFileShowsItsBar() {
    QByteArray text("# GHz S MA R 50\n1 0.5 10\n2 0.4 20\n3 0.3 oops\n4 0.2 40\n");
    const QString path = Write(dir_, QStringLiteral("bad.s1p"), text);
    koberlin::OpenMeasurement({path});
    MeasurementWindow* window = TheWindow();
    QSignalSpy done(window, &MeasurementWindow::ReadingDone);
    QVERIFY(done.wait(kReadTimeoutMs));
    const CliRun cli = Converter(path, false);
    QVERIFY(cli.err.startsWith(QStringLiteral("koberlin-cli: ") + path + QStringLiteral(":4: ")));
    QVERIFY(Control<QFrame>(window, "errorBar")->isVisible());
    QCOMPARE(Control<QLabel>(window, "errorText")->text() + '\n',
             cli.err.mid(QStringLiteral("koberlin-cli: ").size()));
    QCOMPARE(window->sweeps().size(), 1U);
    QCOMPARE(TsvOf(window->sweeps()[0], false), cli.out);
    QCOMPARE(window->sweeps()[0].frequency_hz.size(), 2U);
  }

  void unreadableFileShowsABox() {
    const QString path = dir_.filePath(QStringLiteral("missing.s1p"));
    QString shown;
    const koberlin::ModalWatcher watcher([&](QWidget* box) {
      shown = static_cast<QMessageBox*>(box)->text();
      box->close();
    });
    koberlin::OpenMeasurement({path});
    QSignalSpy done(TheWindow(), &MeasurementWindow::ReadingDone);
    QVERIFY(done.wait(kReadTimeoutMs));
    QCOMPARE(shown, QStringLiteral("cannot open %1: No such file or directory.").arg(path));
    QVERIFY(TheWindow()->sweeps().empty());
  }

  // The menu item asks for files in the window's own open dialog, Cancel opening nothing;
  // the file chosen opens in the window, whose recent files reach it again, as a keyboard
  // user reaches them.
  void calculatorMenuItemOpensTheWindow() {
    const QString path = Write(dir_, QStringLiteral("r.s1p"), "# GHz S MA R 50\n1 0.5 10\n");
    QStringList filters;
    {
      const koberlin::ModalWatcher watcher([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        QVERIFY(dialog);
        filters = dialog->nameFilters();
        dialog->reject();
      });
      koberlin::ChooseMenuItem(Qt::Key_F, Qt::Key_O);
      QTRY_COMPARE(watcher.Seen(), 1);
    }
    QCOMPARE(filters, QStringList({QStringLiteral("Touchstone files (*.s*p *.S*P)"),
                                   QStringLiteral("All files (*)")}));
    QCoreApplication::processEvents();
    QVERIFY(!TheWindow());
    {
      const koberlin::ModalWatcher watcher([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        QVERIFY(dialog);
        Control<QLineEdit>(dialog, "fileNameEdit")->setText(path);
        static_cast<QDialog*>(dialog)->accept();
      });
      koberlin::ChooseMenuItem(Qt::Key_F, Qt::Key_O);
      QTRY_VERIFY(TheWindow());
    }
    MeasurementWindow* window = TheWindow();
    QVERIFY(window->isVisible());
    QTRY_COMPARE(window->sweeps().size(), 1U);
    QCOMPARE(QString::fromStdString(window->sweeps()[0].file), path);
    QSignalSpy done(window, &MeasurementWindow::ReadingDone);
    const QList<QAction*> recent = Control<QMenu>(window, "OpenRecentMenu")->actions();
    QCOMPARE(recent.size(), 1);
    QCOMPARE(recent[0]->text(), QStringLiteral("&1 r.s1p"));
    recent[0]->trigger();
    QVERIFY(done.wait(kReadTimeoutMs));
    QCOMPARE(window->sweeps().size(), 2U);
    koberlin::Form1->hide();
    Control<QAction>(window, "CalculatorAction")->trigger();
    QVERIFY(koberlin::Form1->isVisible());
  }

  // Without the module beside the program nor where the package puts it, the menu item
  // ends in the error box and the calculator carries on.
  void missingModuleEndsInTheErrorBox() {
    koberlin::SetMeasurementMaker(nullptr);
    const QString path = Write(dir_, QStringLiteral("m.s1p"), "# GHz S MA R 50\n1 0.5 10\n");
    QString shown;
    const koberlin::ModalWatcher watcher([&](QWidget* modal) {
      if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
        Control<QLineEdit>(dialog, "fileNameEdit")->setText(path);
        static_cast<QDialog*>(dialog)->accept();
        return;
      }
      shown = static_cast<QMessageBox*>(modal)->text();
      modal->close();
    });
    koberlin::ChooseMenuItem(Qt::Key_F, Qt::Key_O);
    QTRY_VERIFY(!shown.isEmpty());
    QVERIFY2(shown.startsWith(QStringLiteral("cannot load the measurement window: ")),
             qPrintable(shown));
    QVERIFY(!TheWindow());
    QVERIFY(koberlin::Form1->isVisible());
  }

  // Only a file read to its end joins the recent files: neither one refused part way nor
  // one that cannot be opened.
  void onlyFilesReadJoinTheRecentFiles() {
    const QString good = Write(dir_, QStringLiteral("good.s1p"), "# GHz S MA R 50\n1 0.5 10\n");
    const QString bad =
        Write(dir_, QStringLiteral("bad.s1p"), "# GHz S MA R 50\n1 0.5 10\n2 0.4 oops\n");
    const QString missing = dir_.filePath(QStringLiteral("missing.s1p"));
    const koberlin::ModalWatcher watcher([](QWidget* box) { box->close(); });
    MeasurementWindow* window = OpenAndRead({missing, good, bad});
    QCOMPARE(watcher.Seen(), 1);
    QCOMPARE(window->sweeps().size(), 2U);
    QStringList recent;
    for (const QAction* action : Control<QMenu>(window, "OpenRecentMenu")->actions())
      recent << action->text();
    QCOMPARE(recent, QStringList{QStringLiteral("&1 good.s1p")});
  }

  // `koberlin FILE...` shows the measurement window reading them instead of the
  // calculator; without files, or without the module, the calculator.
  void commandLineFilesOpenInTheWindow() {
    const QString path = Write(dir_, QStringLiteral("c.s1p"), "# GHz S MA R 50\n1 0.5 10\n");
    koberlin::Form1->hide();
    koberlin::ShowFirstWindow({path});
    MeasurementWindow* window = TheWindow();
    QVERIFY(window && window->isVisible());
    QVERIFY(!koberlin::Form1->isVisible());
    QSignalSpy done(window, &MeasurementWindow::ReadingDone);
    QVERIFY(done.wait(kReadTimeoutMs));
    QCOMPARE(window->sweeps().size(), 1U);
    window->close();
    koberlin::DeleteMeasurementWindow();
    koberlin::ShowFirstWindow({});
    QVERIFY(koberlin::Form1->isVisible() && !TheWindow());
    koberlin::Form1->hide();
    koberlin::SetMeasurementMaker(nullptr);
    const koberlin::ModalWatcher watcher([](QWidget* box) { box->close(); });
    koberlin::ShowFirstWindow({path});
    QCOMPARE(watcher.Seen(), 1);
    QVERIFY(koberlin::Form1->isVisible() && !TheWindow());
  }

  // A window made anew takes the size the last one was closed at.
  void geometryIsRemembered() {
    koberlin::OpenMeasurement();
    TheWindow()->resize(777, 555);
    TheWindow()->close();
    koberlin::DeleteMeasurementWindow();
    QVERIFY(!TheWindow());
    koberlin::OpenMeasurement();
    QCOMPARE(TheWindow()->size(), QSize(777, 555));
  }

  // The module the program loads makes a window that reads a file.
  void moduleMakesTheWindow() {
    QLibrary module(qEnvironmentVariable("KOBERLIN_MEASUREMENT_MODULE"));
    auto maker = reinterpret_cast<koberlin::MeasurementMaker>(
        module.resolve(koberlin::kMeasurementMakerSymbol));
    QVERIFY2(maker, qPrintable(module.errorString()));
    std::unique_ptr<QMainWindow> window(maker(koberlin::Form1, QStringLiteral("Koberlin")));
    QCOMPARE(window->windowTitle(), QStringLiteral("Measurement - Koberlin"));
    const QString path = Write(dir_, QStringLiteral("m.s1p"), "# GHz S MA R 50\n1 0.5 10\n");
    QSignalSpy done(window.get(), SIGNAL(ReadingDone()));
    QMetaObject::invokeMethod(window.get(), "OpenFiles", Q_ARG(QStringList, {path}));
    QVERIFY(done.wait(kReadTimeoutMs));
    QVERIFY(window->statusBar()->currentMessage().contains(QStringLiteral("1 frequency")));
    // The title names the files open.
    QCOMPARE(window->windowTitle(), QStringLiteral("m.s1p \u2014 Koberlin"));
    for (const char* name : {"n.s1p", "o p.s1p"}) {
      const QString other = Write(dir_, QString::fromLatin1(name), "# GHz S MA R 50\n1 0.5 10\n");
      QMetaObject::invokeMethod(window.get(), "OpenFiles", Q_ARG(QStringList, {other}));
      QVERIFY(done.wait(kReadTimeoutMs));
    }
    QCOMPARE(window->windowTitle(), QStringLiteral("m.s1p + 2 more \u2014 Koberlin"));
    window->close();
  }

  // Each menu's items by a letter of their own; every control named for screen readers.
  void everyActionReachedByKeyAndNamed() {
    koberlin::OpenMeasurement();
    MeasurementWindow* window = TheWindow();
    QList<QMenu*> menus;
    for (QAction* action : window->menuBar()->actions()) menus << action->menu();
    for (qsizetype i = 0; i < menus.size(); ++i) {
      QSet<QChar> letters;
      for (QAction* action : menus[i]->actions()) {
        if (action->isSeparator()) continue;
        if (action->menu()) menus << action->menu();
        const QString text = action->text();
        const qsizetype mark = text.indexOf('&');
        QVERIFY2(mark >= 0 && mark + 1 < text.size(), qPrintable(text));
        const QChar letter = text[mark + 1].toUpper();
        QVERIFY2(letter.unicode() < 128, qPrintable(text));
        QVERIFY2(!letters.contains(letter), qPrintable(menus[i]->title() + ": " + text));
        letters.insert(letter);
      }
      QVERIFY2(!menus[i]->accessibleName().isEmpty(), qPrintable(menus[i]->title()));
    }
    QCOMPARE(menus.size(), 6);  // File, View, Tools, Open Recent, Export, Quantity
    for (QWidget* widget : window->findChildren<QWidget*>()) {
      const bool control = qobject_cast<QAbstractButton*>(widget) ||
                           qobject_cast<QProgressBar*>(widget) || qobject_cast<QFrame*>(widget) ||
                           widget->parentWidget() == window->findChild<QSplitter*>();
      if (!control || widget->objectName().isEmpty() || widget->objectName().startsWith("qt_")) {
        continue;
      }
      QVERIFY2(!widget->accessibleName().isEmpty(), qPrintable(widget->objectName()));
    }
  }

  // Dropped on the calculator, then on the measurement window.
  void droppedFilesOpen() {
    const QString first = Write(dir_, QStringLiteral("x.s1p"), "# GHz S MA R 50\n1 0.5 10\n");
    const QString second =
        Write(dir_, QStringLiteral("y.s2p"), "# GHz S MA R 50\n1 0.5 10 0.9 -20 0.8 30 0.1 40\n");
    for (const QString& file : {first, second}) {
      QWidget* target = file == first ? static_cast<QWidget*>(koberlin::Form1) : TheWindow();
      const std::unique_ptr<QMimeData> data(FilesData({file}));
      const QPoint at = target->rect().center();
      QDragEnterEvent enter(at, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
      QApplication::sendEvent(target, &enter);
      QVERIFY(enter.isAccepted());
      QDropEvent drop(QPointF(at), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
      QApplication::sendEvent(target, &drop);
      QVERIFY(drop.isAccepted());
      QSignalSpy done(TheWindow(), &MeasurementWindow::ReadingDone);
      QVERIFY(done.wait(kReadTimeoutMs));
      QCOMPARE(TheWindow()->sweeps().back().file, file.toStdString());
    }
    QCOMPARE(TheWindow()->sweeps().size(), 2U);
  }

  void clickOnTheChartPlacesAMarker_data() {
    QTest::addColumn<QString>("file");
    if (PeerRun()) {
      const QDir skrf(PeerFolder());
      // Without the folder, its one row is skipped as missing.
      if (!skrf.exists()) QTest::newRow("scikit-rf") << skrf.path();
      for (const QString& name :
           skrf.entryList({QStringLiteral("*.s1p"), QStringLiteral("*.s2p")})) {
        QTest::newRow(qPrintable(QStringLiteral("scikit-rf ") + name)) << skrf.filePath(name);
      }
      return;
    }
    // 75 ohms: the chart and the texts against the file's own reference.
    QByteArray text("# MHz S RI R 75\n");
    for (int i = 0; i <= 200; ++i) {
      const double turn = 2 * M_PI * i / 200;
      text += QByteArray::number(100 + 5 * i) + ' ' + QByteArray::number(0.6 * std::cos(turn)) +
              ' ' + QByteArray::number(0.3 * std::sin(2 * turn)) + '\n';
    }
    QTest::newRow("generated, 75 ohms") << Write(dir_, QStringLiteral("z75.s1p"), text);
  }
  // A click on the last port's trace, at a third of the sweep, places marker A on the
  // sample under it, active on both views; its text, which the hover shows, equals the
  // converter's row for that sample, character for character.
  void clickOnTheChartPlacesAMarker() {
    QFETCH(QString, file);
    KOBERLIN_SKIP_WITHOUT({file});
    MeasurementWindow* window = OpenAndRead({file});
    QCOMPARE(window->sweeps().size(), 1U);
    const Sweep& sweep = window->sweeps()[0];
    auto* smith = Control<SmithView>(window, "smithView");
    QVERIFY(QTest::qWaitForWindowExposed(window));
    const std::size_t port = sweep.reflections.size() - 1;
    const std::size_t sample = sweep.frequency_hz.size() / 3;
    const auto& trace = sweep.reflections[port];
    const QPointF at = smith->ChartPoint(trace.re[sample], trace.im[sample]);
    QSignalSpy changed(window, &MeasurementWindow::markersChanged);
    QTest::mouseClick(smith, Qt::LeftButton, {}, at.toPoint());
    QCOMPARE(changed.count(), 1);
    QCOMPARE(window->markers().size(), 1U);
    const koberlin::sweep::Marker marker = window->markers()[0];
    QCOMPARE(marker.letter, 'A');
    QCOMPARE(window->activeMarker(), 'A');
    // The sample picked lies under the click (the traces may cross there).
    const auto& picked = sweep.reflections[marker.at.trace];
    QVERIFY(!marker.at.transmission);
    QVERIFY(QLineF(smith->ChartPoint(picked.re[marker.at.sample], picked.im[marker.at.sample]), at)
                .length() < 6);
    const QStringList rows = Converter(file, false).out.split('\n');
    const QString row = rows[static_cast<qsizetype>(
        1 + marker.at.sample * sweep.reflections.size() + marker.at.trace)];
    QCOMPARE(window->SampleTextOf(marker.at), ExpectedSampleText(file, row));
    // The marker's row handed to the calculator by its button, as a user does it: the
    // calculator then holds the row's reflection coefficient, exact, and reference, as
    // texts, and has calculated from them the converter's texts of the sample.
    auto* table = Control<MarkerTable>(window, "markerTable");
    QCOMPARE(table->rows().size(), 1U);
    QPushButton* open = nullptr;
    for (auto* button : table->findChildren<QPushButton*>()) {
      if (button->accessibleName() == QStringLiteral("Open in Calculator")) open = button;
    }
    QVERIFY(open && open->isEnabled());
    QStringList errors;
    {
      const koberlin::ModalWatcher watcher([&](QWidget* box) {
        if (auto* message = qobject_cast<QMessageBox*>(box)) errors << message->text();
        box->close();
      });
      QTest::mouseClick(open, Qt::LeftButton);
    }
    QVERIFY(koberlin::MainWindow()->isVisible());
    QCOMPARE(koberlin::Edit("Z0Edit")->text(), QString::fromStdString(table->rows()[0].z0));
    const QStringList fields = row.split('\t');
    QCOMPARE(koberlin::Edit("ReflCoeffEdit")->text(),
             QString::fromStdString(table->rows()[0].gamma));
    if (fields.back().isEmpty()) {
      QCOMPARE(errors, QStringList());
      // A Z file's impedance is the file's, which its stored Γ need not give back.
      if (sweep.record.header.parameter == koberlin::touchstone::Parameter::S)
        QCOMPARE(koberlin::Edit("ImpedanceEdit")->text(), fields[3]);
      QCOMPARE(koberlin::Edit("RLEdit")->text(), fields[4]);
      QCOMPARE(koberlin::Edit("VSWREdit")->text(), fields[5]);
    }
    // A matched line's reflection is exactly 0: its return loss is infinite, which the plot
    // has no place for, so there is no sample of it to hover over.
    if (picked.re[marker.at.sample] == 0 && picked.im[marker.at.sample] == 0) return;
    // The plot's hover over the same sample shows the converter's row of the sample it
    // finds (where the ports' traces cross, another port's).
    auto* plot = Control<PlotView>(window, "plotView");
    QSignalSpy hovered(plot, &PlotView::hovered);
    // From a corner first: Qt drops a move to where the pointer already is (the row
    // before may have left it there). Tried again while a window manager still lays the
    // window out.
    QWidget* viewport = plot->chartView()->viewport();
    const auto hover = [&] {
      QTest::mouseMove(viewport, QPoint(1, 1));
      QTest::mouseMove(viewport, plot->PositionOf(marker.at).toPoint());
      return !hovered.isEmpty();
    };
    QTRY_VERIFY(hover());
    const SampleRef found = hovered.back()[0].value<SampleRef>();
    QCOMPARE(found.sample, marker.at.sample);
    QCOMPARE(
        QToolTip::text(),
        ExpectedSampleText(file, rows[static_cast<qsizetype>(
                                     1 + found.sample * sweep.reflections.size() + found.trace)]));
    // The calculator, brought up above, is the active window: the tip would outlive this
    // window's close.
    QToolTip::hideText();
    QTRY_VERIFY(!QToolTip::isVisible());
  }

  // Markers from either view share the letters; a ninth takes the oldest's letter and place.
  void markersFromBothViewsShareTheLetters() {
    const QString path = Write(dir_, QStringLiteral("m.s2p"),
                               "# GHz S MA R 50\n1 0.5 10 0.9 -20 0.8 30 0.1 40\n"
                               "2 0.4 20 0.8 -30 0.7 40 0.2 50\n");
    MeasurementWindow* window = OpenAndRead({path});
    auto* smith = Control<SmithView>(window, "smithView");
    auto* plot = Control<PlotView>(window, "plotView");
    for (std::size_t i = 0; i < 9; ++i) {
      const SampleRef at{0, false, i % 2, i / 5};
      if (i % 2 == 0) {
        emit smith->markerPlaced(at);
      } else {
        emit plot->markerPlaced(at);
      }
    }
    emit plot->markerMoved('C', SampleRef{0, false, 1, 1});
    QString letters;
    for (const auto& marker : window->markers()) letters += QChar(marker.letter);
    QCOMPARE(letters, QStringLiteral("BCDEFGHA"));
    QCOMPARE(window->markers()[1].at, (SampleRef{0, false, 1, 1}));
    QCOMPARE(window->markers().back().at, (SampleRef{0, false, 0, 1}));
    QCOMPARE(window->activeMarker(), 'C');
  }

  // The marker table and the matching panel follow the window's markers: each marker has
  // its row, the active one's sample is designed for, and choosing a network overlays its
  // matched sweep until another sample is chosen; a row chosen in the table makes its
  // marker the active one on the views too.
  void markerAreaFollowsTheMarkers() {
    const QString path = Write(dir_, QStringLiteral("area.s1p"),
                               "# MHz S RI R 50\n100 0.3 0.4\n200 0.2 -0.5\n300 -0.1 0.2\n");
    MeasurementWindow* window = OpenAndRead({path});
    auto* smith = Control<SmithView>(window, "smithView");
    auto* table = Control<MarkerTable>(window, "markerTable");
    auto* panel = Control<MatchingPanel>(window, "matchingPanel");
    QSignalSpy overlays(panel, &MatchingPanel::overlayChanged);
    emit smith->markerPlaced(SampleRef{0, false, 0, 0});
    emit smith->markerPlaced(SampleRef{0, false, 0, 2});
    QCOMPARE(table->rows().size(), 2U);
    QCOMPARE(table->rows()[1].cells[2], std::string("300000000"));
    QCOMPARE(panel->headingLabel()->text(), QStringLiteral("Match at: 300.000 MHz"));
    QVERIFY(panel->networkTable()->rowCount() > 0);
    panel->networkTable()->selectRow(0);
    QTRY_VERIFY(!overlays.isEmpty() && !overlays.back()[1].value<Sweep>().reflections.empty());
    const Sweep overlay = overlays.back()[1].value<Sweep>();
    QCOMPARE(overlay.reflections[0].re.size(), 3U);
    emit table->activeMarkerChosen('A');
    QCOMPARE(window->activeMarker(), 'A');
    QVERIFY(overlays.back()[1].value<Sweep>().reflections.empty());  // the overlay went
    QCOMPARE(panel->headingLabel()->text(), QStringLiteral("Match at: 100.000 MHz"));
  }

  // A zoom the user dragged on the plot stays while a matched overlay is shown and when
  // another network replaces it, though the matched values would widen a fitted axis.
  void matchedOverlayKeepsTheZoom() {
    const QString path = Write(dir_, QStringLiteral("zoom.s1p"),
                               "# MHz S RI R 50\n100 0.3 0.4\n200 0.2 -0.5\n300 -0.1 0.2\n"
                               "400 0.5 0.1\n500 0.1 -0.6\n");
    MeasurementWindow* window = OpenAndRead({path});
    auto* plot = Control<PlotView>(window, "plotView");
    auto* panel = Control<MatchingPanel>(window, "matchingPanel");
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QCoreApplication::processEvents();
    QChart* chart = plot->chartView()->chart();
    const auto* x_axis = qobject_cast<QValueAxis*>(chart->axes(Qt::Horizontal).front());
    const auto* y_axis = qobject_cast<QValueAxis*>(chart->axes(Qt::Vertical).front());
    const auto ranges = [&] {
      return QList<double>{x_axis->min(), x_axis->max(), y_axis->min(), y_axis->max()};
    };
    const QList<double> fitted = ranges();
    // A drag from a third to two thirds of the way across, a fifth to a half down.
    const QRectF area = chart->plotArea();
    const auto viewport_at = [&](double across, double down) {
      return plot->chartView()->mapFromScene(chart->mapToScene(
          QPointF(area.left() + across * area.width(), area.top() + down * area.height())));
    };
    const QPoint from = viewport_at(1.0 / 3, 0.2);
    const QPoint to = viewport_at(2.0 / 3, 0.5);
    QWidget* viewport = plot->chartView()->viewport();
    QTest::mousePress(viewport, Qt::LeftButton, {}, from);
    QTest::mouseMove(viewport, (from + to) / 2);
    QTest::mouseMove(viewport, to);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, to);
    QCoreApplication::processEvents();
    const QList<double> zoomed = ranges();
    QVERIFY(zoomed[1] - zoomed[0] < (fitted[1] - fitted[0]) / 2);
    QVERIFY(zoomed[3] - zoomed[2] < (fitted[3] - fitted[2]) / 2);

    emit Control<SmithView>(window, "smithView")->markerPlaced(SampleRef{0, false, 0, 2});
    QVERIFY(panel->networkTable()->rowCount() >= 2);
    QSignalSpy overlays(panel, &MatchingPanel::overlayChanged);
    for (const int row : {0, 1}) {
      overlays.clear();
      panel->networkTable()->selectRow(row);
      QTRY_VERIFY(!overlays.isEmpty() && !overlays.back()[1].value<Sweep>().reflections.empty());
      QTRY_VERIFY(!plot->TracesPending());
      QCoreApplication::processEvents();
      const QList<QAbstractSeries*> series = chart->series();
      QVERIFY(std::any_of(series.begin(), series.end(), [](const QAbstractSeries* one) {
        return one->name() == QStringLiteral("zoom.s1p S11 matched");
      }));
      QCOMPARE(ranges(), zoomed);
    }
  }

  // Another file opened keeps the matched overlay and the selected band of those shown;
  // the band's summary then takes in the new file too.
  void openingAnotherFileKeepsOverlayAndBand() {
    const QString first = Write(dir_, QStringLiteral("first.s1p"),
                                "# MHz S RI R 50\n100 0.3 0.4\n200 0.2 -0.5\n300 -0.1 0.2\n"
                                "400 0.5 0.1\n500 0.1 -0.6\n");
    const QString second =
        Write(dir_, QStringLiteral("second.s1p"), "# MHz S RI R 50\n250 0.7 0\n350 0.1 0.1\n");
    MeasurementWindow* window = OpenAndRead({first});
    auto* plot = Control<PlotView>(window, "plotView");
    auto* panel = Control<MatchingPanel>(window, "matchingPanel");
    QChart* chart = plot->chartView()->chart();
    const auto matched_shown = [&] {
      const QList<QAbstractSeries*> series = chart->series();
      return std::any_of(series.begin(), series.end(), [](const QAbstractSeries* one) {
        return one->name() == QStringLiteral("first.s1p S11 matched");
      });
    };
    emit Control<SmithView>(window, "smithView")->markerPlaced(SampleRef{0, false, 0, 2});
    QVERIFY(panel->networkTable()->rowCount() >= 2);
    panel->networkTable()->selectRow(1);
    QTRY_VERIFY(!plot->TracesPending() && matched_shown());
    plot->SelectBand(150e6, 450e6);
    const QString first_summary = plot->summaryPanel()->text();
    const QString heading = panel->headingLabel()->text();

    window->OpenFiles({second});
    QSignalSpy done(window, &MeasurementWindow::ReadingDone);
    QVERIFY(done.wait(kReadTimeoutMs));
    QCOMPARE(window->sweeps().size(), 2U);
    QCOMPARE(panel->headingLabel()->text(), heading);
    const QList<QTableWidgetSelectionRange> chosen = panel->networkTable()->selectedRanges();
    QCOMPARE(chosen.size(), 1);
    QCOMPARE(chosen.front().topRow(), 1);
    QTRY_VERIFY(!plot->TracesPending() && matched_shown());
    QVERIFY(plot->selectedBand());
    QCOMPARE(plot->selectedBand()->low_hz, 150e6);
    QCOMPARE(plot->selectedBand()->high_hz, 450e6);
    QVERIFY(plot->summaryPanel()->isVisibleTo(window));
    const QString summary = plot->summaryPanel()->text();
    QVERIFY(summary != first_summary);
    plot->SelectBand(150e6, 450e6);
    QCOMPARE(plot->summaryPanel()->text(), summary);
  }

  // The VSWR circle asks its limit; the plot's band dragged across it then has the
  // converter's summary under that limit. Gain and group delay wait for a two-port.
  void bandDraggedOnThePlotGivesItsSummary() {
    KOBERLIN_PEER_ONLY();
    const QStringList peers = PeerFiles({"ring slot.s2p"});
    KOBERLIN_SKIP_WITHOUT(peers);
    const QString one = Write(dir_, QStringLiteral("one.s1p"), "# GHz S MA R 50\n1 0.5 10\n");
    MeasurementWindow* window = OpenAndRead({one});
    QVERIFY(!Control<QAction>(window, "GainAction")->isEnabled());
    QVERIFY(!Control<QAction>(window, "GroupDelayAction")->isEnabled());
    const QString& file = peers[0];
    window->OpenFiles({file});
    QSignalSpy done(window, &MeasurementWindow::ReadingDone);
    QVERIFY(done.wait(kReadTimeoutMs));
    QVERIFY(Control<QAction>(window, "GainAction")->isEnabled());
    QVERIFY(Control<QAction>(window, "GroupDelayAction")->isEnabled());
    {
      const koberlin::ModalWatcher watcher([](QWidget* box) {
        auto* dialog = static_cast<QInputDialog*>(box);
        QCOMPARE(dialog->doubleValue(), 2.0);
        dialog->setDoubleValue(1.5);
        dialog->accept();
      });
      Control<QAction>(window, "VswrCircleAction")->trigger();
      QTRY_COMPARE(watcher.Seen(), 1);
    }
    QVERIFY(Control<QAction>(window, "VswrCircleAction")->isChecked());
    auto* plot = Control<PlotView>(window, "plotView");
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QCoreApplication::processEvents();
    QSignalSpy selected(plot, &PlotView::bandSelected);
    QWidget* viewport = plot->chartView()->viewport();
    const QPoint from = plot->PositionOf({1, false, 0, 40}).toPoint();
    const QPoint to = plot->PositionOf({1, false, 0, 150}).toPoint();
    QTest::mousePress(viewport, Qt::LeftButton, Qt::ShiftModifier, from);
    QTest::mouseMove(viewport, (from + to) / 2);
    QTest::mouseMove(viewport, to);
    QTest::mouseRelease(viewport, Qt::LeftButton, Qt::ShiftModifier, to);
    QCOMPARE(selected.count(), 1);
    const double low = selected[0][0].toDouble();
    const double high = selected[0][1].toDouble();
    QVERIFY(low < high);
    QProcess cli;
    cli.start(qEnvironmentVariable("KOBERLIN_CLI"),
              {QStringLiteral("--touchstone"), one, file, QStringLiteral("--band"),
               QString::fromStdString(koberlin::sweep::ShortestHertz(low) + ":" +
                                      koberlin::sweep::ShortestHertz(high)),
               QStringLiteral("--summary"), QStringLiteral("--vswr-limit"), QStringLiteral("1.5")});
    QVERIFY(cli.waitForFinished(kReadTimeoutMs));
    const QString expected = QString::fromUtf8(cli.readAllStandardOutput());
    QVERIFY(expected.contains(QStringLiteral("VSWR <= 1.5")));
    QCOMPARE(plot->summaryPanel()->text(), expected);
  }

  // Export, Sweeps as CSV from the menu writes the converter's --csv bytes on a worker; a
  // file opened meanwhile joins the sweeps only once the export has read them all.
  void sweepsExportFromTheMenu() {
    std::mt19937 random(18);
    const QString path =
        Write(dir_, QStringLiteral("big.s2p"), RandomFile(random, 2, "# GHz S MA R 50", 20000));
    MeasurementWindow* window = OpenAndRead({path});
    auto* action = Control<QAction>(window, "ExportSweepCsvAction");
    QVERIFY(action->isEnabled());
    const QString csv = dir_.filePath(QStringLiteral("sweeps.csv"));
    {
      const koberlin::ModalWatcher watcher([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        QVERIFY(dialog);
        // Typed, as a user does: the dialog still lists its folder.
        Control<QLineEdit>(dialog, "fileNameEdit")->setText(csv);
        static_cast<QDialog*>(dialog)->accept();
      });
      action->trigger();
    }
    QVERIFY(!action->isEnabled());
    QSignalSpy done(window, &MeasurementWindow::ReadingDone);
    window->OpenFiles({Write(dir_, QStringLiteral("small.s1p"), "# GHz S MA R 50\n1 0.5 10\n")});
    QVERIFY(done.wait(kReadTimeoutMs));
    QCOMPARE(window->sweeps().size(), 2U);
    QTRY_COMPARE(window->statusBar()->currentMessage(), QStringLiteral("Exported ") + csv);
    QVERIFY(action->isEnabled());
    QProcess cli;
    cli.start(qEnvironmentVariable("KOBERLIN_CLI"),
              {QStringLiteral("--csv"), QStringLiteral("--transmission"),
               QStringLiteral("--touchstone"), path});
    QVERIFY(cli.waitForFinished(kReadTimeoutMs));
    QFile written(csv);
    QVERIFY(written.open(QIODevice::ReadOnly));
    QCOMPARE(written.readAll(), cli.readAllStandardOutput());
  }

  // The calculator's Exit closes the measurement window too, which keeps its size; with
  // only the measurement window shown (`koberlin FILE`), closing it leaves none open.
  void exitClosesBothWindows() {
    koberlin::OpenMeasurement();
    TheWindow()->resize(765, 543);
    koberlin::ChooseMenuItem(Qt::Key_F, Qt::Key_X);
    const auto none_shown = [] {
      const QWidgetList all = QApplication::topLevelWidgets();
      return std::none_of(all.begin(), all.end(), [](QWidget* w) { return w->isVisible(); });
    };
    QVERIFY(none_shown());
    koberlin::DeleteMeasurementWindow();
    const QString path = Write(dir_, QStringLiteral("e.s1p"), "# GHz S MA R 50\n1 0.5 10\n");
    koberlin::ShowFirstWindow({path});
    QCOMPARE(TheWindow()->size(), QSize(765, 543));
    QVERIFY(TheWindow()->isVisible() && !koberlin::Form1->isVisible());
    TheWindow()->close();
    QVERIFY(none_shown());
    // The calculator, shown later from the window and closed, closes the window too.
    koberlin::OpenMeasurement();
    Control<QAction>(TheWindow(), "CalculatorAction")->trigger();
    koberlin::Form1->close();
    QVERIFY(none_shown());
    koberlin::Form1->show();  // as the fixture's end expects it
  }

  // A FIFO that no writer opens: the read waits for one, Cancel stops it at once, and a
  // window closed while it waits goes within a second, as the program ends after it.
  void fifoWithoutWriterIsCancelledAndClosed() {
    const QString path = dir_.filePath(QStringLiteral("fifo.s1p"));
    QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    koberlin::OpenMeasurement({path});
    MeasurementWindow* window = TheWindow();
    QSignalSpy done(window, &MeasurementWindow::ReadingDone);
    auto* cancel = Control<QPushButton>(window, "cancelReadButton");
    QVERIFY(cancel->isVisible());
    QVERIFY(!done.wait(300));
    QElapsedTimer clock;
    clock.start();
    QTest::mouseClick(cancel, Qt::LeftButton);
    QVERIFY(done.wait(1000));
    QVERIFY2(clock.elapsed() < 1000, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(window->statusBar()->currentMessage(), QStringLiteral("Reading fifo.s1p cancelled"));
    QVERIFY(window->sweeps().empty());
    window->OpenFiles({path});
    QVERIFY(cancel->isVisible());
    clock.restart();
    Control<QAction>(window, "CloseAction")->trigger();
    koberlin::DeleteMeasurementWindow();
    QVERIFY2(clock.elapsed() < 1000, qPrintable(QString::number(clock.elapsed())));
  }

  // A 100-port file's 9900 transmissions: the plot draws the first 14 of a quantity's
  // traces and says so, and the window answers within 100 ms through every switch of the
  // quantity, its memory hardly growing.
  void manyPortFileKeepsTheWindowAnswering() {
    const QString path = Write(dir_, QStringLiteral("many.s100p"), ManyPortFile(100, 3));
    MeasurementWindow* window = OpenAndRead({path});
    QCOMPARE(window->sweeps().at(0).transmissions.size(), 9900U);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    auto* note = Control<QLabel>(window, "hiddenTracesNote");
    QVERIFY(note->isVisible());
    QCOMPARE(note->text(), QStringLiteral("14 of 100 traces shown"));
    const double resident = ResidentMiB();
    const std::pair<const char*, QString> quantities[] = {
        {"GainAction", QStringLiteral("14 of 9900 traces shown")},
        {"GroupDelayAction", QStringLiteral("14 of 9900 traces shown")},
        {"VswrAction", QStringLiteral("14 of 100 traces shown")},
        {"GainAction", QStringLiteral("14 of 9900 traces shown")}};
    for (const auto& [name, shown] : quantities) {
      QAction* action = Control<QAction>(window, name);
      const qint64 longest = LongestBlockMs([action] { action->trigger(); }, 300);
      qInfo("%s: the window's thread held for %lld ms at most", name, longest);
      QVERIFY(longest < 100);
      QCOMPARE(note->text(), shown);
      // Each trace's line, and its shading for a reflection; the band and the limit.
      auto* plot = Control<PlotView>(window, "plotView");
      QVERIFY(plot->chartView()->chart()->series().size() <= 2 * 14 + 2);
      QCOMPARE(plot->legend()->entries().size(), 14U);
    }
    const double grown = ResidentMiB() - resident;
    QVERIFY2(grown < 32, qPrintable(QStringLiteral("%1 MiB").arg(grown)));
  }

  // A file whose every sample failed, one with a failed sample amid others, and one with a
  // failed transmission: the status bar counts them and names the first as the converter
  // does; the legend counts each trace's and its tooltip names the first.
  void failedSamplesAreNamed_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("legend");
    QTest::addColumn<QString>("tip");
    QTest::newRow("every sample")
        << "all.s1p" << QByteArray("# Hz S RI R 50\n100 1e39 0\n200 1e39 0\n300 1e39 0\n")
        << "all.s1p: 3 frequencies; 3 samples failed, the first at line 2: port 1: "
           "Floating point overflow."
        << "all.s1p S11 (3 failed)"
        << "all.s1p S11: 3 of 3 samples failed, the first at line 2: Floating point overflow.";
    QTest::newRow("one amid others")
        << "mid.s1p" << QByteArray("# Hz S RI R 50\n100 0.1 0\n200 1e39 0\n300 0.2 0\n")
        << "mid.s1p: 3 frequencies; 1 sample failed, at line 3: port 1: Floating point overflow."
        << "mid.s1p S11 (1 failed)"
        << "mid.s1p S11: 1 of 3 samples failed, at line 3: Floating point overflow.";
    QTest::newRow("a transmission")
        << "t.s2p"
        << QByteArray("# Hz S RI R 50\n100 0.1 0 0.2 0 0.3 0 0.4 0\n200 0.1 0 1e39 0 0.3 0 0.4 0\n")
        << "t.s2p: 2 frequencies; 1 sample failed, at line 3: S21: Floating point overflow."
        << "t.s2p S21 (1 failed)"
        << "t.s2p S21: 1 of 2 samples failed, at line 3: Floating point overflow.";
  }
  void failedSamplesAreNamed() {
    QFETCH(QString, name);
    QFETCH(QByteArray, text);
    QFETCH(QString, message);
    QFETCH(QString, legend);
    QFETCH(QString, tip);
    const QString path = Write(dir_, name, text);
    MeasurementWindow* window = OpenAndRead({path});
    QCOMPARE(window->statusBar()->currentMessage(), message);
    // The converter's report of the first failed sample.
    QProcess cli;
    cli.start(qEnvironmentVariable("KOBERLIN_CLI"),
              {QStringLiteral("--touchstone"), path, QStringLiteral("--transmission")});
    QVERIFY(cli.waitForFinished(kReadTimeoutMs));
    QCOMPARE(QString::fromUtf8(cli.readAllStandardError()).section('\n', 0, 0),
             QStringLiteral("koberlin-cli: ") + path + ':' +
                 message.section(QStringLiteral(" at line "), 1));
    if (!window->sweeps()[0].transmissions.empty()) {
      Control<QAction>(window, "GainAction")->trigger();
    }
    const auto& entries = Control<PlotView>(window, "plotView")->legend()->entries();
    QVERIFY(!entries.empty());
    QCOMPARE(entries[0].name, legend);
    QCOMPARE(entries[0].tip, tip);
  }

  // Cancel, pressed while a large file is read, stops the read and keeps nothing of it.
  void cancelStopsARead() {
    std::mt19937 random(7);
    const QString path =
        Write(dir_, QStringLiteral("big.s2p"), RandomFile(random, 2, "# GHz S RI R 50", 400000));
    koberlin::OpenMeasurement({path});
    MeasurementWindow* window = TheWindow();
    QSignalSpy done(window, &MeasurementWindow::ReadingDone);
    auto* cancel = Control<QPushButton>(window, "cancelReadButton");
    QTRY_VERIFY(cancel->isVisible());
    QTest::mouseClick(cancel, Qt::LeftButton);
    QVERIFY(done.wait(kReadTimeoutMs));
    QVERIFY(window->sweeps().empty());
    QVERIFY(window->statusBar()->currentMessage().endsWith(QStringLiteral("cancelled")));
    QVERIFY(!cancel->isVisible());
  }

 private:
  template <typename T>
  static T* Control(QWidget* window, const char* name) {
    return koberlin::Control<T>(window, name);
  }

  QTemporaryDir dir_;
  koberlin::WindowFixture fixture_;
};

QTEST_MAIN(MeasurementWindowTest)
#include "measurement_window_test.moc"
