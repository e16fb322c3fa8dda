#pragma once
// The main window's edit boxes as the calculation flow's text slots. Texts cross as
// Latin-1, one byte per character, the character set the parser and formatter were
// written for; a character outside it reads as '?', which the parser skips.

#include <QLineEdit>
#include <array>
#include <string>

#include "calc/calculate.h"

namespace koberlin {

class LineEditSlots final : public TextSlots {
 public:
  // One edit per Slot, in the order of its members.
  explicit LineEditSlots(const std::array<QLineEdit*, 5>& edits) : edits_(edits) {}

  std::string Read(Slot slot) const override;
  // Shown at once: a later step that fails does not take it back.
  void Write(Slot slot, const std::string& text) override;

 private:
  QLineEdit* Edit(Slot slot) const { return edits_[static_cast<std::size_t>(slot)]; }

  std::array<QLineEdit*, 5> edits_;
};

}  // namespace koberlin
