#include "text/reading_note.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdlib>
#include <string>

#include "core/extended.h"
#include "text/char_classes.h"
#include "text/excerpt.h"
#include "text/lengths.h"
#include "text/number_scan.h"
#include "text/number_text.h"
#include "text/unit.h"

// The steps below are those of ParseComplex (parse_complex.cpp), taken on positions in the
// entry rather than on copies of its windows, so that an entry read as typed costs a scan.
namespace koberlin::inline KOBERLIN_ARITHMETIC {
namespace {

using namespace text_class;

// A mantissa in a window has at most kTextWindow digits, so below this exponent a value
// stays under 10^(4000 + kTextWindow), inside the extended range (about 1.19e4932), and
// the reader takes it.
constexpr int kRangeCheckExponent = 4000;
static_assert(kRangeCheckExponent + static_cast<int>(kTextWindow) < 4932);

// The reader refuses a larger exponent whatever the mantissa (number_reader.h).
constexpr int kReaderExponentLimit = 4998;

// (2^65 - 1) x 2^16319, halfway between the largest extended value and 2^16384: a value from
// there up rounds to infinity, which the reader refuses. Its first digits, more than a window
// holds, and the power of ten of the first; its 4933 digits do not end in 0, so a number in a
// window is never equal to it.
constexpr std::string_view kOverflowDigits =
    "11897314953572317650535115898294886679662540046955672189564992775624991818517272047604494429"
    "045704613843305676";
constexpr int kOverflowPower = 4932;

bool IsSign(char c) {
  return c == '+' || c == '-';
}

bool IsBlankText(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return IsBlank(c); });
}

