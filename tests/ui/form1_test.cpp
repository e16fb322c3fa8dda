// The main window driven as a user drives it: typing, Enter, mnemonics, mouse clicks
// and the File menu, with the calculation flow behind it.

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QToolTip>

#include "tests/ui/window_fixture.h"
#include "ui/form1.h"

namespace koberlin {
namespace {

QRadioButton* Radio(const char* name) {
  return Control<QRadioButton>(Form1, name);
}

// Clicks a radio button on its indicator: the empty room right of a short caption is
// not part of the button.
void Select(const char* radio) {
  QTest::mouseClick(Radio(radio), Qt::LeftButton, {}, QPoint(7, Radio(radio)->height() / 2));
}
QPushButton* Button(const char* name) {
  return Control<QPushButton>(Form1, name);
}

// What a box's tooltip shows: markup as the tooltip draws it, other text as it is.
QString ShownToolTip(const QLineEdit* edit) {
  const QString tip = edit->toolTip();
  if (!Qt::mightBeRichText(tip)) return tip;
  QTextDocument drawn;
  drawn.setHtml(tip);
  return drawn.toPlainText();
}

void FillQuantities(const QString& text) {
  for (const char* name : {"ReflCoeffEdit", "ImpedanceEdit", "RLEdit", "VSWREdit"}) {
    Edit(name)->setText(text);
  }
}

// Reflection Coefficient with an empty box: a perfect match.
const QStringList kMatched = {"", "50.000 + j0 ohms", "400.000 dB + <0 degs", "1.000 + <0 degs"};
const QStringList kCleared = {"", "", "", ""};

}  // namespace

class Form1Test : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { WindowFixture::SetUpApplication(); }
  void init() { fixture_.Start(); }
  void cleanup() { fixture_.Finish(); }

  // First, before a message box loads them for its icon: the pictures are read as the
  // PNG files they are, so making and showing the window needs none of Qt's image
  // format plugins, whose loading would add to start-up.
  void startUpLoadsNoImageFormatPlugin() {
    QFile maps(QStringLiteral("/proc/self/maps"));
    QVERIFY(maps.open(QIODevice::ReadOnly));
    const QByteArray loaded = maps.readAll();
    QVERIFY2(!loaded.contains("/imageformats/"), "an image format plugin was loaded");
  }

  void startsReadyForReflectionCoefficient() {
    QCOMPARE(Form1->windowTitle(), QStringLiteral("Koberlin"));
    QVERIFY(Radio("ReflectionCoefficientRadioButton")->isChecked());
    QCOMPARE(QApplication::focusWidget(), Radio("ReflectionCoefficientRadioButton"));
    QCOMPARE(Edit("Z0Edit")->text(), QStringLiteral("50"));
    QCOMPARE(Quantities(), kCleared);
    QCOMPARE(Form1->centralWidget()->size(), QSize(354, 244));
    QCOMPARE(Form1->minimumSize(), Form1->maximumSize());
    const QPoint off_centre =
        Form1->geometry().center() - Form1->screen()->availableGeometry().center();
    // The window frame, unknown until the window is first shown, may shift it a little.
    QVERIFY2(qAbs(off_centre.x()) <= 3 && qAbs(off_centre.y()) <= 3, "the window is not centred");
  }

  void enterCalculatesFromTheCheckedQuantity_data() {
    QTest::addColumn<QByteArray>("radio");
    QTest::addColumn<QByteArray>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("quantities");
    QTest::newRow("reflection coefficient")
        << QByteArray("ReflectionCoefficientRadioButton") << QByteArray("ReflCoeffEdit")
        << "0.2 + j0.3" << kWorkedRun;
    QTest::newRow("impedance") << QByteArray("ImpedanceRadioButton") << QByteArray("ImpedanceEdit")
                               << "50 - j25"
                               << QStringList{"0.059 - j0.235", "50 - j25",
                                              "12.304 dB - <75.964 degs", "1.640 - <75.964 degs"};
    QTest::newRow("return loss") << QByteArray("ReturnLossRadioButton") << QByteArray("RLEdit")
                                 << "-30 < -124"
                                 << QStringList{"0.018 + j0.026", "51.728 + j2.715 ohms",
                                                "-30 < -124", "1.065 + <56.000 degs"};
    QTest::newRow("VSWR") << QByteArray("VSWRRadioButton") << QByteArray("VSWREdit") << "2"
                          << QStringList{"0.333 + j0", "100.000 + j0 ohms", "9.542 dB + <0 degs",
                                         "2"};
  }

