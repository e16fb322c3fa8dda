#pragma once
// The calculation flow behind the Calculate and Clear buttons, free of any GUI. It reads
// and writes five text slots (the window's edit boxes, or plain strings) and the five
// stored values. Z0 is read first; the mode's box is read next; the reflection coefficient
// is derived and each output slot is written the moment its value is known, in the order
// reflection coefficient, impedance, return loss, VSWR. A FloatingPointError ends the run and
// propagates unchanged: slots already written keep their new text.

#include <optional>
#include <string_view>

#include "calc/text_slots.h"
#include "core/complex.h"

namespace koberlin::inline KOBERLIN_ARITHMETIC {

// The box a mode reads its entry from; the flow never writes it.
Slot InputSlotOf(TCalcMode mode);

// The main window's stored values; each run writes a value before it reads it.
struct CalcValues {
  TComplex ReflCoeff;
  TComplex Z0;
  TComplex Impedance;
  TComplex RL;    // polar: return loss in dB, angle of the reflection coefficient
  TComplex VSWR;  // polar: standing-wave ratio, angle of the reflection coefficient
  // |ReflCoeff| and its angle in degrees, as the return loss and the VSWR take them.
  TComplex PolarReflCoeff;
};

// Runs one calculation. With no mode only Z0 is read and stored. The arithmetic's state
// (the x87 control word) is set for the run and the caller's given back afterwards.
void Calculate(std::optional<TCalcMode> mode, TextSlots& slots, CalcValues& values);

// An entry as the flow parses it: its first kTextWindow characters (text/lengths.h).
TComplex ParseEntry(std::string_view text);

// The run of Calculate after its first step, with `z0` what ParseEntry gives for the text
// in the reference slot, for many entries under one Z0 text: it is parsed once for them all.
void CalculateWithZ0(TCalcMode mode, TComplex z0, TextSlots& slots, CalcValues& values);

// The flow from a value that was read rather than typed, as a file gives it: a reflection
// coefficient or a load impedance, already stored, with Z0 as a value too. The value's
// own slot gets the text the calculator writes for it, and the other slots follow in the
// order and with the steps of the mode's run after its entry is parsed, so every text is
// the one the same value typed in would give. Errors and the arithmetic's state as for
// Calculate.
void CalculateFromReflCoeff(TComplex refl_coeff, TComplex z0, TextSlots& slots, CalcValues& values);
void CalculateFromImpedance(TComplex impedance, TComplex z0, TextSlots& slots, CalcValues& values);

// Empties the four quantity slots; the reference slot and the values are left alone.
void Clear(TextSlots& slots);

}  // namespace koberlin::inline KOBERLIN_ARITHMETIC
