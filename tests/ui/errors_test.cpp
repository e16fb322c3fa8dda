// Nothing a handler throws reaches Qt's event loop: a calculator error, memory running
// out in the middle of a calculation, or an error of any other type ends in the error
// box, and the window carries on.

#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <cstdlib>
#include <limits>
#include <new>
#include <stdexcept>

#include "tests/ui/window_fixture.h"
#include "ui/form1.h"
#include "ui/guarded.h"

namespace {

// Allocations of this many bytes or more fail while a test arms it. Nothing the window
// does between two clicks asks operator new for as much as a long entry's copy needs.
std::size_t fail_from = std::numeric_limits<std::size_t>::max();

}  // namespace

// This test program's operator new, which can run out of memory on demand.
void* operator new(std::size_t size) {
  if (size >= fail_from) throw std::bad_alloc();
  if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
  throw std::bad_alloc();
}
void operator delete(void* memory) noexcept {
  std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
  std::free(memory);
}

namespace koberlin {

namespace {

QPushButton* CalculateBtn() {
  return Control<QPushButton>(Form1, "CalculateBtn");
}

// Clicks Calculate and returns the texts of the error boxes it brought up, closing each.
QStringList ErrorBoxesOfACalculation() {
  QStringList texts;
  ModalWatcher watcher([&](QWidget* modal) {
    auto* box = qobject_cast<QMessageBox*>(modal);
    if (!box) return;
    texts << box->text();
    QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
  });
  QTest::mouseClick(CalculateBtn(), Qt::LeftButton);
  return texts;
}

// After an error the window still calculates.
void CheckTheWindowStillCalculates() {
  Edit("Z0Edit")->setText("50");
  Edit("ReflCoeffEdit")->setText("0.2 + j0.3");
  QTest::keyClick(Edit("ReflCoeffEdit"), Qt::Key_Return);
  QCOMPARE(Quantities(), kWorkedRun);
  QVERIFY(Form1->isEnabled());
}

}  // namespace

class ErrorsTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { WindowFixture::SetUpApplication(); }
  void init() { fixture_.Start(); }
  void cleanup() {
    fail_from = std::numeric_limits<std::size_t>::max();
    fixture_.Finish();
  }

  void aCalculatorErrorIsShown() {
    Edit("Z0Edit")->setText("1e39");
    QCOMPARE(ErrorBoxesOfACalculation(), QStringList{"Floating point overflow."});
    CheckTheWindowStillCalculates();
  }

  // The entry is copied for the parser as a whole, the one allocation that grows with
  // the entry; it fails, half-way through the run.
  void memoryRunningOutInACalculationIsShown() {
    QLineEdit* entry = Edit("ReflCoeffEdit");
    entry->setText("0." + QString(entry->maxLength() - 2, '1'));
    fail_from = static_cast<std::size_t>(entry->maxLength()) / 2;
    QCOMPARE(ErrorBoxesOfACalculation(), QStringList{"Out of memory."});
    fail_from = std::numeric_limits<std::size_t>::max();
    CheckTheWindowStillCalculates();
  }

  // Whatever the type of the error, a guarded handler shows it; here one planted on
  // Calculate beside its own.
  void anyErrorOfAHandlerIsShown_data() {
    QTest::addColumn<int>("planted");
    QTest::addColumn<QString>("shown");
    QTest::newRow("std::runtime_error") << 0 << "Disk on fire.";
    QTest::newRow("std::bad_alloc") << 1 << "Out of memory.";
    QTest::newRow("not a std::exception") << 2 << "Unknown error.";
  }

  void anyErrorOfAHandlerIsShown() {
    QFETCH(int, planted);
    QFETCH(QString, shown);
    const QMetaObject::Connection planting =
        connect(CalculateBtn(), &QPushButton::clicked, Form1, Guarded([planted] {
                  if (planted == 0) throw std::runtime_error("Disk on fire");
                  if (planted == 1) throw std::bad_alloc();
                  throw 42;
                }));
    QCOMPARE(ErrorBoxesOfACalculation(), QStringList{shown});
    disconnect(planting);
    CheckTheWindowStillCalculates();
  }

 private:
  WindowFixture fixture_;
};

}  // namespace koberlin

QTEST_MAIN(koberlin::ErrorsTest)
#include "errors_test.moc"
