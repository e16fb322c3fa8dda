#include "touchstone/port_entry.h"

#include "core/reflection.h"

namespace koberlin::touchstone {
namespace {

// The load impedance a one-port entry of another kind than S stands for. Version 1 files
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

}  // namespace

TComplex EntryValue(Format format, const Entry& entry) {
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
  // As the calculator turns a return loss into |gamma|, with the opposite sign.
  return PolarToRect({Pow10(Real6::Store(Real6::Store(entry.first).Load() / 20)), second});
}

void ConvertEntry(const Header& header, std::size_t port, const Entry& entry, TextSlots& slots,
                  CalcValues& values) {
  const TComplex z0{Real6::Store(header.references[port]), Real6{}};
  const TComplex value = EntryValue(header.format, entry);
  if (header.parameter == Parameter::S) {
    CalculateFromReflCoeff(value, z0, slots, values);
  } else {
    CalculateFromImpedance(ImpedanceOf(header, value, z0), z0, slots, values);
  }
}

}  // namespace koberlin::touchstone
