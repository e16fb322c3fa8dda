#include "ui/line_edit_slots.h"

namespace koberlin {

std::string LineEditSlots::Read(Slot slot) const {
  return Edit(slot)->text().toLatin1().toStdString();
}

void LineEditSlots::Write(Slot slot, const std::string& text) {
  QLineEdit* edit = Edit(slot);
  edit->setText(QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())));
  // A result wider than its box shows its beginning, the number, rather than its unit.
  edit->setCursorPosition(0);
}

}  // namespace koberlin
