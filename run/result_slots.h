#pragma once
// A result's texts as the flow's text slots: the flow writes each quantity straight into
// the result, with no copy, and reads the entry from it. Z0's text is held alongside.
// With Texts::kSkipped the flow writes none of its results' texts.

#include <string>

#include "calc/text_slots.h"
#include "run/result.h"

namespace koberlin::run {

class ResultSlots final : public TextSlots {
 public:
  ResultSlots(const std::string& z0_text, Result& result, Texts texts = Texts::kWritten)
      : z0_text_(z0_text), result_(result), texts_(texts) {}

  std::string Read(Slot slot) const override {
    return slot == Slot::kReference ? z0_text_ : result_.text(QuantityOf(slot));
  }
  void Write(Slot slot, const std::string& text) override {
    (slot == Slot::kReference ? z0_text_ : result_.text(QuantityOf(slot))) = text;
  }
  bool WantsTexts() const override { return texts_ == Texts::kWritten; }

 private:
  std::string z0_text_;
  Result& result_;
  Texts texts_;
};

}  // namespace koberlin::run
