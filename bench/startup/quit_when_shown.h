#pragma once
// Ends the program once a window has been exposed and drawn: the moment a user sees it.

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

class QuitWhenShown : public QObject {
 public:
  explicit QuitWhenShown(QWidget* window) {
    window->winId();  // makes the platform window, so it can be watched before it shows
    window->windowHandle()->installEventFilter(this);
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    // Qt draws the widgets while it handles the expose event; quitting from the next
    // turn of the event loop lets that finish first.
    if (event->type() == QEvent::Expose && static_cast<QWindow*>(watched)->isExposed()) {
      QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    }
    return false;
  }
};
