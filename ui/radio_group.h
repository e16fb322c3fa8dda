#pragma once

#include <QList>
#include <QRadioButton>

namespace koberlin {

// Keeps only the checked button of the group in the Tab order, as Windows does, so Tab
// passes over the others. Qt does this by itself only once a button of the group has
// had the focus, and a fresh window would otherwise stop at all four.
void KeepTabStopOnChecked(const QList<QRadioButton*>& group);

}  // namespace koberlin
