#include "run/entry_run.h"

#include <utility>

#include "core/float_error.h"
#include "run/extras.h"
#include "run/result_slots.h"

namespace koberlin::run {
namespace {

std::optional<TComplex> ParsedZ0(const std::string& z0_text) {
  try {
    return ParseEntry(z0_text);
  } catch (const FloatingPointError&) {
    return std::nullopt;
  }
}

}  // namespace

EntryRun::EntryRun(TCalcMode mode, std::string z0_text, bool extras)
    : mode_(mode), z0_text_(std::move(z0_text)), z0_(ParsedZ0(z0_text_)), extras_(extras) {}

void EntryRun::Run(const std::string& entry, Result& result) const {
  result.ClearTexts();
  ResultSlots slots(z0_text_, result);
  slots.Write(InputSlotOf(mode_), entry);
  try {
    if (z0_) {
      CalculateWithZ0(mode_, *z0_, slots, result.values);
    } else {
      // Z0 is read again and fails again, as in the window.
      Calculate(mode_, slots, result.values);
    }
    if (extras_) WriteExtras(result);
  } catch (const FloatingPointError& e) {
    result.error = ShownMessage(e);
  }
}

void EntryRun::Refuse(const std::string& entry, const std::string& error, Result& result) const {
  result.ClearTexts();
  ResultSlots(z0_text_, result).Write(InputSlotOf(mode_), entry);
  result.error = error;
}

}  // namespace koberlin::run
