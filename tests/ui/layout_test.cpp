// The fixed layout with the substitute font: every control draws in Liberation Sans,
// the labels keep the forms' sizes, every caption fits its control, the menus fit the
// menu bar and no two controls overlap, in all three forms; and the pictures are there
// at both sizes.

#include <QApplication>
#include <QFontInfo>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QToolButton>

#include "tests/ui/window_fixture.h"
#include "ui/about.h"
#include "ui/form1.h"
#include "ui/pictures/pictures.h"
#include "ui/quickhlp.h"

namespace koberlin {

namespace {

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
  auto* main_window = qobject_cast<QMainWindow*>(form);
  QWidget* area = main_window ? main_window->centralWidget() : form;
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

  // Liberation Sans comes with the project's dependencies; in DejaVu Sans, the fallback,
  // the labels below would be too narrow for their captions.
  void everyControlDrawsInLiberationSans_data() {
    QTest::addColumn<QWidget*>("control");
    for (QWidget* form : AllForms()) {
      for (QWidget* control : Controls(form)) {
        QTest::newRow(qPrintable(form->objectName() + '.' + control->objectName())) << control;
      }
    }
  }

  void everyControlDrawsInLiberationSans() {
    QFETCH(QWidget*, control);
    QCOMPARE(QFontInfo(control->font()).family(), QStringLiteral("Liberation Sans"));
  }

  void labelsKeepTheFormsSizes_data() {
    QTest::addColumn<QWidget*>("label");
    QTest::addColumn<QRect>("geometry");
    QTest::newRow("Form1.Label1") << Control<QWidget>(Form1, "Label1") << QRect(26, 16, 93, 16);
    QTest::newRow("Form1.Label2") << Control<QWidget>(Form1, "Label2") << QRect(156, 163, 15, 16);
    QTest::newRow("AboutBox.ProductName")
        << Control<QWidget>(AboutBox, "ProductName") << QRect(82, 38, 143, 35);
    QTest::newRow("AboutBox.Version")
        << Control<QWidget>(AboutBox, "Version") << QRect(97, 78, 105, 13);
    QTest::newRow("AboutBox.CreditLabel")
        << Control<QWidget>(AboutBox, "CreditLabel") << QRect(95, 138, 68, 13);
  }

  void labelsKeepTheFormsSizes() {
    QFETCH(QWidget*, label);
    QFETCH(QRect, geometry);
    QCOMPARE(label->geometry(), geometry);
  }

  // The About box's Label1 is sized to its text, from where the form puts it.
  void aboutLabel1IsSizedToItsText() {
    auto* label = Control<QLabel>(AboutBox, "Label1");
    QCOMPARE(label->pos(), QPoint(87, 122));
    QCOMPARE(label->size(), label->sizeHint());
  }

  // Every picture at its size and at twice its size, for high-density screens.
  void everyButtonShowsItsGlyph_data() {
    QTest::addColumn<QAbstractButton*>("button");
    QTest::newRow("Form1.CalculateBtn") << Control<QAbstractButton>(Form1, "CalculateBtn");
    QTest::newRow("Form1.ClearBtn") << Control<QAbstractButton>(Form1, "ClearBtn");
    QTest::newRow("AboutBox.OKButton") << Control<QAbstractButton>(AboutBox, "OKButton");
    QTest::newRow("QuickHelpDlg.OKBtn") << Control<QAbstractButton>(QuickHelpDlg, "OKBtn");
  }

  void everyButtonShowsItsGlyph() {
    QFETCH(QAbstractButton*, button);
    const QList<QSize> sizes = {QSize(16, 16), QSize(32, 32)};
    QCOMPARE(button->icon().availableSizes(QIcon::Normal), sizes);
    QCOMPARE(button->icon().availableSizes(QIcon::Disabled), sizes);
  }

  // Every size is drawn for its own pixel grid, the title bar's 16 pixels too, not
  // scaled down from a larger one.
  void theProgramIconIsTheWindowIconAndAboutsPicture() {
    const QIcon icon = QApplication::windowIcon();
    QList<QSize> sizes;
    for (const int size : kProgramIconSizes) {
      sizes << QSize(size, size);
      QImage drawn(QStringLiteral(":/pictures/koberlin-%1.png").arg(size), "png");
      QCOMPARE(icon.pixmap(QSize(size, size), 1.0).toImage(),
               drawn.convertToFormat(QImage::Format_ARGB32_Premultiplied));
    }
    QCOMPARE(icon.availableSizes(), sizes);
    const QPixmap shown = Control<QLabel>(AboutBox, "ProgramIcon")->pixmap();
    QCOMPARE(shown.deviceIndependentSize(), QSizeF(32, 32));
    QCOMPARE(shown.toImage(), QApplication::windowIcon().pixmap(QSize(32, 32)).toImage());
  }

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

  // The menu bar shows both menus, and so never needs the button for menus that do not
  // fit, which the window's style draws no picture for.
  void theMenusFitTheMenuBar() {
    Form1->show();
    QVERIFY(QTest::qWaitForWindowExposed(Form1));
    QMenuBar* bar = Form1->menuBar();
    for (QAction* menu : bar->actions()) {
      const QRect title = bar->actionGeometry(menu);
      QVERIFY2(!title.isEmpty() && bar->rect().contains(title), qPrintable(menu->text()));
      QVERIFY(bar->fontMetrics().horizontalAdvance(menu->text().remove('&')) < title.width());
    }
    const auto* more = bar->findChild<QToolButton*>(QStringLiteral("qt_menubar_ext_button"));
    QVERIFY(more);
    QVERIFY(!more->isVisible());
    Form1->hide();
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
