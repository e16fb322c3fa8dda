// The marker table against the converter: each marker's row equals, cell for cell, the
// line `koberlin-cli --tsv --transmission --touchstone FILE` writes for that sample, on
// scikit-rf's files and generated ones (75 ohms in dB, a one-port Z file, samples that
// fail); and the table's selection, signal and keyboard.

#include <QAbstractItemModelTester>
#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <vector>

#include "sweep/marker_csv.h"
#include "tests/ui/measurement/peer_files.h"
#include "tests/ui/measurement/window_sweep.h"
#include "ui/measurement/marker_table.h"

namespace koberlin::measurement {

namespace {

// The converter's lines for the files in `form`, header included.
QStringList Converter(const QStringList& files, const QStringList& form,
                      const QString& newline = QStringLiteral("\n")) {
  QStringList arguments = form;
  for (const QString& file : files) arguments << QStringLiteral("--touchstone") << file;
  QProcess cli;
  cli.start(QStringLiteral(KOBERLIN_CLI), arguments);
  if (!cli.waitForFinished(60000)) return {};
  QStringList lines = QString::fromUtf8(cli.readAllStandardOutput()).split(newline);
  lines.removeLast();  // after the last newline
  return lines;
}

// The converter's table lines for the file, header dropped.
QStringList ConverterLines(const QString& file) {
  QStringList lines =
      Converter({file}, {QStringLiteral("--tsv"), QStringLiteral("--transmission")});
  lines.removeFirst();
  return lines;
}

// A one-port in dB and degrees against 75 ohms; its last rows a short, |S| = 2 and one
// whose run fails at once (overflow).
QString Write75Ohms(const QString& folder) {
  QString text = QStringLiteral("# MHz S DB R 75\n");
  for (int i = 0; i <= 40; ++i)
    text += QStringLiteral("%1 %2 %3\n")
                .arg(100 + i * 2.5)
                .arg(-3 - i * 0.7, 0, 'g', 12)
                .arg(i * 9 - 180);
  text += QStringLiteral("210 0 180\n212.5 6 0\n215 800 0\n");
  return WriteFile(folder, QStringLiteral("seventy-five.s1p"), text);
}

// Impedances as the file gives them, one an exact match of the reference.
QString WriteImpedances(const QString& folder) {
  return WriteFile(folder, QStringLiteral("load.s1p"),
                   QStringLiteral("# GHz Z RI R 50\n1 50 0\n1.5 25 -12.5\n2 0 0\n2.5 1e6 3\n"));
}

// A sweep's markers: every trace's first, middle and last sample, letters in turn.
std::vector<sweep::Marker> MarkersOn(const sweep::Sweep& sweep) {
  std::vector<sweep::Marker> markers;
  char letter = 'A';
  const std::size_t n = sweep.frequency_hz.size();
  for (const bool transmission : {false, true}) {
    const auto& traces = transmission ? sweep.transmissions : sweep.reflections;
    for (std::size_t t = 0; t < traces.size(); ++t) {
      for (const std::size_t s : {std::size_t{0}, n / 2, n - 1})
        markers.push_back({letter++, {0, transmission, t, s}});
    }
  }
  return markers;
}

// Where the converter writes a sample among a file's lines: by frequency, the ports
// first, then the transmissions (with `transmissions`).
std::size_t PlaceOf(const sweep::Sweep& sweep, const sweep::SampleRef& at,
                    bool transmissions = true) {
  const std::size_t per_frequency =
      sweep.reflections.size() + (transmissions ? sweep.transmissions.size() : 0);
  const std::size_t within = at.transmission ? sweep.reflections.size() + at.trace : at.trace;
  return at.sample * per_frequency + within;
}

QString LineOf(const QStringList& lines, const sweep::Sweep& sweep, const sweep::SampleRef& at) {
  return lines.value(static_cast<qsizetype>(PlaceOf(sweep, at)));
}

}  // namespace

class MarkerTableTest : public QObject {
  Q_OBJECT

 private slots:
  void RowsEqualTheConverter_data() {
    QTest::addColumn<QString>("file");
    for (const QString& path : PeerFiles({"ntwk1.s2p", "ring slot.s2p", "ro,1.s1p", "tee.s3p"}))
      QTest::newRow(qPrintable(QFileInfo(path).fileName())) << path;
    if (PeerRun()) return;
    QTest::newRow("75 ohms, dB, failing runs") << Write75Ohms(folder_.path());
    QTest::newRow("one-port Z") << WriteImpedances(folder_.path());
    // A run that fails after its reflection coefficient is written.
    QTest::newRow("overflow part way")
        << WriteFile(folder_.path(), QStringLiteral("overflow.s1p"),
                     QStringLiteral("# MHz S RI R 75\n100 0.5 0.5\n101 1e39 0\n102 1e19 1e19\n"));
  }

