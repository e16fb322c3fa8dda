#include "run/matched_sample.h"

#include <optional>

#include "calc/calculate.h"
#include "core/float_error.h"
#include "run/extras.h"
#include "run/result_slots.h"
#include "run/sample_run.h"
#include "text/number_reader.h"

namespace koberlin::run {

Real6 StoredHertz(std::string_view hertz) {
  const std::optional<Extended> value = ReadNumber(hertz);
  // Only a value beyond the extended range is not read.
  if (!value) throw FloatingPointError(FloatingPointError::Kind::Overflow);
  return Real6::Store(*value);
}

void RunMatchedSample(const touchstone::Header& header, std::size_t port,
                      const touchstone::Entry& entry, std::string_view hertz,
                      const matching::BuiltNetwork& network, Result& result, Texts texts) {
  result.ClearTexts();
  ResultSlots slots("", result, texts);
  try {
    const TComplex z0 = PortReference(header, port);
    const TComplex load = SampleImpedance(header, entry, z0);
    const TComplex seen =
        matching::InputImpedance(network.topology, network.series, network.shunt, load, StoredHertz(hertz));
    CalculateFromImpedance(seen, z0, slots, result.values);
    WriteExtras(result, texts);
  } catch (const FloatingPointError& e) {
    result.error = ShownMessage(e);
  }
}

}  // namespace koberlin::run
