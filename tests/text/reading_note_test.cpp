#include "text/reading_note.h"

#include <gtest/gtest.h>
#include <mpfr.h>

#include <algorithm>
#include <cstdlib>
#include <initializer_list>
#include <iterator>
#include <new>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/float_error.h"
#include "text/excerpt.h"
#include "text/number_reader.h"
#include "text/parse_complex.h"

// How many times this test program has asked for memory, so that a test can see that a
// call took none. Every form but the aligned one goes to malloc, so that under
// AddressSanitizer each block is freed the way it was allocated.
namespace {
std::size_t allocations = 0;

void* Allocate(std::size_t size) noexcept {
  ++allocations;
  return std::malloc(size == 0 ? 1 : size);
}

// Not inlined, or GCC sees free() take what operator new returned and warns.
[[gnu::noinline]] void Release(void* memory) noexcept {
  std::free(memory);
}
}  // namespace

void* operator new(std::size_t size) {
  if (void* memory = Allocate(size)) return memory;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
  return ::operator new(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  return Allocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  return Allocate(size);
}
void operator delete(void* memory) noexcept {
  Release(memory);
}
void operator delete[](void* memory) noexcept {
  Release(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
  Release(memory);
}
void operator delete[](void* memory, std::size_t) noexcept {
  Release(memory);
}
void operator delete(void* memory, const std::nothrow_t&) noexcept {
  Release(memory);
}
void operator delete[](void* memory, const std::nothrow_t&) noexcept {
  Release(memory);
}

namespace koberlin {
namespace {

using namespace std::string_literals;

TEST(ReadingNoteTest, SaysNothingForEntriesReadAsTyped) {
  const std::string entries[] = {
      // The forms people type.
      "-30", "-30 < -124", "1/45", "0.35 - j0.87", "3e-2 + i1.2e-4", ".5", "5.", "  5  ", "5\t",
      "- 5", "+5", "0.35j-0.87", "1 - j 5", "1 j - 5", "5 - <30", "5<-30", "3 / 4", "1E5", "j5",
      "-j5", "\t- J5", "5 I3", "1.e5",
      // Blank: a plain way to ask for 0.
      "", "   ", "\t \t",
      // Results copied back.
      "59.589 + j41.096 ohms", "8.861 dB + <56.310 degs", "2.128 + <56.310 degs", "1.000 + <0 degs",
      "400.000 dB + <0 degs", "13.000 %", "0.605 dB", "1000000000000.000 + j0 ohms",
      "-0.000 - j0.500", "6.021 dB - <90.000 degs", "0.333 + j0", " 1.32922799578491587E+0036",
      "-1.32922799578491587E+0036 dB", "50 ohms + j25 ohms", "5dB<30degs", "5 \t dB \t",
      // Too large to store: the calculation fails with its own error, nothing was guessed.
      "1e39", "1e4932",
      // Read as 0, which is what the stored value of the number is.
      "1e-40", "1e-5000", "0e5000", "0.0e99999"};
  for (const std::string& entry : entries) {
    SCOPED_TRACE("entry \"" + Escaped(entry) + "\"");
    EXPECT_EQ(ReadingNote(entry), "");
  }
}

struct NoteCase {
  std::string entry;
  std::string note;
};

TEST(ReadingNoteTest, NamesTheFirstThingGuessed) {
  const NoteCase cases[] = {
      {"ohms", "holds no number; reads as 0"},
      {"abc", "holds no number; reads as 0"},
      {".", "holds no number; reads as 0"},
      {"j <", "holds no number; reads as 0"},
      {"\0"s, "holds no number; reads as 0"},
      // Prefixes and words other than the calculator's units.
      {"12k", "'k' is not read"},
      {"4.026 + j295.364 mohms", "'mohms' is not read"},
      {"1.500 kohms", "'kohms' is not read"},
      {"50 ohm", "'ohm' is not read"},
      {"5 dB degs", "'dB degs' is not read"},
      {"ohms j5", "'ohms' is not read"},  // a unit of no number
      {"5 x j3", "'x' is not read"},
      {"5 + j3 x", "'x' is not read"},
      // Without a marker nothing after the first number is read.
      {"1,5", "',5' is not read"},
      {"0.5" + "\xe2\x88\xa0"s + "30", "'\\xe2\\x88\\xa030' is not read"},
      {"50 \xce\xa9", "'\\xce\\xa9' is not read"},
      {"5 ohms 7", "'7' is not read"},
      {"5 - \tj3", "'- \\tj3' is not read"},
      {"\t5", "'5' is not read"},
      {"\x1b[2J5", "'\\x1b[2J5' is not read"},
      {std::string(50, 'x') + "5", "'" + std::string(40, 'x') + "...' is not read"},
      // Dropped around the first number and after a marker.
      {"E5", "'E' is not read"},
      {"1e", "'e' is not read"},
      // The dropped exponent named with what no marker follows and is not read either.
      {"1e+", "'e+' is not read"},
      {"1e-", "'e-' is not read"},
      {"2.5E+", "'E+' is not read"},
      {"1e +", "'e +' is not read"},
      {"1e x", "'e x' is not read"},
      {"1e$10", "'e$10' is not read"},
      {"e x5", "'e x5' is not read"},
      {"1e+ j5", "'e' is not read"},
      {"1e x j5", "'e x' is not read"},
      {"1e ohms +", "'e' is not read"},
      {"1 jx5", "'x' is not read"},
      {"1 j\t5", "'\\t' is not read"},
      // Number texts that are not numbers.
      {"75+10j", "'75+10' is not a number; reads as 0"},
      {"1.2.3", "'1.2.3' is not a number; reads as 0"},
      {"--5", "'--5' is not a number; reads as 0"},
      {"5 - 3", "'5 - 3' is not a number; reads as 0"},
      {"-. j5", "'-.' is not a number; reads as 0"},
      {"5 + j", "'+ j' is not a number; reads as 0"},
      {"5<", "'<' is not a number; reads as 0"},
      {"5 j ohms", "'j' is not a number; reads as 0"},
      {"0.35 + j-0.87", "'+ j-0.87' is not a number; reads as 0"},
      {"1 - j\t5", "'- j\\t5' is not a number; reads as 0"},
      {"1 < 2 < 3", "'< 2 < 3' is not a number; reads as 0"},
      {"5 + j3ohms4", "'+ j3ohms4' is not a number; reads as 0"},
      // Beyond what the reader holds: an exponent over 4998, or above about 1.19e4932.
      {"1e4933", "'1e4933' is beyond the range of numbers; reads as 0"},
      {"1.2e4932", "'1.2e4932' is beyond the range of numbers; reads as 0"},
      {"1e5000", "'1e5000' is beyond the range of numbers; reads as 0"},
      {"1 < 0.001e4999", "'< 0.001e4999' is beyond the range of numbers; reads as 0"},
      {"1 + j1e$1F00", "'+ j1e$1F00' is beyond the range of numbers; reads as 0"},
      {"1 + j1e$10", "'+ j1e$10' has a hexadecimal exponent"},
      // Its digits end at the last decimal one, as the number's span does.
      {"1 + j1e$1F", "'+ j1e$1' has a hexadecimal exponent"},
      // Spaces taken out of a number.
      {"5 7", "'5 7' reads as '57'"},
      {"1 e5", "'1 e5' reads as '1e5'"},
      {"-1. 5", "'-1. 5' reads as '-1.5'"},
      {"1 + j 2 3 ohms", "'+ j 2 3' reads as '+23'"},
      // An angle needs a magnitude; an imaginary part needs no real one.
      {"<30", "no magnitude before '<'; reads as 0"},
      {" - /30", "no magnitude before '/'; reads as 0"},
      // A NUL ends the text.
      {"5\0 + j3"s, "'\\x00 + j3' is not read"},
      {"5\0"s, "'\\x00' is not read"},
      // The first guess wins.
      {"x 1.2.3 + j5 kohms", "'x 1.2.3 + j5 kohms' is not read"},
      {"1.2.3 x + j5 kohms", "'1.2.3' is not a number; reads as 0"},
      {"1 x + j5 kohms\0"s, "'x' is not read"},
      {"1 + j5 kohms\0"s, "'kohms' is not read"},
  };
  for (const NoteCase& c : cases) {
    SCOPED_TRACE("entry \"" + Escaped(c.entry) + "\"");
    EXPECT_EQ(ReadingNote(c.entry), c.note);
  }
}

// The first `count` digits of (2^65 - 1) x 2^16319, halfway between the largest extended value
// and 2^16384, worked out by MPFR: the reader's range ends there.
std::string OverflowDigits(int count) {
  mpfr_t x;
  mpfr_init2(x, 65);
  mpfr_set_ui_2exp(x, 1, 65, MPFR_RNDN);
  mpfr_sub_ui(x, x, 1, MPFR_RNDN);
  mpfr_mul_2si(x, x, 16319, MPFR_RNDN);
  mpfr_exp_t decimal = 0;  // x = 0.ddd... x 10^decimal
  char* text = mpfr_get_str(nullptr, &decimal, 10, static_cast<std::size_t>(count), x, MPFR_RNDZ);
  std::string digits = text;
  mpfr_free_str(text);
  mpfr_clear(x);
  EXPECT_EQ(decimal, 4933);
  return digits;
}

// Around the end of the range a number is beyond it exactly where the reader refuses it, with
// as many digits as a window holds, in either part, and with a hexadecimal exponent in the
// second (in the first the "$" ends the number).
TEST(ReadingNoteTest, FindsTheEndOfTheRangeWhereTheReaderDoes) {
  const std::string midpoint = OverflowDigits(90);
  std::vector<std::string> numbers;
  for (std::size_t n = 1; n <= midpoint.size(); ++n) {
    const std::string prefix = midpoint.substr(0, n);
    for (const int step : {-1, 0, 1}) {
      std::string digits = prefix;
      digits.back() = static_cast<char>(digits.back() + step);
      if (digits.back() < '0' || digits.back() > '9') continue;
      const std::string power = std::to_string(4933 - static_cast<int>(n));  // of the last digit
      for (const std::string& number :
           {digits + "e" + power, digits + ".e" + power,
            digits.substr(0, 1) + "." + digits.substr(1) + "e4932", "0." + digits + "e4933",
            "0." + digits + "e4934", "00" + digits + "0e" + power,
            digits.substr(0, 1) + "." + digits.substr(1) + "e$1344",
            digits.substr(0, 1) + "." + digits.substr(1) + "e4931"}) {
        numbers.push_back(number);
      }
    }
  }
  // Past the reader's exponent limit even a small value is refused.
  for (const char* exponent : {"e4998", "e4999", "e$1386", "e$1387"}) {
    numbers.push_back("0." + std::string(80, '0') + "5" + exponent);
  }
  for (const std::string& number : numbers) {
    std::optional<Extended> value;
    {
      const ExtendedScope scope;
      value = ReadNumber(number);
    }
    const bool hex = number.find('$') != std::string::npos;
    // The entry, and the text a note quotes.
    const std::pair<std::string, std::string> placed[] = {{number, number},
                                                          {"1 < " + number, "< " + number}};
    for (const auto& [entry, quoted] : placed) {
      if (entry.size() >= 100 || (hex && entry == number)) continue;
      std::string expected;
      if (!value) {
        expected = "'" + Excerpt(quoted) + "' is beyond the range of numbers; reads as 0";
      } else if (hex) {
        expected = "'" + Excerpt(quoted) + "' has a hexadecimal exponent";
      }
      EXPECT_EQ(ReadingNote(entry), expected) << "entry \"" << entry << "\"";
    }
  }
}

// ParseComplex looks at the first 100 characters and at the 100 from the end of the first
// number on. Text beyond them counts unless it is blank.
TEST(ReadingNoteTest, SaysWhereTheWindowsCutTheEntry) {
  const std::string cut = "cut at 100 characters";
  const std::string zeros98(98, '0');
  const NoteCase cases[] = {
      // The first number runs on past the first window.
      {"1." + zeros98 + "5", cut},
      {"1." + zeros98 + "e5", cut},
      {"1." + zeros98 + " - 5", cut},
      {std::string(100, ' ') + "5", cut},  // reads as 0
      {"1" + std::string(97, ' ') + "- 5", cut},
      {"1." + zeros98 + " - j5", ""},  // only signs and spaces, which go to the second part
      {"1." + zeros98 + "j5", ""},
      {std::string(99, ' ') + "5", ""},
      // A first number of 100 characters that begins with a point loses its last one...
      {".5" + std::string(98, '1'), cut},
      {".5" + std::string(95, '0') + "e12", cut},
      {".5" + std::string(97, '0') + ".", cut},
      // ... which changes nothing when it is a zero of the fraction.
      {".5" + zeros98, ""},
      {".5" + std::string(97, '0') + " ", ""},
      // The second window holds 100 characters from the end of the first number on.
      {"1" + std::string(98, ' ') + "j5", ""},
      {"1" + std::string(99, ' ') + "j5", cut},
      {"5" + std::string(99, ' ') + "x", "'x' is not read"},
      {"5" + std::string(100, ' ') + "x", cut},
      {std::string(60, '7') + " + j" + std::string(90, '3') + " ohms", ""},
      {std::string(60, '7') + " + j" + std::string(90, '3') + " ohms x", cut},
      {std::string(60, '7') + " + j" + std::string(60, '3') + " ohms x", "'ohms x' is not read"},
      {"abc " + std::string(200, 'x') + "5", cut},
      // Blanks beyond the windows do not count; a NUL ends the text before them.
      {"5 ohms" + std::string(200, ' ') + "\t", ""},
      {"5\0"s + std::string(200, 'x'), "'\\x00" + std::string(39, 'x') + "...' is not read"},
      {std::string(300, 'x'), "holds no number; reads as 0"},
  };
  for (const NoteCase& c : cases) {
    SCOPED_TRACE("entry \"" + Escaped(c.entry) + "\"");
    EXPECT_EQ(ReadingNote(c.entry), c.note);
  }
}

// The strict reading, written as a grammar over tokens rather than over the parser's
// windows and character classes:
//   entry  = blanks? | spaces? sign? spaces? NUMBER gap second? | blanks? second-with-j
//   gap    = blanks? (UNIT blanks?)?
//   second = (sign spaces?)? MARKER spaces? (sign spaces?)? NUMBER gap, one sign at most
// where spaces hold no tab and blanks may.
enum class Kind { kBlank, kSign, kImaginary, kAngle, kNumber, kUnit, kOther };

struct Token {
  Kind kind;
  std::string_view text;
  bool has_tab = false;
};

bool IsAsciiDigit(char c) {
  return c >= '0' && c <= '9';
}

// digits+ ("." digits*)? | "." digits+, then an exponent if one follows in full.
std::size_t NumberLength(std::string_view s) {
  std::size_t n = 0;
  while (n < s.size() && IsAsciiDigit(s[n])) ++n;
  const bool integer = n > 0;
  if (n < s.size() && s[n] == '.') {
    std::size_t fraction = n + 1;
    while (fraction < s.size() && IsAsciiDigit(s[fraction])) ++fraction;
    if (integer || fraction > n + 1) n = fraction;
  }
  if (n == 0) return 0;
  if (n < s.size() && (s[n] == 'e' || s[n] == 'E')) {
    std::size_t e = n + 1;
    if (e < s.size() && (s[e] == '+' || s[e] == '-')) ++e;
    std::size_t digits = e;
    while (digits < s.size() && IsAsciiDigit(s[digits])) ++digits;
    if (digits > e) n = digits;
  }
  return n;
}

std::vector<Token> Tokens(std::string_view s) {
  const std::string_view word_ends("\0 \t+-ijIJ</.0123456789", 22);
  std::vector<Token> tokens;
  while (!s.empty()) {
    Token token{Kind::kOther, s.substr(0, 1)};
    const char c = s.front();
    if (c == ' ' || c == '\t') {
      token = {Kind::kBlank, s.substr(0, std::min(s.find_first_not_of(" \t"), s.size()))};
      token.has_tab = token.text.find('\t') != std::string_view::npos;
    } else if (c == '+' || c == '-') {
      token.kind = Kind::kSign;
    } else if (c == 'i' || c == 'j' || c == 'I' || c == 'J') {
      token.kind = Kind::kImaginary;
    } else if (c == '<' || c == '/') {
      token.kind = Kind::kAngle;
    } else if (const std::size_t n = NumberLength(s); n > 0) {
      token = {Kind::kNumber, s.substr(0, n)};
    } else if (c != '.' && c != '\0') {
      token.text = s.substr(0, std::min(s.find_first_of(word_ends), s.size()));
      const std::string_view w = token.text;
      if (w == "ohms" || w == "dB" || w == "degs" || w == "%") token.kind = Kind::kUnit;
    }
    tokens.push_back(token);
    s.remove_prefix(token.text.size());
  }
  return tokens;
}

// What the strict reading makes of an entry: its numbers with their signs and the form.
struct Strict {
  std::string first = "0";  // with its sign
  std::string second;       // with its sign; empty for a magnitude
  Kind marker = Kind::kOther;
};

class Matcher {
 public:
  explicit Matcher(const std::vector<Token>& tokens) : tokens_(tokens) {}

  bool Is(Kind kind) const { return at_ < tokens_.size() && tokens_[at_].kind == kind; }
  bool AtEnd() const { return at_ == tokens_.size(); }
  std::string_view Take() { return tokens_[at_++].text; }
  void Blanks() {
    if (Is(Kind::kBlank)) ++at_;
  }
  void Spaces() {
    if (Is(Kind::kBlank) && !tokens_[at_].has_tab) ++at_;
  }
  void Gap() {
    Blanks();
    if (Is(Kind::kUnit)) {
      ++at_;
      Blanks();
    }
  }
  // sign? spaces? NUMBER, into `number`.
  bool SignedNumber(std::string& number) {
    if (Is(Kind::kSign)) {
      number += Take();
      Spaces();
    }
    if (!Is(Kind::kNumber)) return false;
    number += Take();
    return true;
  }
  bool Second(Strict& strict) {
    std::string sign;
    if (Is(Kind::kSign)) {
      sign = Take();
      Spaces();
    }
    if (!Is(Kind::kImaginary) && !Is(Kind::kAngle)) return false;
    strict.marker = tokens_[at_++].kind;
    Spaces();
    if (sign.empty() && Is(Kind::kSign)) {
      sign = Take();
      Spaces();
    }
    if (!Is(Kind::kNumber)) return false;
    strict.second = sign;
    strict.second += Take();
    Gap();
    return true;
  }

 private:
  const std::vector<Token>& tokens_;
  std::size_t at_ = 0;
};

std::optional<Strict> ReadStrictly(std::string_view entry) {
  const std::vector<Token> tokens = Tokens(entry);
  Matcher with_number(tokens);
  with_number.Spaces();
  if (std::string first; with_number.SignedNumber(first)) {
    Strict strict;
    strict.first = first;
    with_number.Gap();
    if (with_number.AtEnd() || (with_number.Second(strict) && with_number.AtEnd())) {
      return strict;
    }
    return std::nullopt;
  }
  // Blank, or an imaginary part alone.
  Matcher alone(tokens);
  alone.Blanks();
  Strict strict;
  if (alone.AtEnd()) return strict;
  if (alone.Second(strict) && alone.AtEnd() && strict.marker == Kind::kImaginary) return strict;
  return std::nullopt;
}

// A number's value, or nullopt when the reader cannot hold it. Beyond the reader's exponent
// limit a negative exponent or a zero mantissa still means 0.
std::optional<Extended> StrictValue(const std::string& number) {
  if (const std::optional<Extended> value = ReadNumber(number)) return value;
  const std::size_t e = number.find_first_of("eE");
  if (e == std::string::npos) return std::nullopt;
  const bool tiny = number[e + 1] == '-';
  const bool zero = number.find_first_of("123456789") > e;
  if (tiny || zero) return Extended{};
  return std::nullopt;
}

struct Outcome {
  TComplex value;
  std::optional<FloatingPointError::Kind> error;

  friend bool operator==(const Outcome&, const Outcome&) = default;
};

// nullopt when a number is beyond what the reader holds.
std::optional<Outcome> StrictOutcome(const Strict& strict) {
  const ExtendedScope scope;
  const std::optional<Extended> first = StrictValue(strict.first);
  const std::optional<Extended> second =
      strict.second.empty() ? Extended{} : StrictValue(strict.second);
  if (!first || !second) return std::nullopt;
  Outcome outcome;
  try {
    outcome.value = TComplex{Real6::Store(*first), Real6::Store(*second)};
    if (strict.marker == Kind::kAngle) outcome.value = PolarToRect(outcome.value);
  } catch (const FloatingPointError& e) {
    outcome = Outcome{TComplex{}, e.kind()};
  }
  return outcome;
}

Outcome ParsedOutcome(std::string_view entry) {
  try {
    return Outcome{ParseComplex(entry), std::nullopt};
  } catch (const FloatingPointError& e) {
    return Outcome{TComplex{}, e.kind()};
  }
}

// Text the windows may leave out: anything but blanks past the first 100 characters, or a
// first number of 100 characters that begins with a point, which the reader cuts to 99.
bool MayBeCut(std::string_view entry, const Strict& strict) {
  const bool long_text =
      entry.size() > 100 && entry.find_first_not_of(" \t", 100) != std::string_view::npos;
  return long_text || (strict.first.size() >= 100 && strict.first[0] == '.');
}

int Below(std::mt19937& random, int n) {
  return static_cast<int>(random() % static_cast<unsigned>(n));
}

std::string RandomNumber(std::mt19937& random) {
  static const char* const kSpecial[] = {"1e4933", "1e5000",   "0e5000", "1e-5000", "1e39",
                                         "1.7e38", "1.1e4932", "1e4932", "0.00e99", ".5",
                                         "5.",     "1.5e-45",  "0",      "1e$10"};
  auto below = [&random](int n) { return Below(random, n); };
  if (below(8) == 0) return kSpecial[below(static_cast<int>(std::size(kSpecial)))];
  auto digits = [&](int most) {
    std::string d(static_cast<std::size_t>(1 + below(most)), '0');
    for (char& c : d) c = static_cast<char>('0' + below(10));
    return d;
  };
  const int most = below(10) == 0 ? 60 : 4;
  std::string number;
  switch (below(4)) {
    case 0:
      number = digits(most);
      break;
    case 1:
      number = digits(most) + ".";
      break;
    case 2:
      number = digits(most) + "." + digits(most);
      break;
    default:
      number = "." + digits(most);
  }
  if (below(3) == 0) {
    number += below(2) == 0 ? "e" : "E";
    if (below(2) == 0) number += below(2) == 0 ? "-" : "+";
    number += digits(3);
  }
  return number;
}

// Entries built from the pieces of well-formed ones, some of them spoiled with a stray piece,
// so that both answers come often.
std::string RandomEntry(std::mt19937& random) {
  static const char* const kShort[] = {
      "0",    "5",  "12",   "3.5", ".",     "e",    "E",    "j",        "i",
      "J",    "I",  "<",    "/",   "+",     "-",    " ",    "  ",       "\t",
      "ohms", "dB", "degs", "%",   "k",     "m",    "G",    "mohms",    "kohms",
      "x",    ",",  "$",    "ohm", "1e$10", "\x1b", "\xff", "\xce\xa9", "\xe2\x88\xa0"};
  static const std::string kLong[] = {"\0"s, std::string(45, ' '), std::string(97, ' '),
                                      std::string(45, '7')};
  auto below = [&random](int n) { return Below(random, n); };
  auto pick = [&](std::initializer_list<const char*> choices) {
    return std::string(choices.begin()[below(static_cast<int>(choices.size()))]);
  };
  auto piece = [&] {
    const auto n =
        static_cast<std::size_t>(below(static_cast<int>(std::size(kShort) + std::size(kLong))));
    return n < std::size(kShort) ? std::string(kShort[n]) : kLong[n - std::size(kShort)];
  };
  std::string entry;
  if (below(10) == 0) {
    for (int n = below(10); n > 0; --n) entry += piece();
    return entry;
  }
  entry += pick({"", "", " ", "  ", "\t"});
  if (below(6) != 0) entry += pick({"", "", "-", "+", "- "}) + RandomNumber(random);
  entry += pick({"", " ", " ", "\t", " ohms", "dB", " degs ", " %", " kohms", " k"});
  if (below(3) != 0) {
    entry += pick({"", " + ", " - ", "+", "-", " "});
    entry += pick({"j", "j", "i", "J", "I", "<", "/", "< "});
    entry += pick({"", "", " ", "-", "+", "- "}) + RandomNumber(random);
    entry += pick({"", "", " ohms", " degs", "\t", " %", "dB"});
  }
  for (int n = below(3) == 0 ? 1 + below(2) : 0; n > 0; --n) {
    const auto at = static_cast<std::size_t>(below(static_cast<int>(entry.size()) + 1));
    if (below(2) == 0) {
      entry.insert(at, piece());
    } else if (at < entry.size()) {
      entry.erase(at, 1);
    }
  }
  return entry;
}

// Entries on either side of the window edges.
std::vector<std::string> BoundaryEntries() {
  std::vector<std::string> entries;
  for (std::size_t n = 95; n <= 102; ++n) {
    const std::string spaces(n, ' ');
    for (const std::string& entry :
         {spaces + "5", "1" + spaces + "j5", "5" + spaces + "x", "5" + spaces + "ohms",
          "1." + std::string(n - 2, '0') + "5", "." + std::string(n - 1, '5'),
          "." + std::string(n - 1, '0'), "-1" + spaces + "- j5", "7" + spaces + "+ <3 degs",
          std::string(n, '7') + " + j3", "4 + j" + std::string(n, '9'),
          "4 - j" + std::string(n - 4, '1') + "e-3 ohms",
          // At 100 characters the cut takes the last digit of the exponent.
          "." + std::string(n - 4, '5') + "e12"}) {
      entries.push_back(entry);
    }
  }
  return entries;
}

// Silent means read as typed: the strict reading takes the entry and gives the same stored
// values, or the same error. And what the strict reading takes gets no note, unless cut.
TEST(ReadingNoteTest, AgreesWithAStrictReadingOnRandomEntries) {
  std::vector<std::string> entries = BoundaryEntries();
  std::mt19937 random(20240917);
  for (int n = 0; n < 100000; ++n) entries.push_back(RandomEntry(random));
  int silent = 0;
  for (const std::string& entry : entries) {
    const std::string note = ReadingNote(entry);
    const std::optional<Strict> strict = ReadStrictly(entry);
    const std::optional<Outcome> expected = strict ? StrictOutcome(*strict) : std::nullopt;
    if (note.empty()) {
      ++silent;
      ASSERT_TRUE(expected) << "silent on \"" << Escaped(entry) << "\", not read as typed";
      ASSERT_EQ(ParsedOutcome(entry), *expected) << "entry \"" << Escaped(entry) << "\"";
    } else if (expected && !MayBeCut(entry, *strict)) {
      FAIL() << "note \"" << note << "\" on \"" << Escaped(entry) << "\", read as typed";
    }
  }
  // Both answers must come often, or the comparison says little.
  EXPECT_GT(silent, 20000);
  EXPECT_LT(silent, 80000);
}

// The converter asks for a note on every line: when there is none, however long the entry,
// nothing is allocated, on the common entries and on the rest.
TEST(ReadingNoteTest, AllocatesNothingWhenSilent) {
  std::vector<std::string> entries = {
      "168.038 - j117.465",
      "1.32922799578491587E+0036",
      "8.861 dB + <56.310 degs",
      "1000000000000.000 + j0 ohms",
      "  - j 123456789.123456789e-12 ohms \t ",
      "5 \t dB \t                    ",
      "1." + std::string(98, '0') + " - j5",
      "5 ohms" + std::string(200, ' ') + "\t",
      std::string(99, ' ') + "5",
      // Too large to store, yet read, however many digits.
      "1.32922799578491587E+4000",
      "5 + j123456789012345e4000",
      "1.18973149535723176505351158982948866e4932",
  };
  std::vector<std::string> random_entries = BoundaryEntries();
  std::mt19937 random(20240919);
  for (int n = 0; n < 20000; ++n) random_entries.push_back(RandomEntry(random));
  for (const std::string& entry : entries) {
    const std::size_t before = allocations;
    const std::string note = ReadingNote(entry);
    const std::size_t taken = allocations - before;
    EXPECT_EQ(note, "") << "entry \"" << Escaped(entry) << "\"";
    EXPECT_EQ(taken, 0u) << "entry \"" << Escaped(entry) << "\"";
  }
  for (const std::string& entry : random_entries) {
    const std::size_t before = allocations;
    const std::string note = ReadingNote(entry);
    const std::size_t taken = allocations - before;
    if (note.empty()) {
      ASSERT_EQ(taken, 0u) << "entry \"" << Escaped(entry) << "\"";
    }
  }
}

// Any bytes at all: never an exception, and a note that a terminal shows as it stands.
TEST(ReadingNoteTest, SurvivesArbitraryBytes) {
  std::mt19937 random(20240918);
  std::uniform_int_distribution<int> byte(0, 255);
  std::uniform_int_distribution<std::size_t> length(0, 250);
  for (int n = 0; n < 20000; ++n) {
    std::string entry(length(random), ' ');
    for (char& c : entry) c = static_cast<char>(byte(random));
    const std::string note = ReadingNote(entry);
    ASSERT_TRUE(std::all_of(note.begin(), note.end(), [](char c) { return c >= 0x20 && c < 0x7F; }))
        << note;
  }
}

}  // namespace
}  // namespace koberlin
