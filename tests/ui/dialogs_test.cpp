// The Help menu's two dialogs: made once, shown modally as often as asked, opening on
// their button, closed by Enter or a click, and keeping what the user typed.

#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "tests/ui/window_fixture.h"
#include "ui/about.h"
#include "ui/form1.h"
#include "ui/quickhlp.h"

namespace koberlin {

namespace {

// What the watcher saw of one opening of a dialog.
struct Opening {
  QWidget* dialog = nullptr;
  QString caption;
  QWidget* focus = nullptr;
  Qt::WindowModality modality = Qt::NonModal;
};

}  // namespace

class DialogsTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { WindowFixture::SetUpApplication(); }
  void init() { fixture_.Start(); }
  void cleanup() { fixture_.Finish(); }

  void helpOpensTheSameDialogOnItsButton_data() {
    QTest::addColumn<int>("item");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QByteArray>("button");
    QTest::addColumn<QString>("button_text");
    QTest::newRow("About...") << int(Qt::Key_A) << "About" << QByteArray("OKButton") << "OK";
    QTest::newRow("Quick Help...")
        << int(Qt::Key_Q) << "Quick Help" << QByteArray("OKBtn") << "&Close";
  }

  // Opened twice: closed with Enter the first time and with a click the second.
  void helpOpensTheSameDialogOnItsButton() {
    QFETCH(int, item);
    QFETCH(QString, caption);
    QFETCH(QByteArray, button);
    QFETCH(QString, button_text);
    QWidget* const made = item == Qt::Key_A ? static_cast<QWidget*>(AboutBox) : QuickHelpDlg;
    Control<QRadioButton>(Form1, "VSWRRadioButton")->setChecked(true);
    Edit("VSWREdit")->setText("2");

    QList<Opening> openings;
    ModalWatcher watcher([&](QWidget* dialog) {
      openings.append(
          {dialog, dialog->windowTitle(), QApplication::focusWidget(), dialog->windowModality()});
      auto* ok = Control<QPushButton>(dialog, button.constData());
      if (openings.size() == 1) {
        QTest::keyClick(ok, Qt::Key_Return);
      } else {
        QTest::mouseClick(ok, Qt::LeftButton);
      }
    });
    ChooseMenuItem(Qt::Key_H, Qt::Key(item));
    ChooseMenuItem(Qt::Key_H, Qt::Key(item));

    QCOMPARE(openings.size(), 2);
    for (const Opening& opening : openings) {
      QCOMPARE(opening.dialog, made);
      QCOMPARE(opening.caption, caption);
      QCOMPARE(opening.focus, Control<QWidget>(made, button.constData()));
      QCOMPARE(opening.modality, Qt::ApplicationModal);
    }
    QCOMPARE(Control<QPushButton>(made, button.constData())->text(), button_text);
    QVERIFY(!made->isVisible());
    QVERIFY(Control<QRadioButton>(Form1, "VSWRRadioButton")->isChecked());
    QCOMPARE(Edit("VSWREdit")->text(), QStringLiteral("2"));
  }

  void quickHelpHoldsItsNineteenLines() {
    const QStringList expected = {"Vantrel - Quick Help",
                                  "",
                                  "The Vantrel provides a quick ",
                                  "conversion between the various forms of expression for ",
                                  "reflection coefficient.",
                                  "",
                                  "1) Select the format of the data that you wish to convert ",
                                  "from.",
                                  "",
                                  "2) Type the value into the corresponding entry box.",
                                  "",
                                  "Valid format examples are:",
                                  "",
                                  "-30\t\t( magnitude )",
                                  "-30 < -124\t( mag & phase )",
                                  "0.35 - j0.87\t( real & imaginary )",
                                  "3e-2 + i1.2e-4\t( real & imaginary )",
                                  "",
                                  "3) Click on the Calculate button (or press Enter)"};
    QCOMPARE(Control<QPlainTextEdit>(QuickHelpDlg, "Memo1")->toPlainText().split('\n'), expected);
  }

  // Typed into the memo and left with Escape; the next opening still starts on Close.
  void quickHelpKeepsWhatTheUserTyped() {
    QStringList text_on_opening;
    QList<QWidget*> focus_on_opening;
    ModalWatcher watcher([&](QWidget* dialog) {
      auto* memo = Control<QPlainTextEdit>(dialog, "Memo1");
      text_on_opening << memo->toPlainText();
      focus_on_opening << QApplication::focusWidget();
      if (text_on_opening.size() == 1) {
        QTest::mouseClick(memo->viewport(), Qt::LeftButton);
        QTest::keyClick(memo, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(memo, " my note");
        QTest::keyClick(memo, Qt::Key_Escape);
      } else {
        QTest::mouseClick(Control<QPushButton>(dialog, "OKBtn"), Qt::LeftButton);
      }
    });
    ChooseMenuItem(Qt::Key_H, Qt::Key_Q);
    ChooseMenuItem(Qt::Key_H, Qt::Key_Q);
    QCOMPARE(text_on_opening.size(), 2);
    QVERIFY(text_on_opening[1].endsWith("(or press Enter) my note"));
    QCOMPARE(focus_on_opening[1], Control<QWidget>(QuickHelpDlg, "OKBtn"));
  }

 private:
  WindowFixture fixture_;
};

}  // namespace koberlin

QTEST_MAIN(koberlin::DialogsTest)
#include "dialogs_test.moc"
