#pragma once
// The one scan of the number grammar, shared by the typed-entry reader (number_reader.h),
// the reading note (reading_note.h) and the Touchstone fields and frequencies:
//   [+-] digits* [. digits*] [(E|e) [+-] (digits+ | $ hexdigits+)]
// with at least one digit in the mantissa, or only the point where the grammar allows it.
// The two forms differ only as NumberGrammar says; what a caller then asks of the number
// (the whole text, an exponent range, a place range) is its own step. Inline, as a
// Touchstone data row scans every field with it.

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "text/char_classes.h"

namespace koberlin {

struct NumberGrammar {
  bool bare_point;    // "." alone is a mantissa (of 0)
  bool hex_exponent;  // "e$1F": an exponent of hexadecimal digits after a "$"
};

// What the user types; ReadNumber takes spaces before it too.
inline constexpr NumberGrammar kTypedNumber{.bare_point = true, .hex_exponent = true};
// A number in a Touchstone file, and one that the reading note takes as plainly typed.
inline constexpr NumberGrammar kFileNumber{.bare_point = false, .hex_exponent = false};

// Where an exponent's magnitude stops growing: past every caller's range even after a
// shift by as many digits as a line can hold (a line is capped at 2^20 bytes), and small
// enough that one more digit, even a hexadecimal one, cannot overflow.
inline constexpr int kExponentCap = 100'000'000;

// A number at the start of a text, as ScanNumber finds it.
struct ScannedNumber {
  const char* end = nullptr;  // just past the number; nullptr when the text starts with none
  bool negative = false;      // a "-" in front, whether or not a number follows
  std::string_view whole;     // the digits before the point
  std::string_view fraction;  // the digits after it; without a point, empty behind `whole`
  int exponent = 0;           // signed; a magnitude past kExponentCap reads as kExponentCap
  bool hex_exponent = false;  // written "e$..."

  // The digits and the point, which end where the fraction does.
  std::string_view Mantissa() const {
    return {whole.data(),
            static_cast<std::size_t>(fraction.data() + fraction.size() - whole.data())};
  }
};

// Past the digits that text [p, end) starts with.
inline const char* SkipDigits(const char* p, const char* end) {
  // Data rows are mostly digits, so eight bytes are tried at a step where the text has them.
  // XOR '0' leaves a digit byte below 10, and adding 0x76 sets the top bit of a byte of 10
  // or more (one of 0x80 or more has it already). A carry out of a byte comes only from a
  // byte so marked, so the lowest marked byte is the first that is not a digit.
  if constexpr (std::endian::native == std::endian::little) {
    constexpr std::uint64_t kEach = 0x0101010101010101;
    while (end - p >= 8) {
      std::uint64_t word;
      std::memcpy(&word, p, sizeof word);
      const std::uint64_t t = word ^ (kEach * '0');
      const std::uint64_t marked = ((t + kEach * 0x76) | t) & (kEach * 0x80);
      if (marked != 0) return p + std::countr_zero(marked) / 8;
      p += 8;
    }
  }
  while (p != end && text_class::IsDigit(*p)) ++p;
  return p;
}

namespace number_scan_detail {

inline int DigitValue(char c, int base) {
  if (text_class::IsDigit(c)) return c - '0';
  if (base == 16 && c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (base == 16 && c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

struct Exponent {
  const char* end = nullptr;  // nullptr when there are no digits
  int value = 0;
  bool hex = false;
};

// The exponent that text [p, end) starts with, just behind its letter. Apart from
// ScanNumber, which stays small enough to be inlined into a field scan: few data fields
// have an exponent.
inline Exponent ScanExponent(const char* p, const char* end, bool hex_allowed) {
  bool negative = false;
  if (p != end && (*p == '+' || *p == '-')) negative = *p++ == '-';
  const bool hex = hex_allowed && p != end && *p == '$';
  if (hex) ++p;
  const int base = hex ? 16 : 10;
  const char* const first = p;
  int magnitude = 0;
  for (int digit; p != end && (digit = DigitValue(*p, base)) >= 0; ++p) {
    magnitude = std::min(magnitude * base + digit, kExponentCap);
  }
  if (p == first) return {};
  return {p, negative ? -magnitude : magnitude, hex};
}

}  // namespace number_scan_detail

// The number that text [p, end) starts with, by `grammar`. Whatever follows it is left to
// the caller, but an exponent letter commits: "1e" and "1ex" start with no number.
inline ScannedNumber ScanNumber(const char* p, const char* end, NumberGrammar grammar) {
  ScannedNumber number;
  if (p != end && (*p == '+' || *p == '-')) number.negative = *p++ == '-';
  const char* const whole = p;
  p = SkipDigits(p, end);
  number.whole = {whole, static_cast<std::size_t>(p - whole)};
  const bool point = p != end && *p == '.';
  if (point) {
    const char* const fraction = ++p;
    p = SkipDigits(p, end);
    number.fraction = {fraction, static_cast<std::size_t>(p - fraction)};
  } else {
    number.fraction = {p, 0};
  }
  if (number.whole.empty() && number.fraction.empty() && !(point && grammar.bare_point)) {
    return number;
  }
  if (p != end && (*p == 'e' || *p == 'E')) {
    const number_scan_detail::Exponent exponent =
        number_scan_detail::ScanExponent(p + 1, end, grammar.hex_exponent);
    p = exponent.end;
    number.exponent = exponent.value;
    number.hex_exponent = exponent.hex;
  }
  number.end = p;
  return number;
}

}  // namespace koberlin
