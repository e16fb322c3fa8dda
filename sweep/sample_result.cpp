#include "sweep/sample_result.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "run/sample_run.h"
#include "text/format_eng.h"

namespace koberlin::sweep {
namespace {

// The converter writes the delay to three places, as every plain result.
constexpr int kPlaces = 3;

template <typename Record>
const Record* Find(const std::vector<Record>& records, std::size_t sample) {
  const auto it = std::lower_bound(records.begin(), records.end(), sample,
                                   [](const Record& r, std::size_t s) { return r.sample < s; });
  return it != records.end() && it->sample == sample ? &*it : nullptr;
}

TComplex StoredValue(const Trace& trace, std::size_t sample) {
  return {Real6::FromDouble(trace.re[sample]), Real6::FromDouble(trace.im[sample])};
}

}  // namespace

std::string ShortestHertz(double hertz) {
  std::array<char, 400> digits{};  // a double's plain decimal needs up to 309 + 17 places
  const auto [end, ec] =
      std::to_chars(digits.data(), digits.data() + digits.size(), hertz, std::chars_format::fixed);
  return {digits.data(), end};
}

std::optional<TComplex> ReflectionInput(const Sweep& sweep, std::size_t trace, std::size_t sample) {
  const ReflectionRecord& record = sweep.record.reflections[trace];
  if (const FailedSample* failed = Find(record.failures, sample)) return failed->input;
  return record.inputs.empty() ? StoredValue(sweep.reflections[trace], sample)
                               : record.inputs[sample];
}

run::Result SampleResult(const Sweep& sweep, std::size_t trace, std::size_t sample,
                         run::Texts texts) {
  run::Result result;
  const std::optional<TComplex> input = ReflectionInput(sweep, trace, sample);
  if (!input) {
    result.error = Find(sweep.record.reflections[trace].failures, sample)->error;
    return result;
  }
  run::RunStoredSample(sweep.record.header, trace, *input, result, texts);
  return result;
}

run::Transmission TransmissionResult(const Sweep& sweep, std::size_t trace, std::size_t sample) {
  const TransmissionRecord& record = TransmissionRecordOf(sweep, trace);
  run::Transmission result;
  if (const FailedSample* failed = Find(record.failures, sample)) {
    result.error = failed->error;
    return result;
  }
  run::RunStoredTransmission(StoredValue(sweep.transmissions[trace], sample), result);
  if (result.failed()) return result;
  if (const auto* undelayed = Find(record.undelayed, sample)) {
    result.error = undelayed->error;
    return result;
  }
  result.delay_s = record.delays[sample];
  result.delay_text = FormatEng(result.delay_s, kPlaces, Unit::kSeconds);
  return result;
}

std::string FrequencyText(const Sweep& sweep, std::size_t sample) {
  if (const auto* kept = Find(sweep.record.frequency_texts, sample)) return kept->hertz;
  return ShortestHertz(sweep.frequency_hz[sample]);
}

}  // namespace koberlin::sweep
