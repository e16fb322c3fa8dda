#include "core/extended.h"

namespace koberlin::inline KOBERLIN_ARITHMETIC {
namespace {

void SetControlWord(std::uint16_t word) {
  __asm__ volatile("fldcw %0" : : "m"(word) : "memory");
}

}  // namespace

void ExtendedScope::Define() {
  changed_ = true;
  SetControlWord(static_cast<std::uint16_t>((saved_ & ~kDefinedBits) | kDefinedValue));
}

void ExtendedScope::Restore() {
  // Exceptions flagged while they were masked would trap at the caller's next instruction
  // once its own word unmasks them.
  __asm__ volatile("fnclex" : : : "memory");
  SetControlWord(saved_);
}

}  // namespace koberlin::inline KOBERLIN_ARITHMETIC
