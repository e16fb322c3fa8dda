#include "ui/radio_group.h"

namespace koberlin {

namespace {

void MoveTabStop(const QList<QRadioButton*>& group) {
  for (QRadioButton* button : group) {
    const int policy = button->focusPolicy();
    const int wanted = button->isChecked() ? policy | Qt::TabFocus : policy & ~Qt::TabFocus;
    button->setFocusPolicy(static_cast<Qt::FocusPolicy>(wanted));
  }
}

}  // namespace

void KeepTabStopOnChecked(const QList<QRadioButton*>& group) {
  for (QRadioButton* button : group) {
    QObject::connect(button, &QRadioButton::toggled, button, [group] { MoveTabStop(group); });
  }
  MoveTabStop(group);
}

}  // namespace koberlin
