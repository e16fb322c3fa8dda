#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "tests/touchstone/text_lines.h"
#include "touchstone/file_error.h"
#include "touchstone/reader.h"

namespace koberlin::touchstone {
namespace {

using test::LinesOf;

// S(row, column) of a made-up matrix, different for every place unless the matrix is
// symmetric, as a lower or upper matrix stands for.
struct Made {
  int first;
  int second;
};
Made MadeEntry(std::size_t row, std::size_t column, std::size_t frequency, bool symmetric) {
  if (symmetric && row < column) std::swap(row, column);
  const int place = static_cast<int>(100 * (row + 1) + column + 1);
  return {place + 10000 * static_cast<int>(frequency), -place};
}

struct Layout {
  std::size_t ports;
  MatrixFormat matrix;
  const char* two_port_order;  // "" for none given, as only version 1 may for two ports
};

// The file the model writes: version 2, ended by [End], whenever a keyword is needed, rows
// wrapped after four entries for three ports or more, a two-port row in its stated (or
// version 1) order.
std::string MadeFile(const Layout& layout, std::size_t frequencies) {
  const std::size_t n = layout.ports;
  const bool version2 = layout.matrix != MatrixFormat::Full || *layout.two_port_order != '\0';
  std::string text;
  if (version2) {
    text += "[Version] 2.0\n# Hz S RI R 50\n[Number of Ports] " + std::to_string(n) + "\n";
    if (*layout.two_port_order != '\0') {
      text += std::string("[Two-Port Data Order] ") + layout.two_port_order + "\n";
    }
    text += "[Number of Frequencies] " + std::to_string(frequencies) + "\n";
    text += layout.matrix == MatrixFormat::Lower   ? "[Matrix Format] Lower\n"
            : layout.matrix == MatrixFormat::Upper ? "[Matrix Format] Upper\n"
                                                   : "[Matrix Format] Full\n";
    text += "[Network Data]\n";
  } else {
    text += "# Hz S RI R 50\n";
  }
  const bool symmetric = layout.matrix != MatrixFormat::Full;
  const bool by_column = n == 2 && std::string(layout.two_port_order) != "12_21";
  for (std::size_t f = 0; f < frequencies; ++f) {
    text += std::to_string(f + 1);
    std::size_t on_line = 0;
    for (std::size_t r = 0; r < n; ++r) {
      const std::size_t from = layout.matrix == MatrixFormat::Upper ? r : 0;
      const std::size_t to = layout.matrix == MatrixFormat::Lower ? r + 1 : n;
      for (std::size_t c = from; c < to; ++c) {
        const Made e = by_column ? MadeEntry(c, r, f, symmetric) : MadeEntry(r, c, f, symmetric);
        if (n > 2 && on_line == 4) {
          text += "\n";
          on_line = 0;
        }
        text += " " + std::to_string(e.first) + " " + std::to_string(e.second);
        ++on_line;
      }
    }
    text += "\n";
  }
  if (version2) text += "[End]\n";
  return text;
}

TEST(TouchstoneTransmissions, EveryEntryOffTheDiagonalColumnByColumn) {
  std::vector<Layout> layouts = {
      {1, MatrixFormat::Full, ""},       {2, MatrixFormat::Full, ""},
      {2, MatrixFormat::Full, "21_12"},  {2, MatrixFormat::Full, "12_21"},
      {2, MatrixFormat::Lower, "21_12"}, {2, MatrixFormat::Upper, "12_21"},
  };
  std::mt19937 random(16);
  for (int i = 0; i < 40; ++i) {
    const std::size_t ports = 3 + random() % 12;
    layouts.push_back({ports, static_cast<MatrixFormat>(random() % 3), ""});
  }
  for (const Layout& layout : layouts) {
    const std::size_t n = layout.ports;
    SCOPED_TRACE(std::to_string(n) + " ports, matrix " +
                 std::to_string(static_cast<int>(layout.matrix)) + ", order '" +
                 layout.two_port_order + "'");
    const std::string file = MadeFile(layout, 3);
    const std::string name = "made.s" + std::to_string(n) + "p";
    Reader keeping(LinesOf(file), name);
    keeping.KeepTransmissions();
    Reader plain(LinesOf(file), name);
    Point kept;
    Point read;
    for (std::size_t f = 0; f < 3; ++f) {
      ASSERT_TRUE(keeping.Next(kept));
      ASSERT_TRUE(plain.Next(read));
      EXPECT_EQ(kept.line, read.line);
      ASSERT_EQ(kept.reflections.size(), n);
      for (std::size_t p = 0; p < n; ++p) {
        EXPECT_EQ(kept.reflections[p].first, read.reflections[p].first);
        EXPECT_EQ(kept.reflections[p].second, read.reflections[p].second);
      }
      EXPECT_TRUE(read.transmissions.empty());
      ASSERT_EQ(kept.transmissions.size(), n * (n - 1));
      // The model's order: S21, S31, ... SN1, S12, S32, ...
      std::size_t t = 0;
      for (std::size_t c = 0; c < n; ++c) {
        for (std::size_t r = 0; r < n; ++r) {
          if (r == c) continue;
          ASSERT_EQ(TransmissionIndex(r, c, n), t);
          ASSERT_EQ(TransmissionPlace(t, n).row, r);
          ASSERT_EQ(TransmissionPlace(t, n).column, c);
          const Made e = MadeEntry(r, c, f, layout.matrix != MatrixFormat::Full);
          EXPECT_EQ(kept.transmissions[t].first, Number(e.first)) << "S" << r + 1 << "," << c + 1;
          EXPECT_EQ(kept.transmissions[t].second, Number(e.second));
          ++t;
        }
      }
    }
    EXPECT_FALSE(keeping.Next(kept));
  }
}

std::string Refusal(const std::string& name, const std::string& text, bool keep) {
  Reader reader(LinesOf(text), name);
  if (keep) reader.KeepTransmissions();
  Point point;
  try {
    while (reader.Next(point)) {
    }
  } catch (const FileError& e) {
    return e.what();
  }
  return "";
}

TEST(TouchstoneTransmissions, RefusesWhatCannotBeKept) {
  struct Case {
    const char* name;
    std::string text;
    const char* kept;  // the refusal with KeepTransmissions
    const char* read;  // without
  };
  const std::string many =
      "[Version] 2.0\n# Hz S RI R 50\n[Number of Ports] 101\n"
      "[Number of Frequencies] 1\n[Matrix Format] Upper\n[Network Data]\n";
  const Case cases[] = {
      // The file is refused where its data begins, before a row is read.
      {"many.ts", many + "1 x\n",
       "many.ts:6: the transmissions are kept for at most 100 ports; this file has 101",
       "many.ts:7: not a number: 'x'"},
      // An entry off the diagonal is then read, not only checked.
      {"far.s2p", "1 0 0 1e5000 0 0 0 0 0\n", "far.s2p:1: number out of range: '1e5000'", ""},
      {"minf.s2p", "# Hz S DB\n1 0 0 -inf 0 -inf 0 0 0\n", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Refusal(c.name, c.text, true), c.kept);
    EXPECT_EQ(Refusal(c.name, c.text, false), c.read);
  }
}

}  // namespace
}  // namespace koberlin::touchstone
