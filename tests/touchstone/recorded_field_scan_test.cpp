// The Touchstone field scan and frequency reader against the answers recorded in
// data/field_scan.tsv (record_field_scan.cpp): where each field of a line begins and ends,
// whether it is a number, and its frequency at each unit's scale, on every line of the fuzz
// corpora and on random text of the number grammar's pieces.

#include <gtest/gtest.h>

#include "tests/support/expectation_table.h"
#include "tests/touchstone/recorded_field_scan.h"

namespace koberlin::touchstone::test {
namespace {

TEST(RecordedFieldScan, EveryLineScansAsRecorded) {
  EXPECT_TRUE(
      koberlin::test::ReproducesEveryRow(KOBERLIN_TEST_DATA "/field_scan.tsv", DescribeFieldScan));
}

}  // namespace
}  // namespace koberlin::touchstone::test
