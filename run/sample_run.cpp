#include "run/sample_run.h"

#include "core/expects.h"
#include "core/float_error.h"
#include "core/reflection.h"
#include "run/extras.h"
#include "run/result_slots.h"

namespace koberlin::run {
namespace {

using touchstone::Format;
using touchstone::Header;
using touchstone::Parameter;

// The load impedance a one-port value of another kind than S stands for. Version 1 files
// write these normalised to the reference (Z/R, Y*R, ...), version 2 files in ohms and
// siemens. H11 of one port is an impedance and G11 an admittance.
TComplex ImpedanceOf(const Header& header, TComplex value, TComplex reference) {
  const bool normalised = header.version == 1;
  switch (header.parameter) {
    case Parameter::Z:
    case Parameter::H:
      return normalised ? CMul(value, reference) : value;
    case Parameter::Y:
    case Parameter::G:
    case Parameter::S:
      break;
  }
  return CDiv(normalised ? reference : COne, value);
}

// The run of a sample whose stored value `value()` gives, or throws.
template <typename Value>
void Run(const Header& header, std::size_t port, const Value& value, Result& result, Texts texts) {
  result.ClearTexts();
  // The flow reads no box here: the value comes stored, with Z0 as a value too.
  ResultSlots slots("", result, texts);
  try {
    const TComplex z0 = PortReference(header, port);
    const TComplex stored = value();
    if (header.parameter == Parameter::S) {
      CalculateFromReflCoeff(stored, z0, slots, result.values);
    } else {
      CalculateFromImpedance(ImpedanceOf(header, stored, z0), z0, slots, result.values);
    }
    WriteExtras(result, texts);
  } catch (const FloatingPointError& e) {
    result.error = ShownMessage(e);
  }
}

}  // namespace

TComplex SampleValue(Format format, const touchstone::Entry& entry) {
  const Real6 second = Real6::Store(entry.second);
  switch (format) {
    case Format::RI:
      return {Real6::Store(entry.first), second};
    case Format::MA:
      return PolarToRect({Real6::Store(entry.first), second});
    case Format::DB:
      break;
  }
  const ExtendedParts db = entry.first.Unpack();
  if (db.kind == ExtendedParts::Kind::kInfinity && db.negative) {
    return PolarToRect({Real6{}, second});  // "-inf" dB, as Entry keeps it
  }
  return PolarToRect({DecibelsToMagnitude(Real6::Store(entry.first)), second});
}

TComplex PortReference(const Header& header, std::size_t port) {
  KOBERLIN_EXPECTS(port < header.references.size());
  return {Real6::Store(header.references[port]), Real6{}};
}

TComplex SampleImpedance(const Header& header, const touchstone::Entry& entry, TComplex reference) {
  const ExtendedScope scope;
  const TComplex value = SampleValue(header.format, entry);
  if (header.parameter == Parameter::S) return GammaToZ(value, reference);
  return ImpedanceOf(header, value, reference);
}

void RunSample(const Header& header, std::size_t port, const touchstone::Entry& entry,
               Result& result, Texts texts) {
  Run(
      header, port, [&] { return SampleValue(header.format, entry); }, result, texts);
}

void RunStoredSample(const Header& header, std::size_t port, const TComplex& value, Result& result,
                     Texts texts) {
  Run(
      header, port, [&] { return value; }, result, texts);
}

}  // namespace koberlin::run
