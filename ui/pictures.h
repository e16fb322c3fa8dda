#pragma once
// The program's pictures, drawn by pictures/draw.py and compiled in (pictures.qrc), each
// at its own size and at twice that size for high-density screens. The forms take their
// buttons' glyphs from here, not from their .ui files: Qt loads a .ui file's icons by
// guessing their format, which is slow (pictures.cpp).

#include <QIcon>

namespace koberlin {

// The program's icon, 32 x 32: the window icon and the About box's picture.
QIcon ProgramIcon();

// A button's 16 x 16 glyph with its greyed image for the disabled button, by the name of
// its files: "calculator", "eraser" or "tick".
QIcon ButtonGlyph(const QString& name);

}  // namespace koberlin