std::string_view Trimmed(std::string_view text, std::string_view blanks) {
  const std::size_t first = text.find_first_not_of(blanks);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

std::string_view TrimBlanks(std::string_view text) {
  return Trimmed(text, " \t");
}

// Only the words the calculator writes, so that its results read back silently; with an SI
// prefix a word stands for a value the reading does not give ("1.500 kohms" reads 1.5).
bool IsUnitWord(std::string_view word) {
  return std::ranges::any_of(kWrittenUnits, [&](Unit unit) { return word == UnitText(unit); });
}

// A guess of the reading, found without writing anything (most entries have none): what
// it is, and the text of the entry it is about.
struct Guess {
  enum class Kind {
    kNone,
    kNotRead,
    kNotANumber,
    kBeyondRange,
    kHexExponent,
    kSpaced,
    kNoMagnitude
  };
  Kind kind = Kind::kNone;
  std::string_view text;
  std::size_t marker = std::string_view::npos;  // inside text, for kSpaced

  explicit operator bool() const { return kind != Kind::kNone; }
};

// What CleanNumber leaves of a number's span: the marker and the spaces taken out. Made
// only for a number with a space inside, and for a note.
struct CleanText {
  std::array<char, kTextWindow> chars;  // only the first size are ever read
  std::size_t size = 0;

  std::string_view View() const { return {chars.data(), size}; }
};

// `span` is at most a window long, so it always fits.
CleanText Clean(std::string_view span, std::size_t marker) {
  CleanText clean;
  for (std::size_t p = 0; p < span.size(); ++p) {
    if (p != marker && span[p] != ' ') clean.chars[clean.size++] = span[p];
  }
  return clean;
}

// Whether the reader refuses mantissa x 10^exponent as too large, for a mantissa of digits,
// one of them not 0, and at most one point. Worked out from the digits, as the reader would
// allocate for a long number, and a silent answer must not.
bool IsBeyondRange(std::string_view mantissa, int exponent) {
  if (exponent > kReaderExponentLimit) return true;
  const std::size_t point = std::min(mantissa.find('.'), mantissa.size());
  const std::size_t lead = mantissa.find_first_not_of("0.");
  // The power of ten of the first digit other than 0.
  const int power = exponent + (lead < point ? static_cast<int>(point - lead) - 1
                                             : -static_cast<int>(lead - point));
  if (power != kOverflowPower) return power > kOverflowPower;
  std::size_t d = 0;
  for (std::size_t p = lead; p < mantissa.size() && d < kOverflowDigits.size(); ++p) {
    if (mantissa[p] == '.') continue;
    if (mantissa[p] != kOverflowDigits[d]) return mantissa[p] > kOverflowDigits[d];
    ++d;
  }
  return false;  // the first digits of the midpoint, which goes on: below it
}

// ReadNumber's grammar for a number without sign or spaces, except that "." (which it reads
// as 0) needs a digit here.
Guess::Kind ClassifyUnsigned(std::string_view s) {
  if (!s.empty() && IsSign(s.front())) return Guess::Kind::kNotANumber;
  const char* const end = s.data() + s.size();
  const ScannedNumber number = ScanNumber(s.data(), end, kTypedNumber);
  if (number.end != end || (number.whole.empty() && number.fraction.empty())) {
    return Guess::Kind::kNotANumber;
  }
  const std::string_view mantissa = number.Mantissa();

  // A tiny value the reader refuses reads as 0, as it would be stored anyway; only a large
  // one is lost.
  if (number.exponent >= kRangeCheckExponent &&
      mantissa.find_first_not_of("0.") != std::string_view::npos &&
      IsBeyondRange(mantissa, number.exponent)) {
    return Guess::Kind::kBeyondRange;
  }
  return number.hex_exponent ? Guess::Kind::kHexExponent : Guess::Kind::kNone;
}

std::size_t SkipMarkerAndSpaces(std::string_view span, std::size_t marker, std::size_t p) {
  while (p < span.size() && (p == marker || span[p] == ' ')) ++p;
  return p;
}

// A number's span, from its first to its last sign, point or digit, as ReadNumber reads
// what CleanNumber leaves of it; `marker` is the position of the marker in it, or npos.
// Spaces around the sign and the marker go unremarked, one inside the number does not. Only
// signs and spaces stand before the marker, so the skips pass it unless a second sign stops
// them first, which leaves the number unreadable anyway.
Guess NumberGuess(std::string_view span, std::size_t marker) {
  std::size_t p = SkipMarkerAndSpaces(span, marker, 0);
  if (p < span.size() && (span[p] == '+' || span[p] == '-')) {
    p = SkipMarkerAndSpaces(span, marker, p + 1);
  }
  const std::string_view number = span.substr(p);
  Guess::Kind kind;
  if (number.find(' ') == std::string_view::npos) {
    kind = ClassifyUnsigned(number);
  } else {
    kind = ClassifyUnsigned(Clean(number, std::string_view::npos).View());
    if (kind == Guess::Kind::kNone) kind = Guess::Kind::kSpaced;
  }
  return Guess{kind, span, marker};
}

// ParseReal puts a "0" before a leading point and keeps 100 characters, so a first number
// that fills the window and begins with a point loses its last character. A zero at the end
// of a fraction changes nothing.
bool LosesLastCharacter(std::string_view number) {
  if (number.front() != '.' || number.find(' ') != std::string_view::npos) return false;
  if (!IsNumberEdge(number.back())) return false;  // CleanNumber drops a final "e" itself
  return number.back() != '0' || number.find_first_of("Ee") != std::string_view::npos;
}

// `run` ends the first number's run of number characters within the first window and
// `first_end` the first number, its trailing signs and spaces given back.
bool IsCut(std::string_view text, std::size_t run, std::size_t first_end) {
  if (run == kTextWindow) {
    // Signs and spaces behind the window would have gone to the second part all the same.
    for (std::size_t p = kTextWindow; p < text.size() && IsNumberRun(text[p]); ++p) {
      if (!IsSignOrSpace(text[p])) return true;
    }
  }
  if (first_end == kTextWindow && LosesLastCharacter(text.substr(0, kTextWindow))) return true;
  return text.size() > first_end + kTextWindow &&
         !IsBlankText(text.substr(first_end + kTextWindow));
}

// CleanNumber drops exponent letters and spaces outside the span from the first to the last
// sign, point or digit of the run.
Guess FirstNumberGuess(std::string_view run) {
  const std::size_t lead = std::min(run.find_first_not_of(' '), run.size());
  std::size_t begin = lead;
  while (begin < run.size() && !IsNumberEdge(run[begin])) ++begin;
  if (begin > lead) return Guess{Guess::Kind::kNotRead, TrimBlanks(run.substr(lead, begin - lead))};
  if (begin == run.size()) return {};  // no first number at all
  std::size_t end = run.size();
  while (!IsNumberEdge(run[end - 1])) --end;
  if (const Guess guess = NumberGuess(run.substr(begin, end - begin), std::string_view::npos)) {
    return guess;
  }
  if (end < run.size()) return Guess{Guess::Kind::kNotRead, TrimBlanks(run.substr(end))};
  return {};
}

// Everything after the first number, within the second window that starts there.
Guess SecondPartGuess(std::string_view text, std::size_t first_end, bool has_first) {
  const std::size_t end = std::min(text.size(), first_end + kTextWindow);
  std::size_t part = first_end;
  while (part < end && !IsPartStart(text[part])) ++part;
  std::size_t marker = part;
  while (marker < end && IsSignOrSpace(text[marker])) ++marker;
  const bool has_marker =
      marker < end && (IsImaginaryMarker(text[marker]) || IsAngleMarker(text[marker]));

  // A unit word stands for the number before it; with none, it is a stray word.
  const std::string_view skipped = TrimBlanks(text.substr(first_end, part - first_end));
  const bool skipped_as_unit = skipped.empty() || (has_first && IsUnitWord(skipped));
  if (!has_marker) {
    // Without a marker no second number is read, whatever stands there.
    if (skipped_as_unit && part == end) return {};
    return Guess{Guess::Kind::kNotRead,
                 TrimBlanks(text.substr(skipped_as_unit ? part : first_end))};
  }
  if (!skipped_as_unit) return Guess{Guess::Kind::kNotRead, skipped};
  if (!has_first && IsAngleMarker(text[marker])) {
    return Guess{Guess::Kind::kNoMagnitude, text.substr(marker, 1)};
  }

  // CleanNumber keeps the span up to the last sign, point or digit of the window. It begins at
  // the sign before the marker; with none, at the first sign, point or digit after it, and
  // whatever lies between the marker and there is dropped.
  std::size_t last = end;
  while (last > marker + 1 && !IsNumberEdge(text[last - 1])) --last;
  if (part == marker) {
    std::size_t edge = marker + 1;
    while (edge < last && !IsNumberEdge(text[edge])) ++edge;
    // Spaces only, as everywhere around a marker; a tab is dropped like a letter.
    const std::string_view dropped = Trimmed(text.substr(marker + 1, edge - marker - 1), " ");
    if (!dropped.empty()) return Guess{Guess::Kind::kNotRead, dropped};
  }
  if (const Guess guess = NumberGuess(text.substr(part, last - part), marker - part)) {
    return guess;
  }
  const std::string_view trailing = TrimBlanks(text.substr(last, end - last));
  if (!trailing.empty() && !IsUnitWord(trailing)) return Guess{Guess::Kind::kNotRead, trailing};
  return {};
}

// Text not read that runs on, past blanks only, into the next text not read is named with
// it: "1e+" leaves both the exponent's "e", which the first number drops, and the "+" that
// it gives back, which no marker follows.
Guess Joined(const Guess& guess, const Guess& next) {
  if (guess.kind != Guess::Kind::kNotRead || next.kind != Guess::Kind::kNotRead) return guess;
  const char* const end = guess.text.data() + guess.text.size();
  const std::string_view between(end, static_cast<std::size_t>(next.text.data() - end));
  if (!IsBlankText(between)) return guess;
  return Guess{Guess::Kind::kNotRead,
               {guess.text.data(), guess.text.size() + between.size() + next.text.size()}};
}

const char* SkipSpaces(const char* p, const char* end) {
  while (p != end && *p == ' ') ++p;
  return p;
}

// Where a number with a digit, at most one point and a decimal exponent under
// kRangeCheckExponent ends, or nullptr. Its sign, if any, was taken before.
const char* PlainNumberEnd(const char* p, const char* end) {
  if (p != end && IsSign(*p)) return nullptr;
  const ScannedNumber number = ScanNumber(p, end, kFileNumber);
  return std::abs(number.exponent) < kRangeCheckExponent ? number.end : nullptr;
}

// Past a unit word the calculator writes, if one begins at p.
const char* SkipUnit(const char* p, const char* end) {
  const std::string_view rest(p, static_cast<std::size_t>(end - p));
  for (Unit unit : kWrittenUnits) {
    if (rest.starts_with(UnitText(unit))) return p + UnitText(unit).size();
  }
  return p;
}

// The entries that make up nearly all of a converter's input, recognised in one pass so that
// the answer for them, none, costs a fraction of the steps above. Shorter than a window, so
// nothing is cut, and of the shape
//   [spaces] [sign [spaces]] number [[spaces] unit] [spaces]
//   [[sign [spaces]] marker [spaces] [sign [spaces]] number [[spaces] unit]] [blanks]
// with one sign at most around the marker, an imaginary part alone allowed, and numbers whose
// exponent keeps them inside the range. A tab only at the end: inside, one is dropped like a
// letter or ends the first number's run. Every such entry is read as typed; anything else,
// silent or not, is left to the steps above.
bool IsPlainEntry(std::string_view entry) {
  if (entry.size() >= kTextWindow) return false;
  const char* const end = entry.data() + entry.size();
  const char* p = SkipSpaces(entry.data(), end);
  bool signed_part = p != end && IsSign(*p);
  if (signed_part) p = SkipSpaces(p + 1, end);
  if (p == end) return false;
  if (!IsImaginaryMarker(*p)) {
    p = PlainNumberEnd(p, end);
    if (p == nullptr) return false;
    p = SkipSpaces(SkipUnit(SkipSpaces(p, end), end), end);
    if (p == end || *p == '\t') return IsBlankText({p, static_cast<std::size_t>(end - p)});
    signed_part = IsSign(*p);
    if (signed_part) p = SkipSpaces(p + 1, end);
    if (p == end || !(IsImaginaryMarker(*p) || IsAngleMarker(*p))) return false;
  }
  p = SkipSpaces(p + 1, end);
  if (!signed_part && p != end && IsSign(*p)) p = SkipSpaces(p + 1, end);
  p = PlainNumberEnd(p, end);
  if (p == nullptr) return false;
  p = SkipUnit(SkipSpaces(p, end), end);
  return IsBlankText({p, static_cast<std::size_t>(end - p)});
}

std::string Quoted(std::string_view text, std::string_view tail) {
  std::string note = "'";
  note += Excerpt(text);
  note += '\'';
  note += tail;
  return note;
}

std::string Worded(const Guess& guess) {
  switch (guess.kind) {
    case Guess::Kind::kNone:
      return {};
    case Guess::Kind::kNotRead:
      return Quoted(guess.text, " is not read");
    case Guess::Kind::kNotANumber:
      return Quoted(guess.text, " is not a number; reads as 0");
    case Guess::Kind::kBeyondRange:
      return Quoted(guess.text, " is beyond the range of numbers; reads as 0");
    case Guess::Kind::kHexExponent:
      return Quoted(guess.text, " has a hexadecimal exponent");
    case Guess::Kind::kNoMagnitude:
      return "no magnitude before " + Quoted(guess.text, "; reads as 0");
    case Guess::Kind::kSpaced:
      break;
  }
  std::string note = Quoted(guess.text, " reads as '");
  note += Excerpt(Clean(guess.text, guess.marker).View());
  note += '\'';
  return note;
}

}  // namespace

