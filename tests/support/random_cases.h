#pragma once
// How many cases a long randomised test draws: `full`, unless KOBERLIN_RANDOM_CASES_PERCENT
// asks for a share of them (at least one). Under an emulator every case costs ten to twenty
// times what it costs natively, and the native stages already draw the full count from the
// same seeds, so scripts/cross-test draws a tenth there. Fixed and boundary cases never
// shrink.

namespace koberlin::test {

int RandomCases(int full);

}  // namespace koberlin::test
