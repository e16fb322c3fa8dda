#pragma once
// A result can be wider than its edit box, which then shows only its beginning (the
// number) and hides the rest (the unit, the angle). The box's tooltip shows it whole,
// wrapped at spaces into lines no wider than the screen, so that no number is broken
// across two lines; of a very long entry it shows the start and "…".

#include <QFontMetrics>
#include <QLineEdit>
#include <QString>

namespace koberlin {

// From now on, whenever the text changes (typed, pasted or written by a calculation),
// the box's tooltip is the whole text while the text is wider than the room the box
// draws it in, and there is no tooltip while it fits.
void ShowWholeTextInToolTip(QLineEdit* edit);

// The lines such a tooltip shows, joined by '\n': the text broken at spaces only, each
// line at most `room` pixels wide in `metrics` (and no wider than 80 characters unless a
// single word is); a text longer than any result (kResultLength, text/lengths.h) shows as
// many characters as the longest result and "…", and a word wider than `room` ends the
// text with what of it fits and "…".
QString ToolTipLines(const QString& text, const QFontMetrics& metrics, int room);

}  // namespace koberlin
