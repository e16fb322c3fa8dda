/*
 * Builds the marker table's titles and rows from a marker's sample. The leading cells are followed
 * by either a transmission's gain, phase and delay or a reflection's quantity texts, and the error
 * comes last. For a reflection it also gives the calculator exact texts of the coefficient and of
 * the port's reference.
 */
#include "sweep/marker_row.h"

#include "run/sample_run.h"
#include "run/trace_names.h"
#include "sweep/sample_result.h"
#include "text/shortest_decimal.h"

namespace koberlin::sweep {
namespace {

// The reflection coefficient the run worked with, as a text the calculator reads back to
// the same stored values: its three-decimal text would shift every result it gives.
std::string ExactEntry(const TComplex& gamma) {
  // The sign of the imaginary part is removed and written as " - j" or " + j", so the text reads
  // "re - jim" and not "re + j-im".
  Real6::Fields im = gamma.Im.ToFields();
  const bool negative = im.negative;
  im.negative = false;
  std::string text = ShortestDecimal(gamma.Re);
  text += negative ? " - j" : " + j";
  AppendShortestDecimal(Real6::FromFields(im), text);
  return text;
}

}  // namespace

std::array<std::string_view, kMarkerColumnCount> MarkerColumnTitles() {
  std::array<std::string_view, kMarkerColumnCount> titles{"Marker", "File", "Frequency (Hz)",
                                                          "Port"};
  // Titles come from the same quantity tables that RowOf fills cells from, so each title lines up
  // with its column by index.
  for (std::size_t q = 0; q < kQuantityCount; ++q)
    titles[kFirstQuantityColumn + q] = kQuantities[q].label;
  for (std::size_t t = 0; t < kTransmissionQuantities.size(); ++t)
    titles[kFirstTransmissionColumn + t] = InfoOf(kTransmissionQuantities[t]).label;
  // The last column holds the error for both kinds of row.
  titles.back() = "Error";
  return titles;
}

std::string PortText(const Sweep& sweep, const SampleRef& at) {
  // A reflection's port is its zero-based trace index plus one: trace 1 is written "2".
  if (!at.transmission) return std::to_string(at.trace + 1);
  const Trace& trace = sweep.transmissions[at.trace];
  return run::EntryIndices(sweep.reflections.size(), trace.to, trace.from);
}

MarkerRow RowOf(std::span<const Sweep> sweeps, const Marker& marker) {
  const SampleRef& at = marker.at;
  const Sweep& sweep = sweeps[at.sweep];
  MarkerRow row;
  row.cells[0] = std::string(1, marker.letter);
  row.cells[1] = run::BaseName(sweep.file);
  row.cells[2] = FrequencyText(sweep, at.sample);
  row.cells[3] = PortText(sweep, at);
  if (at.transmission) {
    run::Transmission result = TransmissionResult(sweep, at.trace, at.sample);
    row.cells[kFirstTransmissionColumn] = std::move(result.gain_text);
    row.cells[kFirstTransmissionColumn + 1] = std::move(result.phase_text);
    row.cells[kFirstTransmissionColumn + 2] = std::move(result.delay_text);
    row.cells.back() = std::move(result.error);
    return row;
  }
  run::Result result = SampleResult(sweep, at.trace, at.sample);
  for (std::size_t q = 0; q < kQuantityCount; ++q)
    row.cells[kFirstQuantityColumn + q] = result.texts[q];
  row.cells.back() = std::move(result.error);
  // The gamma text is set only when the coefficient's text was written, so a run that failed
  // before it leaves gamma empty.
  if (!result.text(Quantity::kReflCoeff).empty()) row.gamma = ExactEntry(result.values.ReflCoeff);
  // The reference is read only for reflections; a transmission row returns above with z0 left
  // empty.
  row.z0 = ShortestDecimal(run::PortReference(sweep.record.header, at.trace).Re);
  return row;
}

}  // namespace koberlin::sweep
