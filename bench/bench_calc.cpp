// One full Calculate per mode, as a press of the Calculate button does it.

#include <benchmark/benchmark.h>

#include "calc/calculate.h"

namespace {

using koberlin::Slot;

void Run(benchmark::State& state, koberlin::TCalcMode mode, Slot input, const char* text) {
  koberlin::StringSlots slots;
  slots.Write(Slot::kReference, "50");
  slots.Write(input, text);
  koberlin::CalcValues values;
  for (auto _ : state) {
    koberlin::Calculate(mode, slots, values);
    benchmark::DoNotOptimize(values);
  }
}

void FromReflCoeff(benchmark::State& s) {
  Run(s, koberlin::cmReflCoeff, Slot::kReflection, "0.2 + j0.3");
}
void FromReturnLoss(benchmark::State& s) {
  Run(s, koberlin::cmReturnLoss, Slot::kReturnLoss, "-30 < -124");
}
void FromVSWR(benchmark::State& s) {
  Run(s, koberlin::cmVSWR, Slot::kVswr, "2 < 45");
}
void FromImpedance(benchmark::State& s) {
  Run(s, koberlin::cmImpedance, Slot::kImpedance, "50 - j25");
}

BENCHMARK(FromReflCoeff);
BENCHMARK(FromReturnLoss);
BENCHMARK(FromVSWR);
BENCHMARK(FromImpedance);

}  // namespace
