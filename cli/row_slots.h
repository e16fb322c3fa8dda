#pragma once
// The text slots of one batch run: the four quantity boxes are the row's own strings, so
// the results land in the row without a copy, and a row reused from entry to entry keeps
// their storage. Z0 is held alongside.

#include <array>
#include <string>

#include "calc/calculate.h"
#include "cli/batch.h"

namespace koberlin::cli {

class RowSlots final : public TextSlots {
 public:
  RowSlots(const std::string& z0, Row& row)
      : z0_(z0), texts_{&row.refl_coeff, &row.return_loss, &row.vswr, &row.impedance, &z0_} {}
  RowSlots(const RowSlots&) = delete;  // texts_ points into z0_
  RowSlots& operator=(const RowSlots&) = delete;

  std::string Read(Slot slot) const override { return *texts_[Index(slot)]; }
  void Write(Slot slot, const std::string& text) override { *texts_[Index(slot)] = text; }

 private:
  static std::size_t Index(Slot slot) { return static_cast<std::size_t>(slot); }

  std::string z0_;
  std::array<std::string*, 5> texts_;  // in the order of Slot
};

}  // namespace koberlin::cli
