#pragma once
// What ReadNumber and ReadingNote give for a text, as the rows of data/number_reading.tsv
// and data/reading_note.tsv record it; record_readings.cpp writes those tables.

#include <cstdio>
#include <string>
#include <string_view>

#include "text/number_reader.h"
#include "text/reading_note.h"

namespace koberlin::test {

// "none", or the value exactly as a hexadecimal float of the 64-bit significand
// ("+0x1.999999999999999ap-4"), "+0" or "-0", "+inf" or "-inf".
inline std::string DescribeNumberReading(std::string_view text) {
  const std::optional<Extended> value = ReadNumber(text);
  if (!value) return "none";
  const ExtendedParts parts = value->Unpack();
  std::string out = parts.negative ? "-" : "+";
  switch (parts.kind) {
    case ExtendedParts::Kind::kZero:
      return out + "0";
    case ExtendedParts::Kind::kInfinity:
      return out + "inf";
    case ExtendedParts::Kind::kNaN:
      return out + "nan";
    case ExtendedParts::Kind::kFinite:
      break;
  }
  char digits[48];
  std::snprintf(digits, sizeof digits, "0x1.%016llxp%d",
                static_cast<unsigned long long>(parts.significand << 1), parts.exponent);
  return out + digits;
}

inline std::string DescribeReadingNote(std::string_view entry) {
  return ReadingNote(entry);
}

}  // namespace koberlin::test
