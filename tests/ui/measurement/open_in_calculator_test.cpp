// Open in Calculator on the real calculator window: a marker's reflection coefficient and
// reference, handed over from the marker table, leave every box as typing the same two
// texts and pressing Calculate does, error box included; on scikit-rf's files and
// generated ones (75 ohms, a one-port Z file, samples whose runs fail).

#include <QAction>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <random>
#include <stdexcept>
#include <vector>

#include "tests/ui/measurement/peer_files.h"
#include "tests/ui/measurement/window_sweep.h"
#include "tests/ui/window_fixture.h"
#include "ui/measurement/marker_table.h"
#include "ui/measurement/open_in_calculator.h"

namespace koberlin::measurement {

namespace {

QRadioButton* Radio(const char* name) {
  return Control<QRadioButton>(MainWindow(), name);
}

// What the calculator shows: the checked mode, the five boxes, and the error boxes that
// the last action opened.
struct Shown {
  QString mode;
  QStringList boxes;
  QStringList errors;
  friend bool operator==(const Shown&, const Shown&) = default;
};

QString CheckedMode() {
  for (QRadioButton* radio : MainWindow()->findChildren<QRadioButton*>()) {
    if (radio->isChecked()) return radio->objectName();
  }
  return {};
}

// Runs `act` with every error box it opens read and closed.
Shown After(const std::function<void()>& act) {
  QStringList errors;
  {
    ModalWatcher watcher([&](QWidget* modal) {
      auto* box = qobject_cast<QMessageBox*>(modal);
      if (!box) return;
      errors << box->text();
      QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
    });
    act();
  }
  QStringList boxes = Quantities();
  boxes << Edit("Z0Edit")->text();
  return {CheckedMode(), boxes, errors};
}

// Leaves another mode checked and other texts in the boxes, for the next to replace.
void Disturb() {
  QTest::mouseClick(Control<QPushButton>(MainWindow(), "ClearBtn"), Qt::LeftButton);
  Radio("VSWRRadioButton")->setChecked(true);
  Edit("ReflCoeffEdit")->setText(QStringLiteral("0.9"));
  Edit("Z0Edit")->setText(QStringLiteral("12"));
}

}  // namespace

class OpenInCalculatorTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { WindowFixture::SetUpApplication(); }
  void init() { fixture_.Start(); }
  void cleanup() { fixture_.Finish(); }

  void FillsAsTypingDoes_data() {
    QTest::addColumn<QString>("file");
    for (const QString& path : PeerFiles({"ntwk1.s2p", "ring slot.s2p", "ro,1.s1p"}))
      QTest::newRow(qPrintable(QFileInfo(path).fileName())) << path;
    if (PeerRun()) return;
    QString db = QStringLiteral("# MHz S DB R 75\n");
    for (int i = 0; i <= 20; ++i)
      db += QStringLiteral("%1 %2 %3\n")
                .arg(100 + i * 5)
                .arg(-2 - i * 1.3, 0, 'g', 12)
                .arg(i * 17 - 180);
    db += QStringLiteral("210 0 180\n215 0 0\n220 6 45\n");  // a short, an open, |S| = 2
    QTest::newRow("75 ohms, dB, failing runs")
        << WriteFile(folder_.path(), QStringLiteral("seventy-five.s1p"), db);
    // The second row's run fails before its reflection coefficient, the third's in the
    // extras, which the calculator does not work out.
    QTest::newRow("overflow part way")
        << WriteFile(folder_.path(), QStringLiteral("overflow.s1p"),
                     QStringLiteral("# MHz S RI R 75\n100 0.5 0.5\n101 1e39 0\n102 1e19 1e19\n"));
    QTest::newRow("one-port Z") << WriteFile(
        folder_.path(), QStringLiteral("load.s1p"),
        QStringLiteral("# GHz Z RI R 50\n1 50 0\n1.5 25 -12.5\n2 0 0\n2.5 1e6 3\n"));
  }