  void RowsEqualTheConverter() {
    QFETCH(QString, file);
    KOBERLIN_SKIP_WITHOUT({file});
    const std::vector<sweep::Sweep> sweeps{LoadWhole(file)};
    const std::vector<sweep::Marker> markers = MarkersOn(sweeps[0]);
    MarkerTable table;
    table.SetSweeps(sweeps);
    table.SetMarkers(markers);
    const QStringList lines = ConverterLines(file);
    QCOMPARE(table.view()->model()->rowCount(), static_cast<int>(markers.size()));
    for (std::size_t m = 0; m < markers.size(); ++m) {
      QStringList cells;
      for (int c = 0; c < static_cast<int>(sweep::kMarkerColumnCount); ++c)
        cells << table.view()->model()->index(static_cast<int>(m), c).data().toString();
      QCOMPARE(cells.takeFirst(), QString(QChar(markers[m].letter)));
      QCOMPARE(cells.takeFirst(), QFileInfo(file).fileName());
      QCOMPARE(cells.join(u'\t'), LineOf(lines, sweeps[0], markers[m].at));
    }
  }

  void CsvEqualsTheConverters_data() {
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<bool>("transmission");
    const QString skrf = QStringLiteral(KOBERLIN_SKRF_DATA);
    const QString overflow =
        WriteFile(folder_.path(), QStringLiteral("overflow.s1p"),
                  QStringLiteral("# MHz S RI R 75\n100 0.5 0.5\n101 1e39 0\n102 1e19 1e19\n"));
    // A comma in a name is quoted.
    QTest::newRow("reflections") << QStringList{Write75Ohms(folder_.path()), overflow,
                                                skrf + QStringLiteral("/ro,1.s1p")}
                                 << false;
    QTest::newRow("with transmissions") << QStringList{skrf + QStringLiteral("/ntwk1.s2p"),
                                                       overflow, skrf + QStringLiteral("/tee.s3p")}
                                        << true;
  }

  // Each record, after its letter, is the converter's record of the same sample in a run
  // over the same files; Python's csv module reads the letters and the files back.
  void CsvEqualsTheConverters() {
    QFETCH(QStringList, files);
    QFETCH(bool, transmission);
    KOBERLIN_PEER_ONLY();
    KOBERLIN_SKIP_WITHOUT(files);
    std::vector<sweep::Sweep> sweeps;
    std::vector<sweep::Marker> markers;
    std::vector<std::size_t> first_line;  // each file's first line in the converter's output
    std::size_t lines_before = 0;
    for (const QString& file : files) {
      sweeps.push_back(LoadWhole(file));
      first_line.push_back(lines_before);
      const sweep::Sweep& sweep = sweeps.back();
      lines_before += sweep.frequency_hz.size() *
                      (sweep.reflections.size() + (transmission ? sweep.transmissions.size() : 0));
      for (sweep::Marker marker : MarkersOn(sweep)) {
        if (marker.at.transmission && !transmission) continue;
        marker.letter = static_cast<char>('A' + markers.size() % 26);
        marker.at.sweep = sweeps.size() - 1;
        markers.push_back(marker);
      }
    }
    const std::string csv = sweep::MarkerTableCsv(sweeps, markers);
    QStringList form{QStringLiteral("--csv")};
    if (transmission) form << QStringLiteral("--transmission");
    const QStringList expected = Converter(files, form, QStringLiteral("\r\n"));
    const QStringList records = QString::fromStdString(csv).split(QStringLiteral("\r\n"));
    QCOMPARE(records.size(), static_cast<qsizetype>(markers.size() + 2));  // and after the last
    QCOMPARE(records.first(), QStringLiteral("marker,") + expected.first());
    for (std::size_t m = 0; m < markers.size(); ++m) {
      const sweep::SampleRef& at = markers[m].at;
      const std::size_t line =
          1 + first_line[at.sweep] + PlaceOf(sweeps[at.sweep], at, transmission);
      QCOMPARE(
          records[static_cast<qsizetype>(m + 1)],
          QString(QChar(markers[m].letter)) + u',' + expected.value(static_cast<qsizetype>(line)));
    }

    QTemporaryDir dir;
    QFile out(dir.filePath(QStringLiteral("markers.csv")));
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(csv.data(), static_cast<qint64>(csv.size()));
    out.close();
    QProcess python;
    python.start(QStringLiteral("python3"),
                 {QStringLiteral("-c"),
                  QStringLiteral("import csv, sys\n"
                                 "rows = list(csv.reader(open(sys.argv[1], newline='')))\n"
                                 "assert len({len(row) for row in rows}) == 1\n"
                                 "for row in rows[1:]: print(row[0] + '|' + row[1])\n"),
                  out.fileName()});
    QVERIFY(python.waitForFinished(60000));
    QCOMPARE(python.exitCode(), 0);
    QStringList read_back;
    for (const sweep::Marker& marker : markers)
      read_back << QString(QChar(marker.letter)) + u'|' +
                       files[static_cast<qsizetype>(marker.at.sweep)];
    QCOMPARE(QString::fromUtf8(python.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts),
             read_back);
  }

