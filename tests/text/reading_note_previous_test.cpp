// The note through the shared number scan against the note as it was, word for word.

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>

#include "tests/support/scan_texts.h"
#include "tests/text/previous_reading_note.h"
#include "text/reading_note.h"

namespace koberlin {
namespace {

::testing::AssertionResult NotesAsBefore(std::string_view entry) {
  const std::string before = previous::ReadingNote(entry);
  const std::string now = ReadingNote(entry);
  if (before == now) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "\"" << entry << "\": \"" << before << "\" before, \"" << now << "\" now";
}

// Every text that starts anywhere in an input and runs past both windows of ParseComplex.
TEST(ReadingNoteAsBefore, OnEveryPartOfTheParserCorpus) {
  for (const std::string& input : test::CorpusInputs("parse_complex")) {
    for (std::size_t begin = 0; begin < input.size(); ++begin) {
      const std::string_view rest = std::string_view(input).substr(begin, 205);
      for (std::size_t size = 0; size <= rest.size(); ++size) {
        ASSERT_TRUE(NotesAsBefore(rest.substr(0, size)));
      }
    }
  }
}

TEST(ReadingNoteAsBefore, OnRandomText) {
  std::mt19937 random(31);
  for (int round = 0; round < 50000; ++round) {
    const std::string text = test::RandomScanText(random);
    ASSERT_TRUE(NotesAsBefore(text));
    // A sign and a marker in front, so that the text is the second number.
    ASSERT_TRUE(NotesAsBefore("1 - j" + text));
    ASSERT_TRUE(NotesAsBefore("-" + text + " < " + text));
  }
}

}  // namespace
}  // namespace koberlin