  void enterCalculatesFromTheCheckedQuantity() {
    QFETCH(QByteArray, radio);
    QFETCH(QByteArray, box);
    QFETCH(QString, typed);
    QFETCH(QStringList, quantities);
    Select(radio.constData());
    TypeInto(Edit(box.constData()), typed);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(Quantities(), quantities);
    QCOMPARE(Edit("Z0Edit")->text(), QStringLiteral("50"));
  }

  void changingTheRadioButtonReadsTheOtherBox() {
    TypeInto(Edit("ReflCoeffEdit"), "0.2 + j0.3");
    QTest::keyClick(Edit("ReflCoeffEdit"), Qt::Key_Return);
    Select("VSWRRadioButton");
    TypeInto(Edit("VSWREdit"), "2");
    QTest::mouseClick(Button("CalculateBtn"), Qt::LeftButton);
    QCOMPARE(Quantities(),
             (QStringList{"0.333 + j0", "100.000 + j0 ohms", "9.542 dB + <0 degs", "2"}));
  }

  void clearEmptiesTheFourBoxesOnly() {
    TypeInto(Edit("ReflCoeffEdit"), "0.2 + j0.3");
    QTest::keyClick(Edit("ReflCoeffEdit"), Qt::Key_Return);
    QTest::mouseClick(Button("ClearBtn"), Qt::LeftButton);
    QCOMPARE(Quantities(), kCleared);
    QCOMPARE(Edit("Z0Edit")->text(), QStringLiteral("50"));
    QVERIFY(Radio("ReflectionCoefficientRadioButton")->isChecked());
    QTest::keyClick(Edit("ReflCoeffEdit"), Qt::Key_Return);
    QCOMPARE(Quantities(), kMatched);
  }

  // After the worked run only the return loss is wider than its box; Clear takes its
  // tooltip away with the text.
  void aResultWiderThanItsBoxShowsWholeInItsToolTip_data() {
    QTest::addColumn<QByteArray>("box");
    QTest::addColumn<QString>("toolTip");
    QTest::newRow("typed reflection coefficient") << QByteArray("ReflCoeffEdit") << "";
    QTest::newRow("return loss") << QByteArray("RLEdit") << "8.861 dB + <56.310 degs";
    QTest::newRow("VSWR") << QByteArray("VSWREdit") << "";
    QTest::newRow("impedance") << QByteArray("ImpedanceEdit") << "";
    QTest::newRow("Z0") << QByteArray("Z0Edit") << "";
  }

  void aResultWiderThanItsBoxShowsWholeInItsToolTip() {
    QFETCH(QByteArray, box);
    QFETCH(QString, toolTip);
    TypeInto(Edit("ReflCoeffEdit"), "0.2 + j0.3");
    QTest::keyClick(Edit("ReflCoeffEdit"), Qt::Key_Return);
    QCOMPARE(Quantities(), kWorkedRun);
    QCOMPARE(ShownToolTip(Edit(box.constData())), toolTip);
    QTest::mouseClick(Button("ClearBtn"), Qt::LeftButton);
    QCOMPARE(Edit(box.constData())->toolTip(), QString());
  }

  // Typing past the box's edge brings the tooltip, every further key keeps it in step,
  // and a text that fits again takes it away.
  void typingKeepsTheToolTipInStep_data() {
    QTest::addColumn<QByteArray>("box");
    QTest::addColumn<QString>("wide");
    QTest::newRow("reflection coefficient")
        << QByteArray("ReflCoeffEdit") << "0.123456789 - j0.987654321 (measured)";
    QTest::newRow("return loss") << QByteArray("RLEdit") << "-30.000000 < -124.000000 degrees";
    QTest::newRow("VSWR") << QByteArray("VSWREdit") << "1.000000000000000000000000001";
    QTest::newRow("impedance") << QByteArray("ImpedanceEdit") << "3e-2 + i1.2e-4  and some more";
    QTest::newRow("Z0, text that looks like markup")
        << QByteArray("Z0Edit") << "<b>50</b> ohms, typed   as <i>markup</i>";
  }

