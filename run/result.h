#pragma once
// The run service: an entry as typed (run/entry_run.h) or a sample of a network file
// (run/sample_run.h) in, one result record out. The converter, its chart and the
// measurement window take every result from here; nothing else runs the flow (the
// calculator window excepted, which is the flow's own face).

#include <array>
#include <string>

#include "calc/calculate.h"
#include "calc/power_texts.h"
#include "calc/quantities.h"

namespace koberlin::run {

// What one run leaves: the texts of the quantities as the flow wrote them, the error that
// ended it ("" if none, else as the window shows it: "Floating point overflow.") and the
// stored values. An entry's own quantity holds the entry as typed. After an error the
// texts written before it stay, the rest are empty, and the values are not to be used.
struct Result {
  std::array<std::string, kQuantityCount> texts;  // by Quantity; extras only when asked
  std::string error;
  CalcValues values;
  PowerValues power;  // with the extras' texts

  const std::string& text(Quantity quantity) const { return texts[IndexOf(quantity)]; }
  std::string& text(Quantity quantity) { return texts[IndexOf(quantity)]; }
  bool failed() const { return !error.empty(); }

  // Empties every text before the next run; the strings keep their storage, so a result
  // reused from run to run allocates only for texts longer than any before.
  void ClearTexts() {
    for (std::string& text : texts) text.clear();
    error.clear();
  }
};

}  // namespace koberlin::run
