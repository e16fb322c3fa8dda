// ReadNumber and ReadingNote against the answers recorded in data/ (record_readings.cpp):
// the parser's fuzz corpus taken apart at every place, every field of both corpora at
// every length, and random text of the number grammar's pieces.

#include <gtest/gtest.h>

#include "tests/support/expectation_table.h"
#include "tests/text/recorded_readings.h"

namespace koberlin::test {
namespace {

TEST(RecordedReadings, ReadNumberGivesEveryRecordedValue) {
  EXPECT_TRUE(ReproducesEveryRow(KOBERLIN_TEST_DATA "/number_reading.tsv", DescribeNumberReading));
}

TEST(RecordedReadings, ReadingNoteGivesEveryRecordedNote) {
  EXPECT_TRUE(ReproducesEveryRow(KOBERLIN_TEST_DATA "/reading_note.tsv", DescribeReadingNote));
}

}  // namespace
}  // namespace koberlin::test
