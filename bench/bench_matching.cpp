// One design of each kind, as the converter asks for each load: the L networks (alone and
// rebuilt with standard parts), the shunt stubs and the quarter-wave transformers.

#include <benchmark/benchmark.h>

#include "core/reflection.h"
#include "matching/e_series.h"
#include "matching/l_network.h"
#include "matching/quarter_wave.h"
#include "matching/stub.h"

namespace {

using namespace koberlin;

const TComplex kZ0{Real6::Store(50), Real6{}};
// Pozar's 60 − j80 ohms on 50 ohms: neither real nor near a guard.
const TComplex kLoad{Real6::Store(60), Real6::Store(-80)};
const TComplex kLoadGamma = ZToGamma(kLoad, kZ0);
// 30 + j40 ohms: inside both circles, so all four L networks.
const TComplex kFourWays{Real6::Store(30), Real6::Store(40)};
const TComplex kComplexZ0{Real6::Store(50), Real6::Store(20)};
const Real6 kFrequency = Real6::Store(Extended(245) * 10000000);

void LNetworks(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(matching::DesignLNetworks(kFourWays, kZ0, kFrequency));
  }
}
void LNetworksOnComplexZ0(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(matching::DesignLNetworks(kFourWays, kComplexZ0, kFrequency));
  }
}
// Each network judged through the calculator's flow: not part of a design, shown for scale.
void LNetworksWithStandardParts(benchmark::State& state) {
  const auto networks = matching::DesignLNetworks(kFourWays, kZ0, kFrequency);
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        matching::WithStandardParts(networks, matching::Series::kE24, kFourWays, kZ0, kFrequency));
  }
}
void ShuntStubs(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(matching::DesignShuntStubs(kLoadGamma, kZ0));
}
void QuarterWave(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(matching::DesignQuarterWave(kLoadGamma, kZ0));
}

BENCHMARK(LNetworks);
BENCHMARK(LNetworksOnComplexZ0);
BENCHMARK(LNetworksWithStandardParts);
BENCHMARK(ShuntStubs);
BENCHMARK(QuarterWave);

}  // namespace
