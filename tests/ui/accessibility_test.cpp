// What assistive technology reads of the three forms: every box by the caption beside
// it with a description of what it holds, the Z0 label tied to its box, and a name for
// every window and for every control that takes the focus.

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QTest>

#include "tests/ui/window_fixture.h"
#include "ui/about.h"
#include "ui/form1.h"
#include "ui/quickhlp.h"

namespace koberlin {

namespace {

QAccessibleInterface* Accessible(QWidget* widget) {
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
  if (!accessible) qFatal("%s has no accessible interface", qPrintable(widget->objectName()));
  return accessible;
}

QString Name(QWidget* widget) {
  return Accessible(widget)->text(QAccessible::Name);
}

QString Description(QWidget* widget) {
  return Accessible(widget)->text(QAccessible::Description);
}

}  // namespace

class AccessibilityTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    WindowFixture::SetUpApplication();
    forms_ = std::make_unique<Forms>();
  }
  void cleanupTestCase() { forms_.reset(); }

  void everyBoxIsNamedByItsCaption_data() {
    QTest::addColumn<QByteArray>("box");
    QTest::addColumn<QByteArray>("caption");  // the control whose caption names the box
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("described");  // what the description starts with
    QTest::newRow("ReflCoeffEdit")
        << QByteArray("ReflCoeffEdit") << QByteArray("ReflectionCoefficientRadioButton")
        << "Reflection Coefficient"
        << "The reflection coefficient, no unit.";
    QTest::newRow("RLEdit") << QByteArray("RLEdit") << QByteArray("ReturnLossRadioButton")
                            << "Return Loss"
                            << "The return loss in dB,";
    QTest::newRow("VSWREdit") << QByteArray("VSWREdit") << QByteArray("VSWRRadioButton") << "VSWR"
                              << "The voltage standing-wave ratio,";
    QTest::newRow("ImpedanceEdit")
        << QByteArray("ImpedanceEdit") << QByteArray("ImpedanceRadioButton") << "Impedance"
        << "The load impedance in ohms.";
    QTest::newRow("Z0Edit") << QByteArray("Z0Edit") << QByteArray("Label2")
                            << "Z0, the reference impedance"
                            << "The reference impedance in ohms";
  }

  void everyBoxIsNamedByItsCaption() {
    QFETCH(QByteArray, box);
    QFETCH(QByteArray, caption);
    QFETCH(QString, name);
    QFETCH(QString, described);
    QWidget* edit = Control<QWidget>(Form1, box.constData());
    QCOMPARE(Accessible(edit)->role(), QAccessible::EditableText);
    QCOMPARE(Name(edit), name);
    QVERIFY(name.startsWith(Name(Control<QWidget>(Form1, caption.constData()))));
    QVERIFY2(Description(edit).startsWith(described), qPrintable(Description(edit)));
    // Every box says how values are typed.
    QVERIFY(Description(edit).endsWith(
        "Typed as a magnitude, magnitude < phase in degrees, or real + j imaginary."));
  }

  // "Z0" is the label of its box: a screen reader reads it with the box, and the box
  // knows its label.
  void theZ0LabelIsTheBuddyOfItsBox() {
    auto* label = Control<QLabel>(Form1, "Label2");
    QWidget* box = Control<QWidget>(Form1, "Z0Edit");
    QCOMPARE(label->buddy(), box);
    const auto labelled_by = Accessible(box)->relations(QAccessible::Label);
    QCOMPARE(labelled_by.size(), 1);
    QCOMPARE(labelled_by.front().first->object(), label);
  }

  void buttonsAndWindowsHaveNames_data() {
    QTest::addColumn<QWidget*>("control");
    QTest::addColumn<QAccessible::Role>("role");
    QTest::addColumn<QString>("name");
    QTest::newRow("Form1") << static_cast<QWidget*>(Form1) << QAccessible::Window << "Koberlin";
    QTest::newRow("AboutBox") << static_cast<QWidget*>(AboutBox) << QAccessible::Dialog << "About";
    QTest::newRow("QuickHelpDlg") << static_cast<QWidget*>(QuickHelpDlg) << QAccessible::Dialog
                                  << "Quick Help";
    QTest::newRow("CalculateBtn") << Control<QWidget>(Form1, "CalculateBtn") << QAccessible::Button
                                  << "Calculate";
    QTest::newRow("ClearBtn") << Control<QWidget>(Form1, "ClearBtn") << QAccessible::Button
                              << "Clear";
    QTest::newRow("AboutBox.OKButton")
        << Control<QWidget>(AboutBox, "OKButton") << QAccessible::Button << "OK";
    QTest::newRow("QuickHelpDlg.OKBtn")
        << Control<QWidget>(QuickHelpDlg, "OKBtn") << QAccessible::Button << "Close";
    QTest::newRow("QuickHelpDlg.Memo1") << Control<QWidget>(QuickHelpDlg, "Memo1")
                                        << QAccessible::EditableText << "Quick Help text";
    QTest::newRow("AboutBox.ProgramIcon")
        << Control<QWidget>(AboutBox, "ProgramIcon") << QAccessible::Graphic << "Program icon";
  }

  void buttonsAndWindowsHaveNames() {
    QFETCH(QWidget*, control);
    QFETCH(QAccessible::Role, role);
    QFETCH(QString, name);
    QCOMPARE(Accessible(control)->role(), role);
    QCOMPARE(Name(control), name);
    if (role != QAccessible::EditableText && role != QAccessible::Graphic) {
      QVERIFY(!Description(control).isEmpty());
    }
  }

  // Nothing the keyboard can reach is left without a name.
  void everyControlThatTakesTheFocusHasAName() {
    for (QWidget* form : AllForms()) {
      for (QWidget* control : form->findChildren<QWidget*>()) {
        if (control->window() != form || control->focusPolicy() == Qt::NoFocus) continue;
        if (control->inherits("QMenuBar") || control->parentWidget()->inherits("QMenuBar") ||
            control->inherits("QScrollBar") || control->inherits("QMenu")) {
          continue;
        }
        const QString what = form->objectName() + '.' + control->objectName();
        QVERIFY2(!Name(control).isEmpty(), qPrintable(what + " has no name"));
      }
    }
  }

 private:
  std::unique_ptr<Forms> forms_;
};

}  // namespace koberlin

QTEST_MAIN(koberlin::AccessibilityTest)
#include "accessibility_test.moc"
