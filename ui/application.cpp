#include "ui/application.h"

#include <QApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <QScreen>
#include <cstdio>
#include <new>

#include "core/float_error.h"
#include "ui/form_style.h"
#include "ui/pictures/pictures.h"

// Resources compiled into a static library are only linked in when something names
// them, which Q_INIT_RESOURCE does; it has to be called outside any namespace.
static void LoadPictures() {
  Q_INIT_RESOURCE(pictures);
}

namespace koberlin {

namespace {

// Longer titles were cut by the original platform's title buffer.
constexpr qsizetype kMaxTitleLength = 63;

QString& StoredTitle() {
  static QString title;
  return title;
}

void ShowErrorText(const QString& text) {
  QMessageBox box(QMessageBox::Critical, ApplicationTitle(), text, QMessageBox::Ok,
                  QApplication::activeWindow());
  box.exec();
}

}  // namespace

QString TitleFromProgramPath(const QString& program_path) {
  const QString name = QFileInfo(program_path).completeBaseName().left(kMaxTitleLength);
  return name.left(1).toUpper() + name.mid(1).toLower();
}

void SetUpApplication(const QString& title) {
  LoadPictures();
  StartReadingProgramIcon();
  SetApplicationTitle(title);
  QApplication::setStyle(new FormStyle);
  // Menus and message boxes are windows of their own and do not take a form's font.
  QApplication::setFont(FormFont(13));
  // Lets Wayland desktops match the window to the installed koberlin.desktop entry.
  QGuiApplication::setDesktopFileName(QStringLiteral("koberlin"));
}

QString ApplicationTitle() {
  return StoredTitle();
}

void SetApplicationTitle(const QString& title) {
  StoredTitle() = title;
}

QFont FormFont(int pixel_height, QFont::Weight weight) {
  QFont font;
  font.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
  font.setPixelSize(pixel_height);
  font.setWeight(weight);
  return font;
}

void CentreOnScreen(QWidget* window) {
  window->move(window->screen()->availableGeometry().center() - window->rect().center());
}

void ShowError(const std::exception& error) {
  ShowErrorText(QString::fromStdString(ShownMessage(error)));
}

void ShowCurrentError() noexcept {
  try {
    try {
      throw;
    } catch (const std::bad_alloc&) {
      ShowErrorText(QStringLiteral("Out of memory."));
    } catch (const std::exception& error) {
      ShowError(error);
    } catch (...) {
      ShowErrorText(QStringLiteral("Unknown error."));
    }
  } catch (...) {
    std::fputs("koberlin: out of memory; an error could not be shown\n", stderr);
  }
}

}  // namespace koberlin
