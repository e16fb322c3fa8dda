#include "ui/radio_arrow_keys.h"

#include <QKeyEvent>

namespace koberlin {

namespace {

class ArrowKeys : public QObject {
 public:
  ArrowKeys(const QList<QRadioButton*>& group, QObject* parent) : QObject(parent), group_(group) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    // The keypad's arrows (with Num Lock off) come with the keypad modifier.
    if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
    int step = 0;
    if (key->key() == Qt::Key_Up || key->key() == Qt::Key_Left) step = -1;
    if (key->key() == Qt::Key_Down || key->key() == Qt::Key_Right) step = 1;
    const qsizetype at = group_.indexOf(static_cast<QRadioButton*>(watched));
    if (step == 0 || at < 0) return false;
    const qsizetype count = group_.size();
    QRadioButton* next = group_[(at + step + count) % count];
    next->setFocus(Qt::TabFocusReason);
    // As the arrow keys of Qt's own groups do: the button is clicked, not only checked.
    next->click();
    return true;
  }

 private:
  QList<QRadioButton*> group_;
};

}  // namespace

void CycleWithArrowKeys(const QList<QRadioButton*>& group) {
  if (group.isEmpty()) return;
  auto* keys = new ArrowKeys(group, group.front());
  for (QRadioButton* button : group) button->installEventFilter(keys);
}

}  // namespace koberlin
