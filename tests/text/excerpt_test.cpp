#include "text/excerpt.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace koberlin