  void typingKeepsTheToolTipInStep() {
    QFETCH(QByteArray, box);
    QFETCH(QString, wide);
    QLineEdit* edit = Edit(box.constData());
    TypeInto(edit, wide);
    QCOMPARE(ShownToolTip(edit), wide);
    QTest::keyClicks(edit, " 2");
    QCOMPARE(ShownToolTip(edit), wide + " 2");
    QTest::keyClick(edit, Qt::Key_Home);
    QTest::keyClick(edit, Qt::Key_Delete);
    QCOMPARE(ShownToolTip(edit), wide.mid(1) + " 2");
    TypeInto(edit, "50");
    QCOMPARE(edit->toolTip(), QString());
  }

  // A long entry's tooltip wraps at spaces only, so no number is split over two lines,
  // into lines no wider than the screen; past the longest result it shows the start and
  // "…". The tooltip shown draws every line whole, inside the screen.
  void aLongEntrysToolTipWrapsAtSpacesWithinTheScreen_data() {
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("shown");  // the lines joined by spaces; empty: a start of it
    QTest::addColumn<int>("lines");
    const QString many = QStringList(8, QStringLiteral("0.123456789 - j0.987654321")).join(' ');
    QTest::newRow("several lines, whole") << many << many << 3;
    const QString longer = QStringList(20, many).join(' ');
    QTest::newRow("longer than any result") << longer << longer.left(255) + QChar(0x2026) << 3;
    const QString wide_number = "1." + QString(95, '3') + " + j2";
    QTest::newRow("a number wider than 80 characters") << wide_number << wide_number << 2;
    QTest::newRow("a number wider than the screen") << "0." + QString(250, '7') + " + j1"
                                                    << "" << 1;
  }

  void aLongEntrysToolTipWrapsAtSpacesWithinTheScreen() {
    QFETCH(QString, entry);
    QFETCH(QString, shown);
    QFETCH(int, lines);
    QLineEdit* edit = Edit("ReflCoeffEdit");
    edit->setText(entry);
    const QStringList tip_lines = ShownToolTip(edit).split('\n');
    QCOMPARE(tip_lines.size(), lines);
    if (shown.isEmpty()) {
      QVERIFY(tip_lines[0].endsWith(QChar(0x2026)));
      QVERIFY(tip_lines[0].size() > 50);
      QVERIFY(entry.startsWith(tip_lines[0].chopped(1)));
    } else {
      QCOMPARE(tip_lines.join(' '), shown);
    }

    QToolTip::showText(edit->mapToGlobal(QPoint(4, 4)), edit->toolTip(), edit);
    QLabel* tip = nullptr;
    for (QWidget* window : QApplication::topLevelWidgets()) {
      if (window->objectName() == "qtooltip_label" && window->isVisible()) {
        tip = qobject_cast<QLabel*>(window);
      }
    }
    QVERIFY(tip);
    QVERIFY2(edit->screen()->geometry().contains(tip->geometry()), "the tooltip leaves the screen");
    // Laid out as the tooltip lays it out, the text keeps its lines.
    QTextDocument drawn;
    drawn.setDefaultFont(tip->font());
    drawn.setHtml(tip->text());
    QVERIFY2(drawn.idealWidth() <= tip->contentsRect().width(), "a line is cut off");
    drawn.setTextWidth(tip->contentsRect().width());
    int drawn_lines = 0;
    for (QTextBlock block = drawn.begin(); block.isValid(); block = block.next()) {
      drawn_lines += block.layout()->lineCount();
    }
    QCOMPARE(drawn_lines, lines);
    tip->hide();
  }

  // Enter presses the button that has the focus, and Calculate from anywhere else.
  void enterPressesTheFocusedButtonOrCalculate_data() {
    QTest::addColumn<QByteArray>("focus");
    QTest::addColumn<int>("key");
    QTest::addColumn<QStringList>("quantities");
    QTest::newRow("edit box") << QByteArray("ReflCoeffEdit") << int(Qt::Key_Return) << kWorkedRun;
    QTest::newRow("keypad Enter") << QByteArray("Z0Edit") << int(Qt::Key_Enter) << kWorkedRun;
    QTest::newRow("radio button") << QByteArray("ReflectionCoefficientRadioButton")
                                  << int(Qt::Key_Return) << kWorkedRun;
    QTest::newRow("Calculate") << QByteArray("CalculateBtn") << int(Qt::Key_Return) << kWorkedRun;
    QTest::newRow("Clear") << QByteArray("ClearBtn") << int(Qt::Key_Return) << kCleared;
  }

