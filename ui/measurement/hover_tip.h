#pragma once
// The views' hover readout: the text of the sample under the pointer, shown as a tooltip
// that stays while the pointer rests. Qt's own tooltips go after some seconds, too soon to
// read a sample's lines and compare them with a marker's.

#include <QPoint>
#include <QString>

class QWidget;

namespace koberlin::measurement {

// Shows `text` at `global` over `view` until the pointer moves to another sample, leaves
// the view or the text is hidden; an empty text hides it.
void ShowHoverTip(QPoint global, const QString& text, QWidget* view);

}  // namespace koberlin::measurement
