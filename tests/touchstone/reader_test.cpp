#include "touchstone/reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <span>
#include <string>
#include <vector>

#include "io/line_reader.h"
#include "tests/support/memory_streams.h"
#include "tests/touchstone/text_lines.h"
#include "text/format_eng.h"
#include "touchstone/file_error.h"

namespace koberlin::touchstone {
namespace {

// A number as the calculator would show it once stored; "-inf" for the dB of magnitude 0.
std::string Shown(Number x) {
  if (x.Unpack().kind == ExtendedParts::Kind::kInfinity) return x < Number(0) ? "-inf" : "inf";
  return FormatEng(Real6::Store(x), 3, Unit::kNone);
}

Number Read(std::string_view text) {
  return *ReadNumber(text);
}

using test::LinesOf;

// Every frequency of the file as "HZ a,b c,d ..." lines, one entry per port.
std::string ReadAll(const std::string& name, const std::string& text, std::size_t ports = 0) {
  Reader reader(LinesOf(text), name, ports);
  Point point;
  std::string out;
  while (reader.Next(point)) {
    point.frequency.AppendHertz(out);
    for (const Entry& e : point.reflections) out += " " + Shown(e.first) + "," + Shown(e.second);
    out += "\n";
  }
  return out;
}

TEST(TouchstoneReader, ReadsEveryFeatureOfTheFormat) {
  struct Case {
    const char* what;
    const char* name;
    std::string text;
    const char* expected;
  } const cases[] = {
      {"no option line: GHz S MA R 50", "a.s1p", "1 0.5 45\n", "1000000000 0.500,45.000\n"},
      {"option line in any order and case", "a.s1p", "# ri R 75 khz s\n2.5 0.1 -0.2\n",
       "2500 0.100,-0.200\n"},
      {"comments on every kind of line, blank lines and tabs", "a.s1p",
       "! head\n\n  # MHz S DB R 50 ! units\n\t1\t-3\t90 ! one\n! between\n2 -6 0\n",
       "1000000 -3.000,90.000\n2000000 -6.000,0\n"},
      {"frequencies scaled exactly", "a.s1p",
       "# GHz S RI\n-0 0 0\n0.000 0 0\n5e-3 0 0\n.5 0 0\n1.234567891234 0 0\n+12E+1 0 0\n",
       "0 0,0\n0 0,0\n5000000 0,0\n500000000 0,0\n1234567891.234 0,0\n120000000000 0,0\n"},
      {"a frequency repeated where two sweep segments meet", "amp.s2p",
       "# Hz S RI\n1 1 0 0 0 0 0 2 0\n2 3 0 0 0 0 0 4 0\n2 5 0 0 0 0 0 6 0\n",
       "1 1.000,0 2.000,0\n2 3.000,0 4.000,0\n2 5.000,0 6.000,0\n"},
      {"-inf dB, in the case other tools write it, on and off the diagonal", "amp.s2p",
       "# Hz S DB\n1 -inf 45 -Inf 0 -INFINITY 0 -20 0\n2 -20 0 0 0 0 0 -Infinity -90\n",
       "1 -inf,45.000 -20.000,0\n2 -20.000,0 -inf,-90.000\n"},
      {"a second option line is ignored in version 1", "a.s1p", "# Hz S RI\n# GHz MA\n1 1 0\n",
       "1 1.000,0\n"},
      {"two-port order S11 S21 S12 S22", "amp.s2p", "# Hz S RI\n1 11 0 21 0 12 0 22 0\n",
       "1 11.000,0 22.000,0\n"},
      {"two-port noise after the frequency goes down", "amp.S2P",
       "# Hz S RI\n1 1 0 0 0 0 0 2 0\n2 3 0 0 0 0 0 4 0\n1 2.5 0.3 40 0.5\n2 2.8 0.35 45 0.6\n",
       "1 1.000,0 2.000,0\n2 3.000,0 4.000,0\n"},
      {"two-port noise from the last frequency of the network data", "amp.s2p",
       "# Hz S RI\n1 1 0 0 0 0 0 2 0\n2 3 0 0 0 0 0 4 0\n2 2.5 0.3 40 0.5\n3 2.8 0.35 45 0.6\n",
       "1 1.000,0 2.000,0\n2 3.000,0 4.000,0\n"},
      {"three ports, one matrix row per line", "c.s3p",
       "# Hz S RI\n1 11 1 12 0 13 0\n 21 0 22 2 23 0\n 31 0 32 0 33 3\n",
       "1 11.000,1.000 22.000,2.000 33.000,3.000\n"},
      {"five ports wrap after four entries", "e.s5p",
       "# Hz S RI\n1 1 1 0 0 0 0 0 0\n 0 0\n"
       " 0 0 2 2 0 0 0 0\n 0 0\n"
       " 0 0 0 0 3 3 0 0\n 0 0\n"
       " 0 0 0 0 0 0 4 4\n 0 0\n"
       " 0 0 0 0 0 0 0 0\n 5 5\n",
       "1 1.000,1.000 2.000,2.000 3.000,3.000 4.000,4.000 5.000,5.000\n"},
      {"the name gives no ports, the caller does", "-", "# Hz S RI\n1 1 0\n", "1 1.000,0\n"},
      {"version 2 with every keyword", "x.ts",
       "[Version] 2.0\n# Hz S RI R 50\n[Number of Ports] 2\n[Two-Port Data Order] 21_12\n"
       "[Number of Frequencies] 2\n[Number of Noise Frequencies] 1\n[Reference] 50\n75\n"
       "[Matrix Format] Full\n[Network Data]\n1 1 0 0 0 0 0 2 0\n2 3 0 0 0 0 0 4 0\n"
       "[Noise Data]\n1 2.5 0.3 40 0.5\n[End]\n! after the end\n",
       "1 1.000,0 2.000,0\n2 3.000,0 4.000,0\n"},
      {"version 2.1, lower matrix of three ports, lower-case keywords", "x.ts",
       "[version] 2.1\n# Hz S RI\n[number of ports] 3\n[number of frequencies] 1\n"
       "[matrix format] lower\n[network data]\n1 11 1\n 21 0 22 2\n 31 0 32 0 33 3\n[end]\n",
       "1 11.000,1.000 22.000,2.000 33.000,3.000\n"},
      {"upper matrix of three ports", "x.ts",
       "[Version] 2.0\n# Hz S RI\n[Number of Ports] 3\n[Number of Frequencies] 1\n"
       "[Matrix Format] Upper\n[Network Data]\n1 11 1 12 0 13 0\n 22 2 23 0\n 33 3\n[End]\n",
       "1 11.000,1.000 22.000,2.000 33.000,3.000\n"},
      {"a comment or blanks after a keyword's value", "x.ts",
       "[Version] 2.0 ! v\n# Hz S RI\n[Number of Ports] 1 ! one\n[Number of Frequencies] 1 \t\n"
       "[Network Data] ! data\n1 0.5 0\n[End]\t! end\n",
       "1 0.500,0\n"},
      {"keywords in the order CST writes them, [Reference] on the next line", "x.s3p",
       "[Version] 2.0\n# MHz S MA R 15.063\n[Number of Ports] 3\n[Reference]\n15 15 15\n"
       "[Number of Frequencies] 1\n[Network Data]\n1 0.5 0 0 0 0 0\n 0 0 0.25 0 0 0\n"
       " 0 0 0 0 0.125 0\n[End]\n",
       "1000000 0.500,0 0.250,0 0.125,0\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      EXPECT_EQ(ReadAll(c.name, c.text, 1), c.expected);
    } catch (const FileError& e) {
      ADD_FAILURE() << e.what();
    }
  }
}

TEST(TouchstoneReader, ReferencesAndOptionsReachTheHeader) {
  Reader reader(LinesOf("[Version] 2.0\n# MHz Z DB R 60\n[Number of Ports] 1\n"
                        "[Number of Frequencies] 1\n[Reference]\n 75.5\n[Network Data]\n1 0 0\n"
                        "[End]\n"),
                "x.ts");
  Point point;
  ASSERT_TRUE(reader.Next(point));
  const Header& h = reader.header();
  EXPECT_EQ(h.version, 2);
  EXPECT_EQ(h.ports, 1U);
  EXPECT_EQ(h.unit_power, 6);
  EXPECT_EQ(h.parameter, Parameter::Z);
  EXPECT_EQ(h.format, Format::DB);
  EXPECT_EQ(h.resistance, Read("60"));
  EXPECT_EQ(h.references, std::vector<Number>{Read("75.5")});
  EXPECT_EQ(point.line, 8U);
  EXPECT_FALSE(reader.Next(point));

  Reader one_port(LinesOf("# R 75\n1 0 0\n"), "a.s2p.s1p");
  ASSERT_TRUE(one_port.Next(point));
  EXPECT_EQ(one_port.header().references, std::vector<Number>{Read("75")});
}

// What reading the whole file ends with: the FileError's message, or "read" for none.
std::string Outcome(Reader reader) {
  try {
    Point point;
    while (reader.Next(point)) {
    }
    return "read";
  } catch (const FileError& e) {
    return e.what();
  }
}

std::string Outcome(const std::string& name, const std::string& text, std::size_t ports = 0) {
  return Outcome(Reader(LinesOf(text), name, ports));
}

// A file the reader must refuse, and the whole message it refuses it with.
struct Refusal {
  const char* name;
  std::string text;
  const char* message;
};

// The start of a version 2 one-port file, for refusals of what follows it.
const std::string kVersion2OnePort = "[Version] 2.0\n# Hz S RI\n[Number of Ports] 1\n";

void ExpectRefused(std::span<const Refusal> refusals) {
  for (const Refusal& r : refusals) {
    SCOPED_TRACE(r.text);
    EXPECT_EQ(Outcome(r.name, r.text), r.message);
  }
}

// A parameter is named by its letter, in either case, on the option line, and by the same
// letter when a file of many ports is refused for it.
TEST(TouchstoneReader, EachParameterByItsLetter) {
  struct Case {
    Parameter parameter;
    std::string upper;
    std::string lower;
  } const cases[] = {{Parameter::S, "S", "s"},
                     {Parameter::Y, "Y", "y"},
                     {Parameter::Z, "Z", "z"},
                     {Parameter::H, "H", "h"},
                     {Parameter::G, "G", "g"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.upper);
    EXPECT_EQ(std::string(1, LetterOf(c.parameter)), c.upper);
    for (const std::string& letter : {c.upper, c.lower}) {
      Reader reader(LinesOf("# " + letter + " RI\n1 0.5 0\n"), "a.s1p");
      Point point;
      ASSERT_TRUE(reader.Next(point));
      EXPECT_EQ(reader.header().parameter, c.parameter);
    }
    Reader two_ports(LinesOf("# " + c.lower + "\n1 0 0 0 0 0 0 0 0\n"), "a.s2p");
    Point point;
    try {
      const bool read = two_ports.Next(point);
      EXPECT_EQ(c.parameter, Parameter::S) << "read: " << read;
    } catch (const FileError& e) {
      EXPECT_EQ(std::string(e.what()), "a.s2p:2: " + c.upper +
                                           " parameters convert to a reflection for one port "
                                           "only; this file has 2");
    }
  }
}

TEST(TouchstoneReader, RefusesABadFileAtTheLineToBlame) {
  const std::string& v2 = kVersion2OnePort;
  const Refusal cases[] = {
      {"ring.s1p", "# Hz S RI\n1 0 0\n2 0.5\n", "ring.s1p:3: expected 3 numbers, found 2"},
      {"ring.s1p", "1 0 0 0\n", "ring.s1p:1: expected 3 numbers, found 4"},
      {"amp.s2p", "1 0 0 0 0 0 0 0\n", "amp.s2p:1: expected 9 numbers, found 8"},
      {"c.s3p", "1 0 0 0 0 0 0\n 0 0 0 0 0 0\n", "c.s3p:1: expected 19 numbers, found 13"},
      {"c.s3p", "1 0 0 0 0 0 0\n 0 0 0 0 0 0\n 0 0 0 0 0 0 0\n",
       "c.s3p:1: expected 19 numbers, found 20"},
      {"ring.s1p", "1 0.5 x\n", "ring.s1p:1: not a number: 'x'"},
      {"ring.s1p", "1 0.5 1,5\n", "ring.s1p:1: not a number: '1,5'"},
      {"ring.s1p", std::string("1 0.5 \x01\xff", 8), "ring.s1p:1: not a number: '\\x01\\xff'"},
      {"ring.s1p", "1 1e99999 0\n", "ring.s1p:1: number out of range: '1e99999'"},
      {"ring.s1p", "1e200 0 0\n", "ring.s1p:1: frequency out of range: '1e200'"},
      {"ring.s1p", "# GHz S XY\n",
       "ring.s1p:1: option line: unknown field 'XY' (expected Hz, "
       "kHz, MHz, GHz, S, Y, Z, H, G, RI, MA, DB or R n)"},
      {"ring.s1p", "# GHz MHz\n",
       "ring.s1p:1: option line: 'MHz' gives the frequency unit a second time"},
      {"ring.s1p", "1 0 0\n# Hz S RI\n", "ring.s1p:2: the option line must come before the data"},
      {"x.ts", v2 + "# Hz\n", "x.ts:4: a second option line"},
      {"ring.s1p", "# R\n",
       "ring.s1p:1: option line: R needs a resistance greater than 0, found ''"},
      {"ring.s1p", "# R 50 75\n",
       "ring.s1p:1: option line: one resistance per port after R is not supported (use "
       "[Reference])"},
      {"a.s2p", "# Z\n1 0 0 0 0 0 0 0 0\n",
       "a.s2p:2: Z parameters convert to a reflection for one port only; this file has 2"},
      {"data.txt", "1 0 0\n",
       "data.txt:1: the number of ports is unknown (the name does not end in .sNp)"},
      {"a.s1p", "[Number of Ports] 1\n",
       "a.s1p:1: [Number of Ports] in a file without [Version] 2.0"},
      {"a.s1p", "# GHz\n[Version] 2.0\n",
       "a.s1p:2: [Version] must come before anything else but comments"},
      {"x.ts", "[Version] 3.0\n",
       "x.ts:1: version '3.0' is not supported (2.0 and 2.1 are; version 1 files have no "
       "[Version])"},
      {"x.ts", v2 + "[Mixed-Mode Order] D2,1 C2,1\n",
       "x.ts:4: mixed-mode data ([Mixed-Mode Order]) is not supported"},
      {"x.ts", v2 + "[Begin Information]\n",
       "x.ts:4: keyword '[Begin Information]' is not supported"},
      {"x.ts", v2 + "[Network Data]\n", "x.ts:4: [Network Data] without [Number of Frequencies]"},
      {"x.ts", "[Version] 2.0\n[Network Data]\n",
       "x.ts:2: [Network Data] without [Number of Ports]"},
      // Version 1 gives a two-port row's order; in version 2 only the keyword does.
      {"x.s2p", "[Version] 2.0\n[Number of Ports] 2\n[Number of Frequencies] 1\n[Network Data]\n",
       "x.s2p:4: [Network Data] without [Two-Port Data Order], which two-port files need"},
      {"x.ts", v2 + "[Number of Frequencies] 1\n1 0 0\n",
       "x.ts:5: network data before [Network Data]"},
      {"x.ts", v2 + "[Number of Frequencies] 2\n[Network Data]\n1 0 0\n[End]\n",
       "x.ts:7: [Number of Frequencies] is 2 but the network data has 1"},
      {"x.ts", v2 + "[Number of Frequencies] 2\n[Network Data]\n1 0 0\n",
       "x.ts:6: [Number of Frequencies] is 2 but the network data has 1"},
      {"x.ts", v2 + "[Number of Frequencies] 1\n[Network Data]\n1 0 0\n! done\n",
       "x.ts:7: the file ends without [End]"},
      {"x.ts",
       "[Version] 2.0\n# Hz\n[Number of Ports] 2\n[Two-Port Data Order] 21_12\n"
       "[Number of Frequencies] 1\n[Number of Noise Frequencies] 1\n[Network Data]\n"
       "1 0 0 0 0 0 0 0 0\n",
       "x.ts:8: the file ends without [End]"},
      {"x.ts",
       "[Version] 2.0\n# Hz\n[Number of Ports] 2\n[Two-Port Data Order] 21_12\n"
       "[Number of Frequencies] 1\n[Number of Noise Frequencies] 1\n[Network Data]\n"
       "1 0 0 0 0 0 0 0 0\n[Noise Data]\n1 2 0.5 30 0.4\n",
       "x.ts:10: the file ends without [End]"},
      {"x.ts", v2 + "[Number of Frequencies] 1\n[Network Data]\n1 0 0\n2 0 0\n",
       "x.ts:7: more frequencies than [Number of Frequencies] (1)"},
      {"x.ts", v2 + "[Number of Frequencies] 1\n[Network Data]\n1 0 0\n[End]\n3 0 0\n",
       "x.ts:8: text after [End]"},
      {"x.ts", v2 + "[Number of Frequencies] 1\n[Network Data]\n1 0 0\n[Noise Data]\n",
       "x.ts:7: [Noise Data] in a file of other than two ports"},
      {"x.ts", "[Version] 2.0\n[Number of Ports] 2\n[Reference] 50\n[Number of Frequencies] 1\n",
       "x.ts:4: [Reference] gives 1 of 2 resistances"},
      {"x.ts", "[Version] 2.0\n[Number of Ports] 1\n[Reference] 50 60\n",
       "x.ts:3: [Reference] gives more than one resistance per port"},
      {"x.ts", "[Version] 2.0\n[Number of Ports] 0\n",
       "x.ts:2: [Number of Ports] needs a whole number from 1 to 10000"},
      {"x.ts", "[Version] 2.0\n[Matrix Format] Diagonal\n",
       "x.ts:2: [Matrix Format] must be Full, Lower or Upper, found 'Diagonal'"},
      {"x.ts", "[Version] 2.0\n[Network Data\n", "x.ts:2: keyword without ']': '[Network Data'"},
      // A keyword's line holds what it takes and nothing more.
      {"x.ts", "[Version] 2.0 2.1\n", "x.ts:1: [Version] takes one value; '2.1' follows it"},
      {"x.ts", "[Version] 2.0\n[Number of Ports] 1 2\n",
       "x.ts:2: [Number of Ports] takes one value; '2' follows it"},
      {"x.ts", v2 + "[number of frequencies] 1\t1\n",
       "x.ts:4: [number of frequencies] takes one value; '1' follows it"},
      {"x.ts", v2 + "[Number of Noise Frequencies] 2 x y\n",
       "x.ts:4: [Number of Noise Frequencies] takes one value; 'x y' follows it"},
      {"x.ts", "[Version] 2.0\n[Number of Ports] 2\n[Two-Port Data Order] 12_21 21_12\n",
       "x.ts:3: [Two-Port Data Order] takes one value; '21_12' follows it"},
      {"x.ts", v2 + "[Matrix Format] Full Lower\n",
       "x.ts:4: [Matrix Format] takes one value; 'Lower' follows it"},
      {"x.ts", v2 + "[Number of Frequencies] 1\n[Network Data] 1 0 0\n",
       "x.ts:5: [Network Data] takes no value; '1 0 0' follows it"},
      {"x.ts",
       "[Version] 2.0\n# Hz\n[Number of Ports] 2\n[Two-Port Data Order] 21_12\n"
       "[Number of Frequencies] 1\n[Number of Noise Frequencies] 1\n[Network Data]\n"
       "1 0 0 0 0 0 0 0 0\n[Noise Data] 1 2 0.5 30 0.4\n",
       "x.ts:9: [Noise Data] takes no value; '1 2 0.5 30 0.4' follows it"},
      {"x.ts", v2 + "[Number of Frequencies] 1\n[Network Data]\n1 0 0\n[End] 2 0 0\n",
       "x.ts:7: [End] takes no value; '2 0 0' follows it"},
      {"x.ts", "[Version] 2.0\n", "x.ts:1: the file ends before [Network Data]"},
      // A frequency typed wrongly in a two-port file must not turn the rest into noise.
      {"amp.s2p", "1 0 0 0 0 0 0 0 0\n2 0 0 0 0 0 0 0 0\n0.3 0 0 0 0 0 0 0 0\n4 0 0 0 0 0 0 0 0\n",
       "amp.s2p:3: expected 5 numbers of noise data, found 9"},
      {"amp.s2p", "1 0 0 0 0 0 0 0 0\n1 0 0 0 0 0 0 0\n", "amp.s2p:2: expected 9 numbers, found 8"},
  };
  ExpectRefused(cases);
}

// Each keyword once, in its section, with the port count before what is counted against
// it; a repeated [Number of Ports] once let [Reference] cover fewer ports than rows had.
TEST(TouchstoneReader, RefusesKeywordsOutOfTheirPlace) {
  const std::string v2 = "[Version] 2.0\n# Hz S RI\n[Number of Ports] 1\n";
  const std::string data = "[Number of Frequencies] 1\n[Network Data]\n1 0 0\n";
  struct Case {
    std::string text;
    const char* message;
  } const cases[] = {
      {"[Version] 2.0\n[Number of Ports] 1\n[Reference] 75\n[Number of Ports] 3\n"
       "[Number of Frequencies] 1\n[Network Data]\n1 0 0 0 0 0 0\n 0 0 0 0 0 0\n 0 0 0 0 0 0\n",
       "x.ts:4: a second [Number of Ports]"},
      {v2 + "[number of ports] 1\n" + data, "x.ts:4: a second [number of ports]"},
      {v2 + "[Reference] 50\n[Reference] 50\n" + data, "x.ts:5: a second [Reference]"},
      {v2 + "[Number of Frequencies] 1\n" + data, "x.ts:5: a second [Number of Frequencies]"},
      {v2 + "[Matrix Format] Full\n[Matrix Format] Lower\n" + data,
       "x.ts:5: a second [Matrix Format]"},
      {"[Version] 2.0\n[Number of Ports] 2\n[Two-Port Data Order] 12_21\n"
       "[Two-Port Data Order] 21_12\n",
       "x.ts:4: a second [Two-Port Data Order]"},
      {v2 + "[Number of Noise Frequencies] 1\n[Number of Noise Frequencies] 1\n",
       "x.ts:5: a second [Number of Noise Frequencies]"},
      {"[Version] 2.0\n[Reference] 50\n[Number of Ports] 1\n",
       "x.ts:2: [Reference] before [Number of Ports]"},
      {"[Version] 2.0\n[Number of Ports] 3\n[Reference] 50\n 60\n[Number of Frequencies] 1\n",
       "x.ts:5: [Reference] gives 2 of 3 resistances"},
      {"[Version] 2.0\n[Number of Ports] 2\n[Reference] 50\n",
       "x.ts:3: [Reference] gives 1 of 2 resistances"},
      {v2 + "[Reference]\n", "x.ts:4: [Reference] gives 0 of 1 resistances"},
      {v2 + data + "[Number of Ports] 1\n", "x.ts:7: [Number of Ports] inside the data"},
      {v2 + data + "[Reference] 50\n", "x.ts:7: [Reference] inside the data"},
      {v2 + data + "[Network Data]\n", "x.ts:7: [Network Data] inside the data"},
      {"[Version] 2.0\n[Number of Ports] 1\n" + data + "# Hz S RI R 75\n",
       "x.ts:6: the option line must come between [Version] and [Network Data]"},
      {v2 + data + "[Version] 2.0\n",
       "x.ts:7: [Version] must come before anything else but comments"},
      {v2 + data + "[End]\n[Reference] 50\n", "x.ts:8: text after [End]"},
      {v2 + data + "[End]\n[End]\n", "x.ts:8: text after [End]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Outcome("x.ts", c.text), c.message);
  }
}

// Every order of the keywords before [Network Data] reads alike, as exporters differ in
// it, except that [Reference] needs [Number of Ports] before it; each port keeps its own
// reference.
TEST(TouchstoneReader, TakesTheHeaderKeywordsInAnyOrderWithThePortCountFirst) {
  std::vector<std::string> lines = {"# Hz S RI R 60\n",
                                    "[Number of Ports] 2\n",
                                    "[Two-Port Data Order] 12_21\n",
                                    "[Number of Frequencies] 1\n",
                                    "[Number of Noise Frequencies] 1\n",
                                    "[Reference] 75\n 35.5\n",
                                    "[Matrix Format] Upper\n"};
  std::sort(lines.begin(), lines.end());
  int orders = 0;
  do {
    std::string text = "[Version] 2.0\n";
    for (const std::string& line : lines) text += line;
    text += "[Network Data]\n1 0.5 0 0 0 0.25 0\n[Noise Data]\n1 2 0.5 30 0.4\n[End]\n";
    SCOPED_TRACE(text);
    const auto ports = std::find(lines.begin(), lines.end(), "[Number of Ports] 2\n");
    const auto reference = std::find(lines.begin(), lines.end(), "[Reference] 75\n 35.5\n");
    if (reference < ports) {
      const auto line = std::to_string(2 + (reference - lines.begin()));
      EXPECT_EQ(Outcome("x.ts", text), "x.ts:" + line + ": [Reference] before [Number of Ports]");
      continue;
    }
    Reader reader(LinesOf(text), "x.ts");
    Point point;
    ASSERT_TRUE(reader.Next(point));
    EXPECT_EQ(reader.header().references, (std::vector<Number>{Read("75"), Read("35.5")}));
    EXPECT_EQ(reader.header().resistance, Read("60"));
    EXPECT_EQ(Shown(point.reflections[1].first), "0.250");
    EXPECT_FALSE(reader.Next(point));
    ++orders;
  } while (std::next_permutation(lines.begin(), lines.end()));
  EXPECT_EQ(orders, 5040 / 2);
}

// Data no instrument writes: a frequency going down or below 0, a resistance of 0 or
// less or one that stores as 0 or overflows (the rows are converted against it stored), an
// infinity or NaN anywhere (numpy's "-inf" dB of a DB file aside), or no data.
TEST(TouchstoneReader, RefusesDataNoMeasurementHas) {
  const std::string& v2 = kVersion2OnePort;
  const Refusal cases[] = {
      {"a.s1p", "# MHz S RI\n2 0 0\n1 0 0\n",
       "a.s1p:3: the frequency goes down: 1000000 Hz after 2000000 Hz"},
      {"c.s3p", "# Hz S RI\n2 0 0 0 0 0 0\n 0 0 0 0 0 0\n 0 0 0 0 0 0\n1.5 0 0 0 0 0 0\n",
       "c.s3p:5: the frequency goes down: 1.5 Hz after 2 Hz"},
      {"x.ts",
       "[Version] 2.0\n# Hz S RI\n[Number of Ports] 2\n[Two-Port Data Order] 12_21\n"
       "[Number of Frequencies] 2\n[Network Data]\n2 0 0 0 0 0 0 0 0\n1 0 0 0 0 0 0 0 0\n",
       "x.ts:8: the frequency goes down: 1 Hz after 2 Hz"},
      {"a.s1p", "# Hz S RI\n-100000000 0 0\n", "a.s1p:2: negative frequency: '-100000000'"},
      {"amp.s2p", "1 0 0 0 0 0 0 0 0\n-2 0 0 0 0\n", "amp.s2p:2: negative frequency: '-2'"},
      {"a.s1p", "# R 0\n", "a.s1p:1: option line: R needs a resistance greater than 0, found '0'"},
      {"a.s1p", "# R -50\n",
       "a.s1p:1: option line: R needs a resistance greater than 0, found '-50'"},
      {"a.s1p", "# R -0.0\n",
       "a.s1p:1: option line: R needs a resistance greater than 0, found '-0.0'"},
      {"a.s1p", "# R inf\n",
       "a.s1p:1: option line: R needs a resistance greater than 0, found 'inf'"},
      {"x.ts", v2 + "[Reference] 0\n",
       "x.ts:4: [Reference] needs resistances greater than 0, found '0'"},
      {"x.ts", "[Version] 2.0\n[Number of Ports] 2\n[Reference] 50\n -50\n",
       "x.ts:4: [Reference] needs resistances greater than 0, found '-50'"},
      {"x.ts", v2 + "[Reference] NaN\n",
       "x.ts:4: [Reference] needs resistances greater than 0, found 'NaN'"},
      {"a.s1p", "# MHz S RI R 1e-320\n1 0.1 0\n",
       "a.s1p:1: option line: R needs a resistance from 2.94e-39 to 1.7e38, found '1e-320'"},
      {"a.s1p", "# R 2.9e-39\n",
       "a.s1p:1: option line: R needs a resistance from 2.94e-39 to 1.7e38, found '2.9e-39'"},
      {"a.s1p", "# R 1.7015e38\n",
       "a.s1p:1: option line: R needs a resistance from 2.94e-39 to 1.7e38, found '1.7015e38'"},
      {"a.s1p", "# R 1e99999\n",
       "a.s1p:1: option line: R needs a resistance from 2.94e-39 to 1.7e38, found '1e99999'"},
      {"a.s1p", "# R 1e-99999\n",
       "a.s1p:1: option line: R needs a resistance from 2.94e-39 to 1.7e38, found '1e-99999'"},
      {"a.s1p", "# R -1e99999\n",
       "a.s1p:1: option line: R needs a resistance greater than 0, found '-1e99999'"},
      {"x.ts", v2 + "[Reference] 1e-320\n",
       "x.ts:4: [Reference] needs resistances from 2.94e-39 to 1.7e38, found '1e-320'"},
      {"x.ts", "[Version] 2.0\n[Number of Ports] 2\n[Reference] 50\n 1e40\n",
       "x.ts:4: [Reference] needs resistances from 2.94e-39 to 1.7e38, found '1e40'"},
      {"a.s1p", "nan 0 0\n", "a.s1p:1: not a finite number: 'nan'"},
      {"a.s1p", "inf 0 0\n", "a.s1p:1: not a finite number: 'inf'"},
      {"a.s1p", "# RI\n1 NaN 0\n", "a.s1p:2: not a finite number: 'NaN'"},
      {"a.s1p", "# RI\n1 0 -inf\n", "a.s1p:2: not a finite number: '-inf'"},
      {"a.s1p", "# RI\n1 -inf 0\n", "a.s1p:2: not a finite number: '-inf'"},
      {"a.s1p", "# MA\n1 -inf 0\n", "a.s1p:2: not a finite number: '-inf'"},
      {"a.s1p", "# MA\n1 0.5 +Inf\n", "a.s1p:2: not a finite number: '+Inf'"},
      {"a.s1p", "# DB\n1 +inf 0\n", "a.s1p:2: not a finite number: '+inf'"},
      {"a.s1p", "# DB\n1 inf 0\n", "a.s1p:2: not a finite number: 'inf'"},
      {"a.s1p", "# DB\n1 -20 -inf\n", "a.s1p:2: not a finite number: '-inf'"},
      {"a.s1p", "# DB\n1 -nan 0\n", "a.s1p:2: not a finite number: '-nan'"},
      {"a.s1p", "# DB\n1 -infinite 0\n", "a.s1p:2: not a number: '-infinite'"},
      {"amp.s2p", "# DB\n1 -20 0 -inf 0 -inf nan -20 0\n", "amp.s2p:2: not a finite number: 'nan'"},
      {"amp.s2p", "1 0 0 0 0 0 0 0 0\n0.5 1 0 45 INF\n", "amp.s2p:2: not a finite number: 'INF'"},
      {"a.s1p", "", "a.s1p: no network data"},
      {"a.s1p", "! only\n\n! comments\n", "a.s1p: no network data"},
      {"a.s1p", "! nothing\n# GHz S MA\n", "a.s1p: no network data"},
      {"data.txt", "# GHz S MA R 75\n", "data.txt: no network data"},
  };
  ExpectRefused(cases);
  // The edges of the stored range are resistances.
  for (const std::string resistance : {"2.94e-39", "1.7e38"}) {
    SCOPED_TRACE(resistance);
    EXPECT_EQ(Outcome("a.s1p", "# R " + resistance + "\n1 0 0\n"), "read");
    EXPECT_EQ(Outcome("x.ts", v2 + "[Reference] " + resistance +
                                  "\n[Number of Frequencies] 1\n[Network Data]\n1 0 0\n[End]\n"),
              "read");
  }
}

// Editors on Windows put a UTF-8 byte-order mark before the first line: there it is
// skipped, and the file reads exactly as without it. Anywhere else it is text of the file.
TEST(TouchstoneReader, SkipsAByteOrderMarkBeforeTheFirstLineOnly) {
  const std::string bom = "\xEF\xBB\xBF";
  struct Case {
    const char* name;
    std::string text;
    const char* expected;
  } const cases[] = {
      {"a.s1p", "# MHz S RI\n1 0.5 0\n", "1000000 0.500,0\n"},
      {"a.s1p", "! comment\n2 0.5 0\n", "2000000000 0.500,0\n"},
      {"a.s1p", "3 0.5 0\n", "3000000000 0.500,0\n"},
      {"x.ts", kVersion2OnePort + "[Number of Frequencies] 1\n[Network Data]\n4 0.5 0\n[End]\n",
       "4 0.500,0\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ReadAll(c.name, c.text), c.expected);
    EXPECT_EQ(ReadAll(c.name, bom + c.text), c.expected);
  }
  const Refusal refusals[] = {
      {"a.s1p", "# MHz S RI\n" + bom + "1 0.5 0\n", "a.s1p:2: not a number: '\\xef\\xbb\\xbf1'"},
      {"a.s1p", bom + bom + "1 0.5 0\n", "a.s1p:1: not a number: '\\xef\\xbb\\xbf1'"},
      {"a.s1p", " " + bom + "1 0.5 0\n", "a.s1p:1: not a number: '\\xef\\xbb\\xbf1'"},
      {"a.s1p", "1 0.5" + bom + " 0\n", "a.s1p:1: not a number: '0.5\\xef\\xbb\\xbf'"},
  };
  ExpectRefused(refusals);
}

// Where the count comes from decides what its absence or excess is called; the caller
// says how a missing count is given.
TEST(TouchstoneReader, SaysWhyThePortCountCannotBeRead) {
  const std::string data = "1 0 0\n";
  EXPECT_EQ(Outcome("x.s10001p", data, 1),
            "x.s10001p:1: the name gives more ports than are read (at most 10000)");
  EXPECT_EQ(Outcome("x.s99999999999999999999999p", data),
            "x.s99999999999999999999999p:1: the name gives more ports than are read (at most "
            "10000)");
  EXPECT_EQ(Outcome("-", data, 10001),
            "-:1: the port count given is more than are read (at most 10000)");
  EXPECT_EQ(Outcome("data.txt", data),
            "data.txt:1: the number of ports is unknown (the name does not end in .sNp)");
  EXPECT_EQ(Outcome(Reader(LinesOf(data), "<stdin>", 0, "give standard input's with --ports N")),
            "<stdin>:1: the number of ports is unknown (give standard input's with --ports N)");
  EXPECT_EQ(Outcome(Reader(LinesOf("1 0 0 0 0 0 0 0 0\n"), "<stdin>", 2, "unused")), "read");
}

TEST(TouchstoneReader, PortsFromTheName) {
  EXPECT_EQ(PortsFromName("ring.s1p"), 1U);
  EXPECT_EQ(PortsFromName("dir.s9p/AMP.S12P"), 12U);
  EXPECT_EQ(PortsFromName("x.s0p"), 0U);
  EXPECT_EQ(PortsFromName("x.sp"), 0U);
  EXPECT_EQ(PortsFromName("x.s+2p"), 0U);
  EXPECT_EQ(PortsFromName("x.ts"), 0U);
  EXPECT_EQ(PortsFromName("s2p"), 0U);
  EXPECT_EQ(PortsFromName("x.s0001p"), 1U);
  EXPECT_EQ(PortsFromName("x.s000p"), 0U);
  EXPECT_EQ(PortsFromName("x.s10000p"), kMaxPorts);
  EXPECT_EQ(PortsFromName("x.s10001p"), kMaxPorts + 1);
  EXPECT_EQ(PortsFromName("x.s184467440737095516160p"), kMaxPorts + 1);  // past size_t
}

// A file's lines as the line reader gives them with the file's own options: any line end,
// a comment past the line cap dropped rather than refused, and a line of data past the cap
// refused at its line. Read a few bytes at a time, so that lines straddle reads.
TEST(TouchstoneReader, ReadsTheLinesOfTheLineReader) {
  const std::string long_comment(3 * io::kMaxLineBytes, 'c');
  const std::string long_data(io::kMaxLineBytes, '0');
  struct Case {
    const char* what;
    std::string text;
    std::string expected;  // the frequencies, or the error
  } const cases[] = {
      {"LF, CR LF and CR ends", "# Hz RI\n1 0.5 0\r\n2 0.25 0\r3 0 0.5",
       "1 0.500,0\n2 0.250,0\n3 0,0.500\n"},
      {"a comment past the cap", "# Hz RI\n1 0.5 0 !" + long_comment + "\n2 0.25 0\n",
       "1 0.500,0\n2 0.250,0\n"},
      {"a line of data past the cap", "# Hz RI\n1 0.5 0\n2 " + long_data + " 0\n3 0 0\n",
       "x.s1p:3: line too long"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    io::test::StringInput input(c.text, 1000);
    io::LineReader lines(
        input, [] {}, FileLineOptions("x.s1p"));
    Reader reader(LinesFrom(lines), "x.s1p");
    Point point;
    std::string got;
    try {
      while (reader.Next(point)) {
        point.frequency.AppendHertz(got);
        for (const Entry& e : point.reflections)
          got += " " + Shown(e.first) + "," + Shown(e.second);
        got += "\n";
      }
    } catch (const FileError& e) {
      got = e.what();
    }
    EXPECT_EQ(got, c.expected);
  }
}

TEST(TouchstoneReader, StreamsALargeFile) {
  constexpr std::size_t kRows = 200000;
  // Lines made up as they are read, so that neither the test nor the reader holds the file.
  std::size_t made = 0;
  Reader reader(
      [&made](std::string& line) {
        if (made == kRows) return io::LineStatus::kEnd;
        line =
            std::to_string(made + 1) + " 0.5 " + std::to_string(made % 360) + " 1 0 1 0 0.25 -90";
        ++made;
        return io::LineStatus::kLine;
      },
      "big.s2p");
  Point point;
  std::size_t rows = 0;
  std::string last;
  while (reader.Next(point)) {
    ++rows;
    ASSERT_EQ(point.reflections[0].second, Read(std::to_string((rows - 1) % 360)));
    ASSERT_EQ(point.reflections[1].first, Read("0.25"));
  }
  point.frequency.AppendHertz(last);
  EXPECT_EQ(rows, kRows);
  EXPECT_EQ(last, "200000000000000");
  EXPECT_EQ(point.line, kRows);
}

}  // namespace
}  // namespace koberlin::touchstone