  // The headings are the converter's table's, after the letter and the file.
  void HeadingsAreTheConverters() {
    MarkerTable table;
    QStringList titles;
    for (int c = 0; c < static_cast<int>(sweep::kMarkerColumnCount); ++c)
      titles << table.view()->model()->headerData(c, Qt::Horizontal).toString();
    QCOMPARE(titles.join(u'|'),
             QStringLiteral("Marker|File|Frequency (Hz)|Port|Reflection Coefficient|Impedance|"
                            "Return Loss|VSWR|Mismatch Loss|Reflected Power|Gain|Phase|"
                            "Group Delay|Error"));
  }

  // Markers over two files; selecting by code is silent, by the user (click, arrow key)
  // says which marker; markers set afresh keep the active one selected.
  void SelectionFollowsTheUser() {
    const std::vector<sweep::Sweep> sweeps{LoadWhole(Write75Ohms(folder_.path())),
                                           LoadWhole(WriteImpedances(folder_.path()))};
    const std::vector<sweep::Marker> markers{
        {'A', {0, false, 0, 3}}, {'B', {1, false, 0, 1}}, {'C', {0, false, 0, 7}}};
    MarkerTable table;
    table.SetSweeps(sweeps);
    table.SetMarkers(markers);
    table.resize(900, 300);
    table.show();
    QVERIFY(QTest::qWaitForWindowExposed(&table));
    // No transmission among the files: their columns are hidden.
    QVERIFY(table.view()->isColumnHidden(static_cast<int>(sweep::kFirstTransmissionColumn)));
    QSignalSpy chosen(&table, &MarkerTable::activeMarkerChosen);
    table.SetActiveMarker('B');
    QCOMPARE(table.view()->currentIndex().row(), 1);
    QCOMPARE(chosen.count(), 0);
    QCOMPARE(table.rows()[1].cells[1], std::string("load.s1p"));

    QTableView* view = table.view();
    const QRect third = view->visualRect(view->model()->index(2, 1));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, third.center());
    QCOMPARE(chosen.count(), 1);
    QCOMPARE(chosen.takeFirst().at(0).value<char>(), 'C');
    view->setFocus();
    QTest::keyClick(view, Qt::Key_Up);
    QCOMPARE(chosen.count(), 1);
    QCOMPARE(chosen.takeFirst().at(0).value<char>(), 'B');

    table.SetMarkers(std::span(markers).first(2));
    QCOMPARE(view->currentIndex().row(), 1);
    table.SetActiveMarker('Z');
    QVERIFY(!view->selectionModel()->hasSelection());
    QCOMPARE(chosen.count(), 0);
  }

  // The table's model under Qt's model tester while markers come, change and go and the
  // sweeps are replaced: an index, a count or a change signal out of step fails at once.
  void ModelKeepsQtsContract() {
    const std::vector<sweep::Sweep> sweeps{LoadWhole(Write75Ohms(folder_.path())),
                                           LoadWhole(WriteImpedances(folder_.path()))};
    MarkerTable table;
    QAbstractItemModel* model = table.view()->model();
    QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    table.SetSweeps(sweeps);
    const std::vector<sweep::Marker> markers{
        {'A', {0, false, 0, 3}}, {'B', {1, false, 0, 1}}, {'C', {0, false, 0, 7}}};
    for (const int count : {1, 3, 0, 2}) {
      table.SetMarkers(std::span(markers).first(static_cast<std::size_t>(count)));
      QCOMPARE(model->rowCount(), count);
    }
    table.SetMarkers(std::vector<sweep::Marker>{{'A', {1, false, 0, 2}}});
    QCOMPARE(model->index(0, 1).data().toString(), QStringLiteral("load.s1p"));
    table.SetSweeps(std::span(sweeps).first(1));
    QCOMPARE(model->rowCount(), 0);
  }

