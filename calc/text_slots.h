#pragma once
// The five text slots that the calculation flow reads and writes: the window's edit boxes,
// or plain strings. Text only, the same for every arithmetic backend.

#include <array>
#include <cstddef>
#include <string>

namespace koberlin {

enum TCalcMode { cmReflCoeff, cmReturnLoss, cmVSWR, cmImpedance };

// What a slot holds: a quantity's text, or the reference impedance Z0's. The calculator
// window maps its edit boxes onto these, in this order.
enum class Slot { kReflection, kReturnLoss, kVswr, kImpedance, kReference };

// Where the flow reads and writes its texts. A write takes effect at once.
class TextSlots {
 public:
  virtual ~TextSlots() = default;
  virtual std::string Read(Slot slot) const = 0;
  virtual void Write(Slot slot, const std::string& text) = 0;
  // Whether the flow writes its results' texts at all: a reader of the stored values alone
  // says no, and the flow then skips their formatting. The entry's own slot is read as ever.
  virtual bool WantsTexts() const { return true; }
};

// Five plain strings, for the batch converter and for tests.
class StringSlots final : public TextSlots {
 public:
  std::string Read(Slot slot) const override { return texts_[Index(slot)]; }
  void Write(Slot slot, const std::string& text) override { texts_[Index(slot)] = text; }

 private:
  static std::size_t Index(Slot slot) { return static_cast<std::size_t>(slot); }
  std::array<std::string, 5> texts_;
};

}  // namespace koberlin
