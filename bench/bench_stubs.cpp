// One shunt-stub design and one quarter-wave design, as the converter asks for each load.

#include <benchmark/benchmark.h>

#include "core/reflection.h"
#include "matching/quarter_wave.h"
#include "matching/stub.h"

namespace {

using namespace koberlin;

const TComplex kZ0{Real6::Store(50), Real6{}};
// Pozar's 60 − j80 ohms on 50 ohms: neither real nor near a guard.
const TComplex kGamma = ZToGamma(TComplex{Real6::Store(60), Real6::Store(-80)}, kZ0);

void ShuntStubs(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(matching::DesignShuntStubs(kGamma, kZ0));
}
void QuarterWave(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(matching::DesignQuarterWave(kGamma, kZ0));
}

BENCHMARK(ShuntStubs);
BENCHMARK(QuarterWave);

}  // namespace
