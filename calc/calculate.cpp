#include "calc/calculate.h"

#include "calc/quantity_text.h"
#include "core/reflection.h"
#include "text/lengths.h"
#include "text/parse_complex.h"

namespace koberlin::inline KOBERLIN_ARITHMETIC {
namespace {

TComplex ReadEntry(const TextSlots& slots, Slot slot) {
  return ParseEntry(slots.Read(slot));
}

// Return loss from a polar reflection coefficient: the magnitude becomes -20 log10 of
// itself, formed in extended precision and stored once; the angle stays.
TComplex ToDecibels(TComplex polar_gamma) {
  polar_gamma.Re = Real6::Store(Log10(polar_gamma.Re).Load() * -20);
  return polar_gamma;
}

// Writes a box with the text of a stored value, unless the slots want no texts.
void Show(TextSlots& slots, Slot slot, TComplex value) {
  if (slots.WantsTexts()) slots.Write(slot, QuantityText(QuantityOf(slot), value));
}

// Each Show step derives one quantity from this run's reflection coefficient, stores it
// and writes its box at once, so a later failure leaves it on show.
void ShowReflCoeff(TextSlots& slots, const CalcValues& v) {
  Show(slots, Slot::kReflection, v.ReflCoeff);
}

void ShowImpedance(TextSlots& slots, CalcValues& v) {
  v.Impedance = GammaToZ(v.ReflCoeff, v.Z0);
  Show(slots, Slot::kImpedance, v.Impedance);
}

// The return loss and the VSWR both start from RectToPolar(ReflCoeff), which the caller
// works out once for the two: the second would give the same bytes again.
void ShowReturnLoss(TextSlots& slots, CalcValues& v, TComplex polar_gamma) {
  v.PolarReflCoeff = polar_gamma;
  v.RL = ToDecibels(polar_gamma);
  Show(slots, Slot::kReturnLoss, v.RL);
}

void ShowVSWR(TextSlots& slots, CalcValues& v, TComplex polar_gamma) {
  v.PolarReflCoeff = polar_gamma;
  v.VSWR = PolarGammaToVSWR(polar_gamma);
  Show(slots, Slot::kVswr, v.VSWR);
}

// The steps after the reflection coefficient is known, in mode cmReflCoeff.
void ShowFromReflCoeff(TextSlots& slots, CalcValues& v) {
  ShowImpedance(slots, v);
  const TComplex polar_gamma = RectToPolar(v.ReflCoeff);
  ShowReturnLoss(slots, v, polar_gamma);
  ShowVSWR(slots, v, polar_gamma);
}

void FromReflCoeff(TextSlots& slots, CalcValues& v) {
  v.ReflCoeff = ReadEntry(slots, Slot::kReflection);
  ShowFromReflCoeff(slots, v);
}

void FromReturnLoss(TextSlots& slots, CalcValues& v) {
  // The sign of a bare return loss does not change |gamma|: only the magnitude is used.
  TComplex polar = RectToPolar(ReadEntry(slots, Slot::kReturnLoss));
  v.RL = polar;
  polar.Re = DecibelsToMagnitude(Real6::Store(-polar.Re.Load()));
  v.ReflCoeff = PolarToRect(polar);
  ShowReflCoeff(slots, v);
  ShowImpedance(slots, v);
  ShowVSWR(slots, v, RectToPolar(v.ReflCoeff));
}

void FromVSWR(TextSlots& slots, CalcValues& v) {
  v.VSWR = RectToPolar(ReadEntry(slots, Slot::kVswr));
  v.ReflCoeff = VSWRToGamma(v.VSWR);
  ShowReflCoeff(slots, v);
  ShowImpedance(slots, v);
  ShowReturnLoss(slots, v, RectToPolar(v.ReflCoeff));
}

// The steps after the impedance is known, in mode cmImpedance.
void ShowFromImpedance(TextSlots& slots, CalcValues& v) {
  v.ReflCoeff = ZToGamma(v.Impedance, v.Z0);
  ShowReflCoeff(slots, v);
  const TComplex polar_gamma = RectToPolar(v.ReflCoeff);
  ShowReturnLoss(slots, v, polar_gamma);
  ShowVSWR(slots, v, polar_gamma);
}

void FromImpedance(TextSlots& slots, CalcValues& v) {
  v.Impedance = ReadEntry(slots, Slot::kImpedance);
  ShowFromImpedance(slots, v);
}

void FromMode(TCalcMode mode, TextSlots& slots, CalcValues& values) {
  switch (mode) {
    case cmReflCoeff:
      FromReflCoeff(slots, values);
      break;
    case cmReturnLoss:
      FromReturnLoss(slots, values);
      break;
    case cmVSWR:
      FromVSWR(slots, values);
      break;
    case cmImpedance:
      FromImpedance(slots, values);
      break;
  }
}

}  // namespace

TComplex ParseEntry(std::string_view text) {
  return ParseComplex(text.substr(0, kTextWindow));
}

void Calculate(std::optional<TCalcMode> mode, TextSlots& slots, CalcValues& values) {
  const ExtendedScope scope;
  // Z0 comes first, so a Z0 that overflows stops the run before any box is touched.
  values.Z0 = ReadEntry(slots, Slot::kReference);
  if (mode) FromMode(*mode, slots, values);
}

void CalculateWithZ0(TCalcMode mode, TComplex z0, TextSlots& slots, CalcValues& values) {
  const ExtendedScope scope;
  values.Z0 = z0;
  FromMode(mode, slots, values);
}

void CalculateFromReflCoeff(TComplex refl_coeff, TComplex z0, TextSlots& slots,
                            CalcValues& values) {
  const ExtendedScope scope;
  values.Z0 = z0;
  values.ReflCoeff = refl_coeff;
  ShowReflCoeff(slots, values);
  ShowFromReflCoeff(slots, values);
}

void CalculateFromImpedance(TComplex impedance, TComplex z0, TextSlots& slots, CalcValues& values) {
  const ExtendedScope scope;
  values.Z0 = z0;
  values.Impedance = impedance;
  Show(slots, Slot::kImpedance, impedance);
  ShowFromImpedance(slots, values);
}

Slot InputSlotOf(TCalcMode mode) {
  switch (mode) {
    case cmReflCoeff:
      return Slot::kReflection;
    case cmReturnLoss:
      return Slot::kReturnLoss;
    case cmVSWR:
      return Slot::kVswr;
    case cmImpedance:
      break;
  }
  return Slot::kImpedance;
}

void Clear(TextSlots& slots) {
  for (Slot slot : {Slot::kReflection, Slot::kReturnLoss, Slot::kVswr, Slot::kImpedance})
    slots.Write(slot, std::string());
}

}  // namespace koberlin::inline KOBERLIN_ARITHMETIC