  void enterPressesTheFocusedButtonOrCalculate() {
    QFETCH(QByteArray, focus);
    QFETCH(int, key);
    QFETCH(QStringList, quantities);
    FillQuantities("old");
    Edit("ReflCoeffEdit")->setText("0.2 + j0.3");
    QWidget* target = Control<QWidget>(Form1, focus.constData());
    target->setFocus();
    QTest::keyClick(target, Qt::Key(key));
    QCOMPARE(Quantities(), quantities);
  }

  // The default button's frame marks the button Enter presses: Calculate's, but Clear's
  // while Clear has the focus, and Calculate's again once the focus moves on, whether it
  // went through Calculate or not.
  void theDefaultFrameFollowsWhatEnterPresses() {
    const auto framed = [] {
      return QList<bool>{Button("CalculateBtn")->isDefault(), Button("ClearBtn")->isDefault()};
    };
    const QList<bool> calculate = {true, false};
    const QList<bool> clear = {false, true};
    QCOMPARE(framed(), calculate);
    QTest::mouseClick(Button("ClearBtn"), Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), Button("ClearBtn"));
    QCOMPARE(framed(), clear);
    QTest::mouseClick(Edit("ReflCoeffEdit"), Qt::LeftButton);
    QCOMPARE(framed(), calculate);
    Button("ClearBtn")->setFocus();
    QTest::keyClick(Button("ClearBtn"), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), Button("CalculateBtn"));
    QCOMPARE(framed(), calculate);
    QTest::keyClick(Button("CalculateBtn"), Qt::Key_Backtab);
    QCOMPARE(framed(), calculate);
  }

  void mnemonicsPressTheButtons_data() {
    QTest::addColumn<int>("letter");
    QTest::addColumn<QStringList>("quantities");
    QTest::newRow("Alt+C, Calculate") << int(Qt::Key_C) << kWorkedRun;
    QTest::newRow("Alt+E, Clear") << int(Qt::Key_E) << kCleared;
  }

  void mnemonicsPressTheButtons() {
    QFETCH(int, letter);
    QFETCH(QStringList, quantities);
    FillQuantities("old");
    TypeInto(Edit("ReflCoeffEdit"), "0.2 + j0.3");
    QTest::keyClick(Edit("ReflCoeffEdit"), Qt::Key(letter), Qt::AltModifier);
    QTRY_COMPARE(Quantities(), quantities);
  }

  // Tab stops at the checked radio button only, then follows the boxes and buttons.
  // (Qt keeps the other radio buttons out of the Tab order once one has had the focus,
  // which the first one has from the start.)
  void tabVisitsTheCheckedRadioButtonOnly_data() {
    QTest::addColumn<QByteArray>("checked");
    QTest::addColumn<QStringList>("order");
    QTest::newRow("Reflection Coefficient, at start")
        << QByteArray("ReflectionCoefficientRadioButton")
        << QStringList{
               "ReflCoeffEdit", "RLEdit",       "VSWREdit", "ImpedanceEdit",
               "Z0Edit",        "CalculateBtn", "ClearBtn", "ReflectionCoefficientRadioButton"};
    QTest::newRow("VSWR") << QByteArray("VSWRRadioButton")
                          << QStringList{"VSWREdit", "ImpedanceEdit", "Z0Edit", "CalculateBtn",
                                         "ClearBtn", "ReflCoeffEdit", "RLEdit", "VSWRRadioButton"};
  }

  void tabVisitsTheCheckedRadioButtonOnly() {
    QFETCH(QByteArray, checked);
    QFETCH(QStringList, order);
    Select(checked.constData());
    QStringList visited;
    for (qsizetype i = 0; i < order.size(); ++i) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      visited << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(visited, order);
  }

  // Up and Left select the radio button above, Down and Right the one below, and the
  // keys go round at either end; the focus goes with the selection.
  void arrowKeysGoRoundTheRadioButtons_data() {
    QTest::addColumn<QByteArray>("from");
    QTest::addColumn<int>("key");
    QTest::addColumn<QByteArray>("to");
    const QByteArray reflection = "ReflectionCoefficientRadioButton";
    const QByteArray return_loss = "ReturnLossRadioButton";
    const QByteArray vswr = "VSWRRadioButton";
    const QByteArray impedance = "ImpedanceRadioButton";
    QTest::newRow("Down") << reflection << int(Qt::Key_Down) << return_loss;
    QTest::newRow("Right") << reflection << int(Qt::Key_Right) << return_loss;
    QTest::newRow("Up") << vswr << int(Qt::Key_Up) << return_loss;
    QTest::newRow("Left") << vswr << int(Qt::Key_Left) << return_loss;
    QTest::newRow("Up from the first") << reflection << int(Qt::Key_Up) << impedance;
    QTest::newRow("Left from the first") << reflection << int(Qt::Key_Left) << impedance;
    QTest::newRow("Down from the last") << impedance << int(Qt::Key_Down) << reflection;
    QTest::newRow("Right from the last") << impedance << int(Qt::Key_Right) << reflection;
  }

  void arrowKeysGoRoundTheRadioButtons() {
    QFETCH(QByteArray, from);
    QFETCH(int, key);
    QFETCH(QByteArray, to);
    Select(from.constData());
    QTest::keyClick(Radio(from.constData()), Qt::Key(key));
    QCOMPARE(QApplication::focusWidget(), Radio(to.constData()));
    QVERIFY(Radio(to.constData())->isChecked());
    QVERIFY(!Radio(from.constData())->isChecked());
  }

  void errorsShowOneBoxAndLeaveTheWindowUsable_data() {
    QTest::addColumn<QString>("z0");
    QTest::addColumn<QString>("gamma");
    QTest::addColumn<QStringList>("quantities");
    QTest::newRow("Z0 overflows before any box is written")
        << "1e39"
        << "0.2 + j0.3" << QStringList{"0.2 + j0.3", "old", "old", "old"};
    QTest::newRow("|gamma| overflows after the impedance is shown")
        << "50"
        << "1.5e38 + j1.5e38"
        << QStringList{"1.5e38 + j1.5e38", "-50.000 + j0.000 pohms", "old", "old"};
  }

  void errorsShowOneBoxAndLeaveTheWindowUsable() {
    QFETCH(QString, z0);
    QFETCH(QString, gamma);
    QFETCH(QStringList, quantities);
    FillQuantities("old");
    Edit("Z0Edit")->setText(z0);
    Edit("ReflCoeffEdit")->setText(gamma);

    QString caption, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    Qt::WindowModality modality = Qt::NonModal;
    ModalWatcher watcher([&](QWidget* modal) {
      auto* box = qobject_cast<QMessageBox*>(modal);
      if (!box) return;
      caption = box->windowTitle();
      text = box->text();
      icon = box->icon();
      buttons = box->standardButtons();
      modality = box->windowModality();
      QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
    });
    QTest::mouseClick(Button("CalculateBtn"), Qt::LeftButton);

    QCOMPARE(watcher.Seen(), 1);
    QCOMPARE(caption, QStringLiteral("Koberlin"));
    QCOMPARE(text, QStringLiteral("Floating point overflow."));
    QCOMPARE(icon, QMessageBox::Critical);
    QCOMPARE(buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QCOMPARE(modality, Qt::ApplicationModal);
    QCOMPARE(Quantities(), quantities);

    Edit("Z0Edit")->setText("50");
    TypeInto(Edit("ReflCoeffEdit"), "0.2 + j0.3");
    QTest::keyClick(Edit("ReflCoeffEdit"), Qt::Key_Return);
    QCOMPARE(Quantities(), kWorkedRun);
  }

  // Last: it runs the application's event loop to its end.
  void fileExitEndsTheEventLoopWithZero() {
    QSignalSpy exits(Control<QAction>(Form1, "Exit1"), &QAction::triggered);
    QTimer::singleShot(0, Form1, [] { ChooseMenuItem(Qt::Key_F, Qt::Key_X); });
    QTimer give_up;  // should Exit not end the loop
    give_up.setSingleShot(true);
    connect(&give_up, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    give_up.start(5000);
    QCOMPARE(QApplication::exec(), 0);
    QCOMPARE(exits.count(), 1);
    QVERIFY(!Form1->isVisible());
  }

 private:
  WindowFixture fixture_;
};

}  // namespace koberlin

QTEST_MAIN(koberlin::Form1Test)
#include "form1_test.moc"
