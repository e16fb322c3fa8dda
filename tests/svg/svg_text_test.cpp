// Numbers and texts as they enter the chart's XML.
#include "svg/svg_text.h"

#include <gtest/gtest.h>

#include <string>

namespace koberlin::svg {
namespace {

TEST(SvgText, NumbersInFixedPointWithoutTrailingZeros) {
  struct Case {
    double value;
    const char* text;
  } const cases[] = {
      {0, "0"},
      {-0.0, "0"},
      {-0.004, "0"},
      {470, "470"},
      {12.5, "12.5"},
      {-3.25, "-3.25"},
      {0.1, "0.1"},
      {1e-9, "0"},
      {444.5, "444.5"},
      {2.675, "2.67"},
      {1234567.891, "1234567.89"},
      {869.999, "870"},
      {-869.996, "-870"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::string out = "x=";
    AppendNumber(c.value, out);
    EXPECT_EQ(out, std::string("x=") + c.text);
  }
}

TEST(SvgText, AnyBytesBecomeWellFormedCharacterData) {
  const std::string fffd = "\xEF\xBF\xBD";
  struct Case {
    const char* name;
    std::string text;
    std::string xml;
  } const cases[] = {
      {"markup", "a<b>&\"c\"'", "a&lt;b&gt;&amp;&quot;c&quot;'"},
      {"allowed controls", "t\tn\nr\r\x7F", "t\tn\nr\r\x7F"},
      {"forbidden controls", "\x01\x1F" + std::string(1, '\0') + "x", fffd + fffd + fffd + "x"},
      {"two, three and four bytes", "\xCE\x93 \xE2\x88\x9E \xF0\x9F\x98\x80",
       "\xCE\x93 \xE2\x88\x9E \xF0\x9F\x98\x80"},
      {"Latin-1", "caf\xE9!", "caf" + fffd + "!"},
      {"overlong slash", "\xC0\xAF", fffd + fffd},
      {"overlong three bytes", "\xE0\x80\xAF", fffd + fffd + fffd},
      {"surrogate", "\xED\xA0\x80", fffd + fffd + fffd},
      {"past U+10FFFF", "\xF4\x90\x80\x80", fffd + fffd + fffd + fffd},
      {"cut short at the end", "a\xE2\x82", "a" + fffd + fffd},
      {"stray continuation", "\x80z", fffd + "z"},
      {"noncharacters", "\xEF\xBF\xBE\xEF\xBF\xBF", fffd + fffd},
      {"last before the noncharacters", "\xEF\xBF\xBD", fffd},
      {"largest code point", "\xF4\x8F\xBF\xBF", "\xF4\x8F\xBF\xBF"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string out;
    AppendXmlText(c.text, out);
    EXPECT_EQ(out, c.xml);
  }
}

TEST(SvgText, LongTextsCutAtACharacterWithAnEllipsis) {
  const std::string ellipsis = "\xE2\x80\xA6";
  struct Case {
    std::string text;
    std::size_t max_bytes;
    std::string xml;
  } const cases[] = {
      {"abcdef", 3, "abc" + ellipsis},
      {"abc", 3, "abc"},
      {"a\xCE\x93z", 2, "a" + ellipsis},  // not inside the two bytes of the Gamma
      {"a\xCE\x93z", 3, "a\xCE\x93" + ellipsis},
      {"<<<<", 2, "&lt;&lt;" + ellipsis},  // counted on the text, not on its escapes
      {"\x80\x80\x80", 1, "" + ellipsis},  // a run of stray bytes cuts back to nothing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::string out;
    AppendXmlText(c.text, out, c.max_bytes);
    EXPECT_EQ(out, c.xml);
  }
}

TEST(SvgText, NamesShortenedInTheMiddle) {
  const std::string ellipsis = "\xE2\x80\xA6";
  struct Case {
    std::string text;
    std::size_t max_bytes;
    std::string shortened;
  } const cases[] = {
      {"ring.s2p S11", 12, "ring.s2p S11"},
      {"a_long_network_name.s4p S33", 15, "a_long" + ellipsis + "4p S33"},
      // Not inside the two bytes of a Gamma on either side.
      {"\xCE\x93\xCE\x93\xCE\x93\xCE\x93\xCE\x93\xCE\x93", 9, "\xCE\x93" + ellipsis + "\xCE\x93"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ShortenedInTheMiddle(c.text, c.max_bytes), c.shortened);
  }
}

}  // namespace
}  // namespace koberlin::svg
