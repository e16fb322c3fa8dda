#include "matching/matched_sample.h"

#include <optional>

#include "calc/calculate.h"
#include "core/float_error.h"
#include "run/extras.h"
#include "run/result_slots.h"
#include "run/sample_run.h"
#include "text/number_reader.h"

namespace koberlin::matching {

Real6 StoredHertz(std::string_view hertz) {
  const std::optional<Extended> value = ReadNumber(hertz);
  // Only a value beyond the extended range is not read.
  if (!value) throw FloatingPointError(FloatingPointError::Kind::Overflow);
  return Real6::Store(*value);
}

void RunMatchedSample(const touchstone::Header& header, std::size_t port,
                      const touchstone::Entry& entry, std::string_view hertz,
                      const BuiltNetwork& network, run::Result& result, run::Texts texts) {
  result.ClearTexts();
  run::ResultSlots slots("", result, texts);
  try {
    const TComplex z0 = run::PortReference(header, port);
    const TComplex load = run::SampleImpedance(header, entry, z0);
    const TComplex seen =
        InputImpedance(network.topology, network.series, network.shunt, load, StoredHertz(hertz));
    CalculateFromImpedance(seen, z0, slots, result.values);
    run::WriteExtras(result, texts);
  } catch (const FloatingPointError& e) {
    result.error = ShownMessage(e);
  }
}

}  // namespace koberlin::matching
