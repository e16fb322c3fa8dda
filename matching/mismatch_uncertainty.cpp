#include "matching/mismatch_uncertainty.h"

#include "core/mismatch.h"
#include "core/reflection.h"
#include "text/format_eng.h"

namespace koberlin::matching {

namespace {

// 20 log10(x) of a stored x, Log10's floor included.
Real6 AmplitudeDecibels(Real6 x) {
  return Real6::Store(Log10(x).Load() * 20);
}

std::string DecibelText(Real6 value) {
  return FormatEng(value, 3, Unit::kDecibels);
}

}  // namespace

MismatchUncertainty WorkOutMismatchUncertainty(TComplex gs, TComplex gl, Phases phases) {
  const ExtendedScope scope;
  MismatchUncertainty figures;
  figures.product = Real6::Store(CAbs(gs).Load() * CAbs(gl).Load());
  const Extended product = figures.product.Load();
  figures.upper = AmplitudeDecibels(Real6::Store(1 + product));
  figures.lower = AmplitudeDecibels(Real6::Store(1 - product));
  figures.source_loss = MismatchLoss(ReflectedShare(gs));
  figures.load_loss = MismatchLoss(ReflectedShare(gl));
  if (phases == Phases::kKnown) {
    const Real6 error = AmplitudeDecibels(CAbs(CSub(COne, CMul(gs, gl))));
    figures.error = error;
    // In dB the factor is a sum, so no quotient can overflow near Gs Gl = 1.
    figures.factor =
        Real6::Store(-(figures.source_loss.Load() + figures.load_loss.Load() + error.Load()));
  }
  return figures;
}

MismatchUncertaintyTexts WriteMismatchUncertainty(const MismatchUncertainty& figures) {
  MismatchUncertaintyTexts texts{DecibelText(figures.upper),
                                 DecibelText(figures.lower),
                                 DecibelText(figures.source_loss),
                                 DecibelText(figures.load_loss),
                                 {},
                                 {}};
  if (figures.error) texts.error = DecibelText(*figures.error);
  if (figures.factor) texts.factor = DecibelText(*figures.factor);
  return texts;
}

}  // namespace koberlin::matching
