#pragma once
// A result can be wider than its edit box, which then shows only its beginning (the
// number) and hides the rest (the unit, the angle). The box's tooltip shows it whole.

#include <QLineEdit>

namespace koberlin {

// From now on, whenever the text changes (typed, pasted or written by a calculation),
// the box's tooltip is the whole text while the text is wider than the room the box
// draws it in, and there is no tooltip while it fits.
void ShowWholeTextInToolTip(QLineEdit* edit);

}  // namespace koberlin