  // Through the table's action, for a spread of samples of every port: the run's texts
  // land in the boxes, and Calculate's results equal those of typing them.
  void FillsAsTypingDoes() {
    QFETCH(QString, file);
    const std::vector<sweep::Sweep> sweeps{LoadWhole(file)};
    const sweep::Sweep& sweep = sweeps[0];
    std::vector<sweep::Marker> markers;
    char letter = 'A';
    const std::size_t n = sweep.frequency_hz.size();
    for (std::size_t port = 0; port < sweep.reflections.size(); ++port) {
      for (std::size_t s = 0; s < n; s += std::max<std::size_t>(1, n / 7))
        markers.push_back({letter++, {0, false, port, s}});
      markers.push_back({letter++, {0, false, port, n - 1}});
      std::mt19937 random(static_cast<unsigned>(port));
      for (int k = 0; k < 3; ++k) markers.push_back({letter++, {0, false, port, random() % n}});
    }
    MarkerTable table;
    table.SetSweeps(sweeps);
    table.SetMarkers(markers);
    table.SetCalculator(MainWindow());
    for (std::size_t m = 0; m < markers.size(); ++m) {
      const sweep::MarkerRow& row = table.rows()[m];
      table.SetActiveMarker(markers[m].letter);
      if (row.gamma.empty()) {  // nothing to hand over
        QVERIFY(!table.openInCalculatorAction()->isEnabled());
        continue;
      }
      const QString gamma = QString::fromStdString(row.gamma);
      const QString z0 = QString::fromStdString(row.z0);
      Disturb();
      const Shown typed = After([&] {
        QTest::mouseClick(Radio("ReflectionCoefficientRadioButton"), Qt::LeftButton);
        TypeInto(Edit("ReflCoeffEdit"), gamma);
        TypeInto(Edit("Z0Edit"), z0);
        QTest::mouseClick(Control<QPushButton>(MainWindow(), "CalculateBtn"), Qt::LeftButton);
      });
      Disturb();
      QVERIFY(table.openInCalculatorAction()->isEnabled());
      const Shown opened = After([&] { table.openInCalculatorAction()->trigger(); });
      QCOMPARE(opened.mode, QStringLiteral("ReflectionCoefficientRadioButton"));
      // The stored value, not its rounded text: the calculator then shows the row's own
      // texts, as a rounded coefficient would not (a return loss of 20.777 for 20.769 dB).
      // A Z file's impedance is the file's, which its Γ, stored in six bytes, may not give
      // back (1e6 ohms is Γ = 1 - 1e-4).
      QStringList row_texts{gamma};
      for (std::size_t q = 1; q < kShownCount; ++q)
        row_texts << QString::fromStdString(row.cells[sweep::kFirstQuantityColumn + q]);
      row_texts << z0;
      if (sweep.record.header.parameter != touchstone::Parameter::S) row_texts[1] = opened.boxes[1];
      if (typed.errors.isEmpty()) QCOMPARE(opened.boxes, row_texts);
      QCOMPARE(opened.boxes, typed.boxes);
      QCOMPARE(opened.errors, typed.errors);
    }
    QVERIFY(MainWindow()->isVisible());
  }

  // Each port's reference is the file's, in the shortest decimal that reads back to it.
  void ReferenceIsTheFiles() {
    const QString path = WriteFile(folder_.path(), QStringLiteral("r.s2p"),
                                   QStringLiteral("[Version] 2.0\n# GHz S RI R 50\n"
                                                  "[Number of Ports] 2\n"
                                                  "[Two-Port Data Order] 21_12\n"
                                                  "[Reference] 50 75.25\n"
                                                  "[Number of Frequencies] 1\n[Network Data]\n"
                                                  "1 0.1 0.2 0.3 0.4 0.5 0.6 0.7 0.8\n"
                                                  "[End]\n"));
    const std::vector<sweep::Sweep> sweeps{LoadWhole(path)};
    const std::vector<sweep::Marker> markers{{'A', {0, false, 0, 0}}, {'B', {0, false, 1, 0}}};
    MarkerTable table;
    table.SetSweeps(sweeps);
    table.SetMarkers(markers);
    QCOMPARE(table.rows()[0].z0, std::string("50"));
    QCOMPARE(table.rows()[1].z0, std::string("75.25"));
  }

  // A window without the calculator's controls is refused before anything changes.
  void RefusesAWindowWithoutItsControls() {
    QWidget other;
    auto* z0 = new QLineEdit(&other);
    z0->setObjectName(QStringLiteral("Z0Edit"));
    z0->setText(QStringLiteral("50"));
    QVERIFY_THROWS_EXCEPTION(std::runtime_error,
                             OpenInCalculator(&other, QStringLiteral("0.5"), QStringLiteral("75")));
    QCOMPARE(z0->text(), QStringLiteral("50"));
    QVERIFY_THROWS_EXCEPTION(
        std::runtime_error, OpenInCalculator(nullptr, QStringLiteral("0.5"), QStringLiteral("75")));
  }

 private:
  WindowFixture fixture_;
  QTemporaryDir folder_;
};

}  // namespace koberlin::measurement

QTEST_MAIN(koberlin::measurement::OpenInCalculatorTest)
#include "open_in_calculator_test.moc"
#include "sweep/marker_row.h"
#include "sweep/sample_ref.h"
#include "sweep/sweep.h"
