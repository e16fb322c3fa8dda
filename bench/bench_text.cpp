// Reading and writing the texts of one calculation; each should stay well under a
// microsecond.
#include <benchmark/benchmark.h>

#include "text/format_eng.h"
#include "text/number_reader.h"
#include "text/parse_complex.h"
#include "text/reading_note.h"

namespace koberlin {
namespace {

void BM_ParseRectangular(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(ParseComplex("0.35 - j0.87"));
}
BENCHMARK(BM_ParseRectangular);

// Includes the PolarToRect of the angle.
void BM_ParsePolar(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(ParseComplex("-30 < -124"));
}
BENCHMARK(BM_ParsePolar);

// The converter asks for a note on every entry, so the common answer, none, should cost a
// fraction of the parse.
void BM_NoteRectangular(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(ReadingNote("0.35 - j0.87"));
}
BENCHMARK(BM_NoteRectangular);

void BM_NotePolar(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(ReadingNote("-30 < -124"));
}
BENCHMARK(BM_NotePolar);

// A line of a typical converter input, longer than std::string keeps without allocating.
void BM_NoteConverterLine(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(ReadingNote("168.038 - j117.465"));
}
BENCHMARK(BM_NoteConverterLine);

void BM_NoteCopiedResult(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(ReadingNote("8.861 dB + <56.310 degs"));
}
BENCHMARK(BM_NoteCopiedResult);

// A note is written out, after the common shapes were tried; that path may allocate.
void BM_NoteGuess(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(ReadingNote("4.026 + j295.364 mohms"));
}
BENCHMARK(BM_NoteGuess);

void BM_FormatRect(benchmark::State& state) {
  const TComplex z{Real6::Store(*ReadNumber("59.589")), Real6::Store(*ReadNumber("41.096"))};
  for (auto _ : state) benchmark::DoNotOptimize(FormatRect(z, Unit::kOhms));
}
BENCHMARK(BM_FormatRect);

void BM_FormatPolar(benchmark::State& state) {
  const TComplex p{Real6::Store(*ReadNumber("8.861")), Real6::Store(*ReadNumber("56.310"))};
  for (auto _ : state) benchmark::DoNotOptimize(FormatPolar(p, Unit::kDecibels));
}
BENCHMARK(BM_FormatPolar);

}  // namespace
}  // namespace koberlin
