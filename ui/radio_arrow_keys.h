#pragma once
// The radio buttons' arrow keys as desktop radio groups have them: Up and Left select
// the one before, Down and Right the one after, and from the last the keys go round to
// the first. Qt alone moves only towards buttons that lie in the arrow's direction, so
// in a column Left and Right do nothing and the ends are dead ends.

#include <QList>
#include <QRadioButton>

namespace koberlin {

// `group` in its order on the screen; the keys work while one of them has the focus.
void CycleWithArrowKeys(const QList<QRadioButton*>& group);

}  // namespace koberlin
