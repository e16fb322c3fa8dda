#include "text/excerpt.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

namespace koberlin {
namespace {

constexpr std::size_t kExcerptLength = 40;

// The lead byte of the UTF-8 form of the C1 controls U+0080 to U+009F, which a terminal
// may act on as it does on ESC.
constexpr unsigned char kC1Lead = 0xC2;

bool IsPrintableAscii(unsigned char c) {
  return c >= 0x20 && c < 0x7F && c != '\\';
}

// The escape of a byte that is not written as it is, the same in both schemes.
void AppendByteEscape(unsigned char c, std::string& out) {
  switch (c) {
    case '\t':
      out += "\\t";
      return;
    case '\n':
      out += "\\n";
      return;
    case '\r':
      out += "\\r";
      return;
    case '\\':
      out += "\\\\";
      return;
    default:
      break;
  }
  constexpr char kHex[] = "0123456789abcdef";
  out += "\\x";
  out += kHex[c >> 4];
  out += kHex[c & 0xF];
}

// Every byte of every field is looked up here, so it is a table rather than a chain of
// comparisons: the field separators and the backslash, every other control character, and
// the lead byte of a C1 control, which the escaping looks at more closely.
constexpr std::array<bool, 256> kNeedsTsvEscape = [] {
  std::array<bool, 256> table{};
  for (std::size_t c = 0; c < 0x20; ++c) table[c] = true;
  for (std::size_t c : {std::size_t{'\\'}, std::size_t{0x7F}, std::size_t{kC1Lead}})
    table[c] = true;
  return table;
}();

bool NeedsTsvEscape(char c) {
  return kNeedsTsvEscape[static_cast<unsigned char>(c)];
}

// Whether any byte of `text` is one that NeedsTsvEscape marks, eight bytes at a step: with
// k copies of one byte, (w - k) & ~w has the top bit of a byte set where w's byte is zero
// (and only if some byte is zero), and (w - 0x20...) & ~w where one is below 0x20.
bool AnyNeedsTsvEscape(std::string_view text) {
  constexpr std::uint64_t kEach = 0x0101010101010101;
  constexpr std::uint64_t kTops = kEach * 0x80;
  const auto has_zero = [](std::uint64_t w) { return (w - kEach) & ~w & kTops; };
  const auto marked = [&](std::uint64_t w) {
    return (((w - kEach * 0x20) & ~w & kTops) | has_zero(w ^ (kEach * '\\')) |
            has_zero(w ^ (kEach * 0x7F)) | has_zero(w ^ (kEach * kC1Lead))) != 0;
  };
  std::size_t i = 0;
  for (; i + 8 <= text.size(); i += 8) {
    std::uint64_t w;
    std::memcpy(&w, text.data() + i, sizeof w);
    if (marked(w)) return true;
  }
  return std::any_of(text.begin() + static_cast<std::ptrdiff_t>(i), text.end(), NeedsTsvEscape);
}

bool IsC1Control(std::string_view text, std::size_t i) {
  return static_cast<unsigned char>(text[i]) == kC1Lead && i + 1 < text.size() &&
         (static_cast<unsigned char>(text[i + 1]) & 0xE0) == 0x80;
}

}  // namespace

void AppendEscaped(std::string_view text, std::string& out) {
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (IsPrintableAscii(byte)) {
      out += c;
    } else {
      AppendByteEscape(byte, out);
    }
  }
}

std::string Escaped(std::string_view text) {
  std::string out;
  AppendEscaped(text, out);
  return out;
}

std::string Excerpt(std::string_view text) {
  std::string out = Escaped(text.substr(0, kExcerptLength));
  if (text.size() > kExcerptLength) out += "...";
  return out;
}

void AppendTsvEscaped(std::string_view text, std::string& out) {
  if (!AnyNeedsTsvEscape(text)) {  // the usual case
    out += text;
    return;
  }
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte == '\0') {
      out += "\\0";
    } else if (IsC1Control(text, i)) {
      AppendByteEscape(byte, out);
      AppendByteEscape(static_cast<unsigned char>(text[++i]), out);
    } else if (NeedsTsvEscape(text[i]) && byte != kC1Lead) {
      AppendByteEscape(byte, out);
    } else {
      out += text[i];  // printable, in ASCII or UTF-8
    }
  }
}

}  // namespace koberlin
