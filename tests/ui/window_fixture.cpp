#include "tests/ui/window_fixture.h"

#include <QApplication>
#include <QTest>

#include "ui/about.h"
#include "ui/application.h"
#include "ui/form1.h"
#include "ui/quickhlp.h"

namespace koberlin {

void WindowFixture::SetUpApplication() {
  koberlin::SetUpApplication(TitleFromProgramPath(QStringLiteral("/usr/bin/koberlin")));
}

void WindowFixture::Start() {
  forms_ = std::make_unique<Forms>();
  Form1->show();
  QVERIFY(QTest::qWaitForWindowActive(Form1));
}

void WindowFixture::Finish() {
  const QWidgetList windows = QApplication::topLevelWidgets();
  for (const QWidget* window : windows) {
    QVERIFY2(window == Form1 || !window->isVisible(),
             qPrintable(window->objectName() + QStringLiteral(" was left open")));
  }
  forms_.reset();
  QVERIFY2(QApplication::topLevelWidgets().isEmpty(), "a window outlived the forms");
}

QWidget* MainWindow() {
  return Form1;
}

QList<QWidget*> AllForms() {
  return {Form1, AboutBox, QuickHelpDlg};
}

QStringList Quantities() {
  return {Edit("ReflCoeffEdit")->text(), Edit("ImpedanceEdit")->text(), Edit("RLEdit")->text(),
          Edit("VSWREdit")->text()};
}

void TypeInto(QLineEdit* edit, const QString& text) {
  QTest::mouseClick(edit, Qt::LeftButton);
  QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(edit, text);
}

void ChooseMenuItem(Qt::Key menu_key, Qt::Key item_key) {
  // The menu's Alt shortcuts work in the active window only, and the offscreen platform,
  // unlike a window manager, does not give the activation back when a dialog closes.
  Form1->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(Form1));
  QTest::keyClick(Form1, menu_key, Qt::AltModifier);
  QWidget* menu = QApplication::activePopupWidget();
  QVERIFY2(menu, "the menu did not open");
  QTest::keyClick(menu, item_key);
}

ModalWatcher::ModalWatcher(std::function<void(QWidget*)> handle) : handle_(std::move(handle)) {
  QObject::connect(&timer_, &QTimer::timeout, [this] { Tick(); });
  timer_.start(10);
}

void ModalWatcher::Tick() {
  QWidget* modal = QApplication::activeModalWidget();
  if (!modal) return;
  if (modal == open_) {
    if (++ticks_open_ > 200) modal->close();
    return;
  }
  // The dialog's first control takes the focus only once its window is active, which the
  // platform may make it a moment after the dialog is shown.
  if (!modal->isActiveWindow()) return;
  open_ = modal;
  ticks_open_ = 0;
  ++seen_;
  handle_(modal);
  // The same dialog shown again counts as a new opening.
  if (!modal->isVisible()) open_ = nullptr;
}

}  // namespace koberlin
