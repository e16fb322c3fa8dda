#pragma once
// The program's pictures, drawn by scripts/draw_pictures.py and compiled in (pictures.qrc.in).
// The forms take their buttons' glyphs from here, not from their .ui files: Qt loads a .ui
// file's icons by guessing their format, which is slow (pictures.cpp).

#include <QIcon>

// kProgramIconSizes: the sizes in pixels the program icon is drawn at, from
// ui/pictures/icon/sizes.cmake.
#include "ui/pictures/icon_sizes.h"

namespace koberlin {

// Starts decoding the program icon's pictures on another thread, so that start-up makes
// the main window meanwhile. Call from the GUI thread.
void StartReadingProgramIcon();

// The program's icon at all those sizes: the window icon and the About box's picture.
// Takes the pictures that StartReadingProgramIcon began to decode, waiting for them if
// need be, or else decodes them itself.
QIcon ProgramIcon();

// A button's 16 x 16 glyph, also at twice that size for high-density screens, with its
// greyed image for the disabled button, by the name of its files: "calculator", "eraser"
// or "tick".
QIcon ButtonGlyph(const QString& name);

}  // namespace koberlin