  // From the table, Tab reaches the button and Space presses it: the row's texts go to a
  // stand-in calculator's boxes, by their names, and its Calculate is pressed.
  void KeyboardOpensInCalculator() {
    const std::vector<sweep::Sweep> sweeps{LoadWhole(Write75Ohms(folder_.path()))};
    const std::vector<sweep::Marker> markers{{'A', {0, false, 0, 0}}, {'B', {0, false, 0, 9}}};
    QWidget calculator;
    auto* mode = new QRadioButton(&calculator);
    mode->setObjectName(QStringLiteral("ReflectionCoefficientRadioButton"));
    auto* gamma = new QLineEdit(&calculator);
    gamma->setObjectName(QStringLiteral("ReflCoeffEdit"));
    auto* z0 = new QLineEdit(&calculator);
    z0->setObjectName(QStringLiteral("Z0Edit"));
    auto* calculate = new QPushButton(&calculator);
    calculate->setObjectName(QStringLiteral("CalculateBtn"));
    QSignalSpy pressed(calculate, &QPushButton::clicked);
    MarkerTable table;
    table.SetSweeps(sweeps);
    table.SetMarkers(markers);
    table.SetCalculator(&calculator);
    table.show();
    QVERIFY(QTest::qWaitForWindowExposed(&table));
    table.view()->setFocus();
    QTest::keyClick(table.view(), Qt::Key_Down);  // the first row
    QTest::keyClick(table.view(), Qt::Key_Down);
    QTest::keyClick(table.view(), Qt::Key_Tab);
    QWidget* button = QApplication::focusWidget();
    QVERIFY(button);
    QCOMPARE(button->accessibleName(), QStringLiteral("Open in Calculator"));
    QTest::keyClick(button, Qt::Key_Space);
    QCOMPARE(pressed.count(), 1);
    QVERIFY(mode->isChecked());
    QCOMPARE(gamma->text().toStdString(), table.rows()[1].gamma);
    QCOMPARE(z0->text(), QStringLiteral("75"));
    calculator.close();
  }

  // Reached by the keyboard and named for a screen reader; without a calculator, or on a
  // transmission, there is nothing to open.
  void AccessibleAndEnabledAsFits() {
    const std::vector<sweep::Sweep> sweeps{
        LoadWhole(WriteFile(folder_.path(), QStringLiteral("two.s2p"),
                            QStringLiteral("# GHz S RI R 50\n1 0.1 0 0.9 0 0.9 0 0.2 0\n")))};
    MarkerTable table;
    table.SetSweeps(sweeps);
    table.SetMarkers(std::vector<sweep::Marker>{{'A', {0, false, 1, 0}}, {'B', {0, true, 0, 0}}});
    QCOMPARE(table.view()->accessibleName(), QStringLiteral("Markers"));
    QVERIFY(!table.view()->isColumnHidden(static_cast<int>(sweep::kFirstTransmissionColumn)));
    QAction* open = table.openInCalculatorAction();
    QVERIFY(table.view()->actions().contains(open));
    table.SetActiveMarker('A');
    QVERIFY(!open->isEnabled());  // no calculator
    QWidget calculator;
    table.SetCalculator(&calculator);
    QVERIFY(open->isEnabled());
    table.SetActiveMarker('B');
    QVERIFY(!open->isEnabled());  // a transmission has no reflection coefficient
    for (QWidget* control : table.findChildren<QWidget*>()) {
      if (control->focusPolicy() & Qt::TabFocus) QVERIFY(!control->accessibleName().isEmpty());
    }
  }

 private:
  QTemporaryDir folder_;
};

}  // namespace koberlin::measurement

QTEST_MAIN(koberlin::measurement::MarkerTableTest)
#include "marker_table_test.moc"
#include "sweep/marker_row.h"
#include "sweep/sample_ref.h"
#include "sweep/sweep.h"
