#pragma once
// The character classes that ParseComplex and its helpers scan by, and the number scan and
// the Touchstone fields with them. Each test looks at one 8-bit character; the end of a
// text is its NUL. In ParseComplex tab is a blank for the strip routines only and an
// ordinary character everywhere else, and every code from 0x80 up, like "$", commas and
// other letters, belongs to no class.

namespace koberlin::text_class {

constexpr bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// The first number extends over these (before its trailing signs and spaces are given
// back to the second part).
constexpr bool IsNumberRun(char c) {
  return c == ' ' || c == '+' || c == '-' || c == '.' || IsDigit(c) || c == 'E' || c == 'e';
}

constexpr bool IsSignOrSpace(char c) {
  return c == ' ' || c == '+' || c == '-';
}

// Where the second part may begin; the NUL is one, so the skip stops at the end.
constexpr bool IsPartStart(char c) {
  return c == '\0' || c == '+' || c == '-' || c == '.' || c == '/' || IsDigit(c) || c == '<' ||
         c == 'I' || c == 'J' || c == 'i' || c == 'j';
}

constexpr bool IsImaginaryMarker(char c) {
  return c == 'I' || c == 'J' || c == 'i' || c == 'j';
}

constexpr bool IsAngleMarker(char c) {
  return c == '<' || c == '/';
}

// A number is trimmed to the span between the first and last of these.
constexpr bool IsNumberEdge(char c) {
  return c == '+' || c == '-' || c == '.' || IsDigit(c);
}

// What the strip routines take off, and what separates the fields of a Touchstone line.
constexpr bool IsBlank(char c) {
  return c == '\t' || c == ' ';
}

}  // namespace koberlin::text_class
