#include "text/excerpt.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <random>
#include <string>
#include <string_view>

namespace koberlin {
namespace {

TEST(Excerpt, EscapesWhatATerminalWouldActOnAndCutsLongText) {
  struct Case {
    std::string text, excerpt;
  } const cases[] = {
      {"0.35 - j0.87 < 45 ~!", "0.35 - j0.87 < 45 ~!"},
      {"1e39\x1b[2J", "1e39\\x1b[2J"},
      {std::string("a\0b\x7f\x80\xff", 6), "a\\x00b\\x7f\\x80\\xff"},
      {"\t\r\n\\x1b", "\\t\\r\\n\\\\x1b"},
      {std::string(40, '9'), std::string(40, '9')},
      {std::string(41, '9'), std::string(40, '9') + "..."},
      {std::string(39, '9') + "\x1b\x1b", std::string(39, '9') + "\\x1b..."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Excerpt(c.text), c.excerpt);
  }
  EXPECT_EQ(Escaped(std::string(50, '\a')).size(), 200U);  // never cut
}

std::string Tsv(std::string_view text) {
  std::string out = "[";  // what was there before stays
  AppendTsvEscaped(text, out);
  return out;
}

TEST(TsvEscape, KeepsUtf8AndNamesWhatWouldSplitARow) {
  struct Case {
    std::string text, field;
  } const cases[] = {
      {"0.35 - j0.87 < 45 ~!", "0.35 - j0.87 < 45 ~!"},
      {std::string("a\tb\0c\\d\re\nf", 11), "a\\tb\\0c\\\\d\\re\\nf"},
      {"\x01\x1b[2J\x1f\x7f", "\\x01\\x1b[2J\\x1f\\x7f"},
      {"\u00b5\u00e9 \u2126 \U0001F600", "\u00b5\u00e9 \u2126 \U0001F600"},  // µé Ω 😀
      {"\xc2\x80 \xc2\x9b[2J \xc2\x9f", "\\xc2\\x80 \\xc2\\x9b[2J \\xc2\\x9f"},
      {"\xc2\xa0\xc2\x7f", "\xc2\xa0\xc2\\x7f"},  // a C2 that leads no C1 control
      {"ends in \xc2", "ends in \xc2"},
      {"\xff\x80\x9b", "\xff\x80\x9b"},  // not UTF-8, but no control either
      {"", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Escaped(c.text));
    EXPECT_EQ(Tsv(c.text), "[" + c.field);
  }
}

// One byte at a time, without the eight-byte check: each rule written out on its own.
std::string TsvModel(std::string_view text) {
  const auto hex = [](unsigned char c) {
    constexpr char kDigits[] = "0123456789abcdef";
    return std::string{'\\', 'x', kDigits[c / 16], kDigits[c % 16]};
  };
  std::string out = "[";
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    const unsigned char next = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0;
    if (c == '\t') {
      out += "\\t";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\0') {
      out += "\\0";
    } else if (c == '\\') {
      out += "\\\\";
    } else if (c < 0x20 || c == 0x7F) {
      out += hex(c);
    } else if (c == 0xC2 && next >= 0x80 && next <= 0x9F) {
      out += hex(c) + hex(next);
      ++i;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

// Every byte at every place of a text that is otherwise clean, so that the eight-byte
// check meets each byte in each lane and in the tail, and at random mixtures of the bytes
// on either side of each rule.
TEST(TsvEscape, AgreesWithAByteByByteModel) {
  for (std::size_t length : {1U, 7U, 8U, 9U, 16U, 19U}) {
    for (std::size_t at = 0; at < length; ++at) {
      for (int byte = 0; byte < 256; ++byte) {
        std::string text(length, 'a');
        text[at] = static_cast<char>(byte);
        ASSERT_EQ(Tsv(text), TsvModel(text)) << "byte " << byte << " at " << at;
        if (at + 1 < length) {
          text[at + 1] = '\x85';  // after a C2, a C1 control
          ASSERT_EQ(Tsv(text), TsvModel(text)) << "byte " << byte << " then 0x85 at " << at;
        }
      }
    }
  }
  constexpr unsigned char kEdges[] = {'a',  ' ',  '~',  0x00, 0x09, 0x0A, 0x0D, 0x1F, 0x20, 0x5C,
                                      0x7E, 0x7F, 0x80, 0x9F, 0xA0, 0xC1, 0xC2, 0xC3, 0xE2, 0xFF};
  std::mt19937 random(4177);
  std::uniform_int_distribution<std::size_t> length(0, 40);
  std::uniform_int_distribution<std::size_t> pick(0, std::size(kEdges) + 20);  // mostly 'a'
  for (int run = 0; run < 20000; ++run) {
    std::string text(length(random), 'a');
    for (char& c : text) {
      const std::size_t k = pick(random);
      if (k < std::size(kEdges)) c = static_cast<char>(kEdges[k]);
    }
    ASSERT_EQ(Tsv(text), TsvModel(text)) << Escaped(text);
  }
}

}  // namespace
}  // namespace koberlin
