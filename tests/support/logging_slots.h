#pragma once
// Text slots that log every read and write, for the tests and fuzz targets that check the
// order in which the calculation flow uses its boxes.

#include <string>
#include <utility>
#include <vector>

#include "calc/text_slots.h"

namespace koberlin::test {

struct SlotAccess {
  enum class Kind { kRead, kWrite };
  Kind kind;
  Slot slot;
  std::string text;  // what a write wrote; empty for a read

  friend bool operator==(const SlotAccess&, const SlotAccess&) = default;
};

inline const char* NameOf(Slot slot) {
  static const char* const names[] = {"reflection", "return loss", "VSWR", "impedance",
                                      "reference"};
  return names[static_cast<int>(slot)];
}

// "read reference", "write return loss".
inline std::string Describe(const SlotAccess& access) {
  return (access.kind == SlotAccess::Kind::kRead ? "read " : "write ") +
         std::string(NameOf(access.slot));
}

class LoggingSlots final : public TextSlots {
 public:
  std::string Read(Slot slot) const override {
    log_.push_back({SlotAccess::Kind::kRead, slot, {}});
    return texts_.Read(slot);
  }
  void Write(Slot slot, const std::string& text) override {
    log_.push_back({SlotAccess::Kind::kWrite, slot, text});
    texts_.Write(slot, text);
  }

  // Sets or looks at a text without logging it.
  void Set(Slot slot, std::string text) { texts_.Write(slot, std::move(text)); }
  std::string Text(Slot slot) const { return texts_.Read(slot); }

  const std::vector<SlotAccess>& Log() const { return log_; }
  std::vector<std::string> LogLines() const {
    std::vector<std::string> lines;
    for (const SlotAccess& access : log_) lines.push_back(Describe(access));
    return lines;
  }

 private:
  mutable std::vector<SlotAccess> log_;
  StringSlots texts_;
};

}  // namespace koberlin::test
