// The least window that shows text: the yardstick's window with one caption, so that
// the comparison also holds what any text costs (Qt's font database, a font, shaping).

#include <QApplication>
#include <QLabel>
#include <QMainWindow>

#include "quit_when_shown.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QMainWindow window;
  window.resize(354, 266);
  QLabel caption(QStringLiteral("Calculate From:"), &window);
  caption.move(20, 20);
  const QuitWhenShown quit(&window);
  window.show();
  return QApplication::exec();
}
