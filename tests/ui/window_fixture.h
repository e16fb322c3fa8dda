#pragma once
// What the window tests share: the forms made afresh for every test function as at
// start-up, ways to reach their controls by name, and a watcher that handles the modal
// windows a click opens, since a modal window blocks the test until it closes.

#include <QLineEdit>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>

#include "ui/forms.h"

namespace koberlin {

class TForm1;

// Makes the forms as start-up does and shows the main window, active; its end checks
// that no window but the main one was left open and deletes the forms.
class WindowFixture {
 public:
  // Call once, from initTestCase().
  static void SetUpApplication();

  // From init() and cleanup(); both use QTest macros, so check QTest::currentTestFailed().
  void Start();
  void Finish();

 private:
  std::unique_ptr<Forms> forms_;
};

QWidget* MainWindow();

// The three forms: Form1, AboutBox, QuickHelpDlg.
QList<QWidget*> AllForms();

// A control of any form, by its object name; a missing one stops the test program.
template <typename T>
T* Control(QWidget* form, const char* name) {
  T* control = form->findChild<T*>(QString::fromLatin1(name));
  if (!control) qFatal("no control %s", name);
  return control;
}

inline QLineEdit* Edit(const char* name) {
  return Control<QLineEdit>(MainWindow(), name);
}

// The texts of the four quantity boxes, in the order ReflCoeffEdit, ImpedanceEdit,
// RLEdit, VSWREdit.
QStringList Quantities();

// The README's worked run, Reflection Coefficient "0.2 + j0.3" with Z0 50, as Quantities().
inline const QStringList kWorkedRun = {"0.2 + j0.3", "59.589 + j41.096 ohms",
                                       "8.861 dB + <56.310 degs", "2.128 + <56.310 degs"};

// Clicks into the box, selects what it holds and types the text over it.
void TypeInto(QLineEdit* edit, const QString& text);

// Opens a menu of the main window with Alt and its letter, then picks an item by its
// letter, as a keyboard user does.
void ChooseMenuItem(Qt::Key menu_key, Qt::Key item_key);

// Hands every modal window that opens while it lives to `handle`, once each time it is
// shown; `handle` is expected to close it. A window still open after two seconds is
// closed, so that a broken handler fails the test instead of hanging it.
class ModalWatcher {
 public:
  explicit ModalWatcher(std::function<void(QWidget*)> handle);

  int Seen() const { return seen_; }

 private:
  void Tick();

  std::function<void(QWidget*)> handle_;
  QTimer timer_;
  QPointer<QWidget> open_;
  int ticks_open_ = 0;
  int seen_ = 0;
};

}  // namespace koberlin
