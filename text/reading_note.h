#pragma once
// Saying what the forgiving reading of an entry guessed. ParseComplex never refuses a text;
// the converter warns about an entry it did not read as typed (or refuses it when asked to
// be strict), and ReadingNote names the guess in a few words.
//
// Read as typed: a blank entry, and the forms of parse_complex.h made of numbers as people
// write them (an optional sign, digits with at most one point and at least one digit, an
// optional decimal exponent, no space inside), with spaces after a sign and around a
// marker, blanks between the two parts and at the ends, and after each number at most one
// of the unit words the calculator itself writes ("ohms", "dB", "degs", "%", without an SI
// prefix), so that a result copied back into a box reads silently. An imaginary part may
// stand alone ("j5"), an angle may not ("<30"). A number too large to store is read as
// typed: the calculation then fails with its own error.
//
// Otherwise the note names one guess, the first of:
//   holds no number; reads as 0          not a digit in the entry ("ohms")
//   cut at 100 characters                the windows of ParseComplex leave out text that is
//                                        not blank: the first number runs on past the first
//                                        100 characters, a first number of 100 characters
//                                        that begins with "." loses its last one (unless a
//                                        zero of its fraction), or something lies past the
//                                        100 characters read after the first number
// and then the first in the order of the text, quoted as Excerpt writes it:
//   'k' is not read                      text skipped or dropped ("12k", "1,5", "5 x j3"),
//                                        with the text not read that follows it past blanks
//                                        only ("1e+" leaves 'e+')
//   '75+10' is not a number; reads as 0  a number's text that is none ("75+10j", "5 + j")
//   '1e4933' is beyond the range of numbers; reads as 0
//   '+ j1e$10' has a hexadecimal exponent
//   '5 7' reads as '57'                  spaces taken out of a number
//   no magnitude before '<'; reads as 0  an angle alone
//   '\x00 + j3' is not read              whatever follows a NUL

#include <string>
#include <string_view>

#include "core/extended.h"  // the backend's namespace

namespace koberlin::inline KOBERLIN_ARITHMETIC {

// What the forgiving reading of `entry` guessed, as one short phrase for a warning
// ("'k' is not read"), or "" when the entry was read as typed. One pass over the common
// entries (numbers, the two forms, the calculator's results), a few scans of the others, and
// no allocation when the answer is ""; throws nothing but std::bad_alloc.
std::string ReadingNote(std::string_view entry);

// The note of an entry without a single digit, which a caller may say in words of its own.
inline constexpr std::string_view kNoNumberNote = "holds no number; reads as 0";

}  // namespace koberlin::inline KOBERLIN_ARITHMETIC
