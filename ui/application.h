#pragma once
// What the whole program shares, whichever window is in front: its title, look, icon
// and the one place where a calculator error is shown to the user. Start-up (main.cpp)
// sets these up once, before the forms are made (forms.h).

#include <QFont>
#include <QString>
#include <QWidget>
#include <exception>

namespace koberlin {

// The program file's name without directory and extension, the first letter upper
// case and the rest lower case ("/usr/bin/koberlin" gives "Koberlin"), at most 63
// characters: the caption of the error box.
QString TitleFromProgramPath(const QString& program_path);

// Sets the title, the style and the default font for every window, and starts decoding
// the window icon, which the forms set once the main window is made (forms.h). Call
// once, after the QApplication is made and before any form.
void SetUpApplication(const QString& title);

QString ApplicationTitle();

// Sets the title alone: for a module loaded later (measurement_launcher.h), which holds a
// copy of this state of its own.
void SetApplicationTitle(const QString& title);

// The stand-in for "MS Sans Serif", which Linux does not have, at a height in pixels:
// Liberation Sans, whose letters are as wide as those of the sans fonts the windows
// were laid out for, so that the captions fit the fixed control sizes and most results
// their boxes; DejaVu Sans, wider, where Liberation is not installed. Pixel heights keep
// text and the fixed control positions in proportion at any scaling.
QFont FormFont(int pixel_height, QFont::Weight weight = QFont::Normal);

// Places a window's client area in the middle of its screen; the forms open there.
void CentreOnScreen(QWidget* window);

// Shows the error in a modal box over the active window: its message and a full stop,
// the application title as caption, the critical icon and one OK button. Returns once
// the user has closed it.
void ShowError(const std::exception& error);

// Shows the exception being handled (call it in a catch block) as ShowError does, with
// "Out of memory." for std::bad_alloc, whose own message means nothing to a user, and
// "Unknown error." for what is not a std::exception. Never throws: should there not be
// the memory even for the box, the message goes to standard error. Guarded (guarded.h)
// calls it for every handler.
void ShowCurrentError() noexcept;

}  // namespace koberlin
