#include "svg/svg_text.h"

#include <array>
#include <charconv>
#include <cmath>

namespace koberlin::svg {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD
constexpr std::string_view kEllipsis = "\xE2\x80\xA6";     // U+2026

bool IsContinuation(unsigned char byte) {
  return (byte & 0xC0U) == 0x80U;
}

// The length of the well-formed UTF-8 sequence at the start of `text` (Unicode's table
// of well-formed byte sequences: no overlong forms, no surrogates, nothing past
// U+10FFFF), or 0 if there is none.
std::size_t SequenceLength(std::string_view text) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(0);
  std::size_t length = 0;
  unsigned char second_low = 0x80;
  unsigned char second_high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) second_low = 0xA0;
    if (lead == 0xED) second_high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) second_low = 0x90;
    if (lead == 0xF4) second_high = 0x8F;
  } else {
    return 0;
  }
  if (text.size() < length) return 0;
  if (byte(1) < second_low || byte(1) > second_high) return 0;
  for (std::size_t i = 2; i < length; ++i) {
    if (!IsContinuation(byte(i))) return 0;
  }
  return length;
}

// U+FFFE and U+FFFF are not characters XML allows.
bool IsNoncharacter(std::string_view sequence) {
  return sequence == "\xEF\xBF\xBE" || sequence == "\xEF\xBF\xBF";
}

// Tab, newline and carriage return are the only control characters XML 1.0 allows.
bool IsForbiddenControl(unsigned char c) {
  return c < 0x20 && c != '\t' && c != '\n' && c != '\r';
}

}  // namespace

void AppendNumber(double value, std::string& out) {
  std::array<char, 64> buffer{};
  const auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                       std::chars_format::fixed, 2);
  if (ec != std::errc{}) {  // beyond any drawing's coordinates; never happens for a chart
    out += '0';
    return;
  }
  std::string_view text(buffer.data(), static_cast<std::size_t>(end - buffer.data()));
  while (text.back() == '0') text.remove_suffix(1);
  if (text.back() == '.') text.remove_suffix(1);
  if (text == "-0") text = "0";
  out += text;
}

void AppendAttribute(std::string_view name, double value, std::string& out) {
  out.append(" ").append(name).append("=\"");
  AppendNumber(value, out);
  out += '"';
}

void AppendXmlText(std::string_view text, std::string& out, std::size_t max_bytes) {
  bool cut = false;
  if (text.size() > max_bytes) {
    std::size_t end = max_bytes;
    while (end > 0 && IsContinuation(static_cast<unsigned char>(text[end]))) --end;
    text = text.substr(0, end);
    cut = true;
  }
  std::size_t i = 0;
  while (i < text.size()) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x80) {
      switch (c) {
        case '&':
          out += "&amp;";
          break;
        case '<':
          out += "&lt;";
          break;
        case '>':
          out += "&gt;";
          break;
        case '"':
          out += "&quot;";
          break;
        default:
          if (IsForbiddenControl(c)) {
            out += kReplacement;
          } else {
            out += static_cast<char>(c);
          }
      }
      ++i;
      continue;
    }
    const std::size_t length = SequenceLength(text.substr(i));
    if (length == 0) {  // each stray byte stands for one character
      out += kReplacement;
      ++i;
      continue;
    }
    const std::string_view sequence = text.substr(i, length);
    out += IsNoncharacter(sequence) ? kReplacement : sequence;
    i += length;
  }
  if (cut) out += kEllipsis;
}

std::string ShortenedInTheMiddle(std::string_view text, std::size_t max_bytes) {
  if (text.size() <= max_bytes) return std::string(text);
  const std::size_t keep = max_bytes > kEllipsis.size() ? max_bytes - kEllipsis.size() : 0;
  std::size_t head = keep / 2;
  while (head > 0 && IsContinuation(static_cast<unsigned char>(text[head]))) --head;
  std::size_t tail = text.size() - (keep - keep / 2);
  while (tail < text.size() && IsContinuation(static_cast<unsigned char>(text[tail]))) ++tail;
  return std::string(text.substr(0, head)).append(kEllipsis).append(text.substr(tail));
}

void AppendSvgStart(double width, double height, std::string& out) {
  out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  out += "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\"";
  AppendAttribute("width", width, out);
  AppendAttribute("height", height, out);
  out += " viewBox=\"0 0 ";
  AppendNumber(width, out);
  out += ' ';
  AppendNumber(height, out);
  out += "\" font-family=\"'Liberation Sans', Arial, Helvetica, sans-serif\">\n";
}

}  // namespace koberlin::svg
