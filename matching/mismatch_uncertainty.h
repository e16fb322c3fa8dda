#pragma once
// The mismatch between a source and a load, each given by its reflection coefficient
// (rectangular, as the flow stores it): how far the power that reaches the load may stray
// when only the magnitudes are known, the loss each port's own mismatch costs, and, when
// both phases are known, where the power actually lies. Every figure is stored by the
// store rule step by step, as the calculator's other conversions are.

#include <optional>
#include <string>

#include "core/complex.h"

namespace koberlin::matching {

// Whether the entries carry a phase (complex entries) or stand for magnitudes only (a
// VSWR or a return loss, whose angle says nothing about the port).
enum class Phases { kKnown, kUnknown };

// All in dB but `product`.
struct MismatchUncertainty {
  Real6 product;      // |Gs| |Gl|, the moduli as RectToPolar stores them
  Real6 upper;        // 20 log10(1 + product)
  Real6 lower;        // 20 log10(1 - product)
  Real6 source_loss;  // MismatchLoss of each port alone (core/mismatch.h)
  Real6 load_loss;
  // With known phases: error = 20 log10|1 - Gs Gl|, which lies within [lower, upper], and
  // factor = 10 log10((1 - |Gs|^2)(1 - |Gl|^2) / |1 - Gs Gl|^2), the power the load takes
  // against what the source has available, = -(source_loss + load_loss + error).
  std::optional<Real6> error;
  std::optional<Real6> factor;
};

// The figures for source reflection gs and load reflection gl. For a product of 1 or more
// (a port at or beyond the rim of the chart) 1 - product has no logarithm and `lower`
// takes Log10's floor, -400 dB; the losses likewise read 200 dB there, and the error
// -400 dB where Gs Gl is within 1e-20 of 1, the same stand-ins that the other conversions
// give. Throws FloatingPointError (Overflow) only where a modulus or product leaves the
// stored range (components of about 1e19 and more).
MismatchUncertainty WorkOutMismatchUncertainty(TComplex gs, TComplex gl, Phases phases);

// The texts, each a FormatEng in dB with three decimals ("-0.159 dB"); the two that need
// the phases are empty without them.
struct MismatchUncertaintyTexts {
  std::string upper;
  std::string lower;
  std::string source_loss;
  std::string load_loss;
  std::string error;
  std::string factor;

  friend bool operator==(const MismatchUncertaintyTexts&,
                         const MismatchUncertaintyTexts&) = default;
};

MismatchUncertaintyTexts WriteMismatchUncertainty(const MismatchUncertainty& figures);

}  // namespace koberlin::matching
