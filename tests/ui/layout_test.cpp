// The fixed layout with the substitute font: every caption fits its control and no two
// controls overlap, in all three forms.

#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>

#include "tests/ui/window_fixture.h"
#include "ui/about.h"
#include "ui/form1.h"
#include "ui/quickhlp.h"

namespace koberlin {

namespace {

QList<QWidget*> AllForms() {
  return {Form1, AboutBox, QuickHelpDlg};
}

// The room a control's own drawing leaves for its caption.
QRect CaptionRoom(QWidget* control) {
  if (auto* button = qobject_cast<QAbstractButton*>(control)) {
    QStyleOptionButton option;
    option.initFrom(button);
    const bool radio = qobject_cast<QRadioButton*>(button) != nullptr;
    QRect room = control->style()->subElementRect(
        radio ? QStyle::SE_RadioButtonContents : QStyle::SE_PushButtonContents, &option, button);
    if (!button->icon().isNull()) room.setLeft(room.left() + button->iconSize().width() + 4);
    return room;
  }
  return qobject_cast<QLabel*>(control)->contentsRect();
}

// The controls a form lays out, side by side: not the menu bar's, not the ones of the
// dialogs that Form1 owns, and not the plain frames (bevels, panels) that enclose others.
QList<QWidget*> Controls(QWidget* form) {
  auto* mainWindow = qobject_cast<QMainWindow*>(form);
  QWidget* area = mainWindow ? mainWindow->centralWidget() : form;
  QList<QWidget*> controls;
  for (QWidget* child : area->findChildren<QWidget*>()) {
    if (child->window() != form) continue;
    if (qobject_cast<QAbstractButton*>(child) || qobject_cast<QLabel*>(child) ||
        child->inherits("QLineEdit") || child->inherits("QPlainTextEdit")) {
      controls << child;
    }
  }
  return controls;
}

}  // namespace

class LayoutTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    WindowFixture::SetUpApplication();
    forms_ = std::make_unique<Forms>();
  }
  void cleanupTestCase() { forms_.reset(); }

  void everyCaptionFits_data() {
    QTest::addColumn<QWidget*>("control");
    for (QWidget* form : AllForms()) {
      for (QWidget* control : Controls(form)) {
        if (qobject_cast<QAbstractButton*>(control) || qobject_cast<QLabel*>(control)) {
          QTest::newRow(qPrintable(form->objectName() + '.' + control->objectName())) << control;
        }
      }
    }
  }

  void everyCaptionFits() {
    QFETCH(QWidget*, control);
    auto* button = qobject_cast<QAbstractButton*>(control);
    const QString caption =
        button ? button->text().remove('&') : qobject_cast<QLabel*>(control)->text();
    if (caption.isEmpty()) QSKIP("no caption");
    const QRect ink = control->fontMetrics().boundingRect(caption);
    const QRect room = CaptionRoom(control);
    QVERIFY2(ink.width() <= room.width(), qPrintable(QStringLiteral("%1 needs %2 pixels, has %3")
                                                         .arg(caption)
                                                         .arg(ink.width())
                                                         .arg(room.width())));
    QVERIFY(control->fontMetrics().height() <= control->height());
  }

  void noTwoControlsOverlap_data() {
    QTest::addColumn<QWidget*>("form");
    for (QWidget* form : AllForms()) QTest::newRow(qPrintable(form->objectName())) << form;
  }

  void noTwoControlsOverlap() {
    QFETCH(QWidget*, form);
    const QList<QWidget*> controls = Controls(form);
    for (qsizetype i = 0; i < controls.size(); ++i) {
      for (qsizetype j = i + 1; j < controls.size(); ++j) {
        const QRect a(controls[i]->mapTo(form, QPoint()), controls[i]->size());
        const QRect b(controls[j]->mapTo(form, QPoint()), controls[j]->size());
        QVERIFY2(!a.intersects(b),
                 qPrintable(controls[i]->objectName() + " overlaps " + controls[j]->objectName()));
      }
    }
  }

 private:
  std::unique_ptr<Forms> forms_;
};

}  // namespace koberlin

QTEST_MAIN(koberlin::LayoutTest)
#include "layout_test.moc"
