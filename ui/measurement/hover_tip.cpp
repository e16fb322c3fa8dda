#include "ui/measurement/hover_tip.h"

#include <QToolTip>
#include <limits>

namespace koberlin::measurement {

void ShowHoverTip(QPoint global, const QString& text, QWidget* view) {
  // -1 would be Qt's default, which hides it after a few seconds.
  QToolTip::showText(global, text, view, {}, std::numeric_limits<int>::max());
}

}  // namespace koberlin::measurement