std::string ReadingNote(std::string_view entry) {
  if (IsPlainEntry(entry)) return {};
  // A blank entry is a plain way to ask for 0.
  if (IsBlankText(entry)) return {};
  if (std::none_of(entry.begin(), entry.end(), [](char c) { return IsDigit(c); })) {
    return std::string(kNoNumberNote);
  }
  const std::string_view text = entry.substr(0, entry.find('\0'));

  // The first number's run within the first window, minus the signs and spaces at its end.
  const std::size_t window = std::min(text.size(), kTextWindow);
  std::size_t run = 0;
  while (run < window && IsNumberRun(text[run])) ++run;
  std::size_t first_end = run;
  while (first_end > 0 && IsSignOrSpace(text[first_end - 1])) --first_end;
  if (IsCut(text, run, first_end)) return "cut at " + std::to_string(kTextWindow) + " characters";

  const std::string_view first = text.substr(0, first_end);
  const bool has_first =
      std::any_of(first.begin(), first.end(), [](char c) { return IsNumberEdge(c); });
  const Guess second = SecondPartGuess(text, first_end, has_first);
  if (const Guess guess = FirstNumberGuess(first)) return Worded(Joined(guess, second));
  if (second) return Worded(second);
  // A NUL ends the text as it would a C string, so nothing behind it is looked at.
  if (text.size() < entry.size()) return Worded({Guess::Kind::kNotRead, entry.substr(text.size())});
  return {};
}

}  // namespace koberlin::inline KOBERLIN_ARITHMETIC
