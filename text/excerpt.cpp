#include "text/excerpt.h"

namespace koberlin {
namespace {

constexpr std::size_t kExcerptLength = 40;

void AppendEscapedByte(unsigned char c, std::string& out) {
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
  if (c >= 0x20 && c < 0x7F) {
    out += static_cast<char>(c);
    return;
  }
  constexpr char kHex[] = "0123456789abcdef";
  out += "\\x";
  out += kHex[c >> 4];
  out += kHex[c & 0xF];
}

}  // namespace

void AppendEscaped(std::string_view text, std::string& out) {
  for (char c : text) AppendEscapedByte(static_cast<unsigned char>(c), out);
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

}  // namespace koberlin
