// The yardstick: an empty main window of the calculator's size and nothing else.

#include <QApplication>
#include <QMainWindow>

#include "quit_when_shown.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QMainWindow window;
  window.resize(354, 266);
  const QuitWhenShown quit(&window);
  window.show();
  return QApplication::exec();
}
