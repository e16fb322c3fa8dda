// The chart as a viewer sees it: read back with an XML parser, its marks found by their
// tooltips and their positions checked against the unit circle.
#include "smith/smith_chart.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <cmath>
#include <complex>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/smith/svg_probe.h"

namespace koberlin::smith {
namespace {

using test::MarkTitled;
using test::Render;
using test::Rim;
using test::Svg;
using test::SvgProbe;
using test::UnitCircle;

// The texts of Γ = 0.2 + j0.3 with Z0 = 50, as the calculator writes them.
const svg::TitleLine kTexts[] = {{"Reflection Coefficient", "0.200 + j0.300"},
                                 {"Impedance", "59.589 + j41.096 ohms"},
                                 {"Return Loss", "8.861 dB + <56.310 degs"},
                                 {"VSWR", "2.128 + <56.310 degs"}};

// The drawing's coordinates of Γ: y grows downwards, so +j is up.
std::complex<double> Expected(const Rim& rim, std::complex<double> gamma) {
  return {rim.cx + rim.r * gamma.real(), rim.cy - rim.r * gamma.imag()};
}

TEST(SmithChart, PointsWhereTheyBelong) {
  KOBERLIN_NEEDS_XMLLINT();
  struct Case {
    const char* label;
    std::complex<double> gamma;
  } const cases[] = {
      {"match", {0, 0}},
      {"open circuit", {1, 0}},
      {"short circuit", {-1, 0}},
      {"pure inductance", {0, 1}},
      {"pure capacitance", {0, -1}},
      {"inductive load 50 + j50",
       (std::complex<double>(50, 50) - 50.0) / (std::complex<double>(50, 50) + 50.0)},
      // Lossless loads whose stored Γ lies a hair outside the rim are still on it.
      {"lossless j80, rounded out", std::polar(1 + 1e-12, 1.0)},
      {"lossless -j20, rounded out", std::polar(1 + 4e-12, -2.0)},
      {"capacitive load 10 - j30",
       (std::complex<double>(10, -30) - 50.0) / (std::complex<double>(10, -30) + 50.0)},
  };
  SmithChart chart("50");
  for (const Case& c : cases) chart.AddPoint(c.label, c.gamma.real(), c.gamma.imag(), kTexts);
  const SvgProbe probe(Render(chart));
  ASSERT_EQ(probe.WellFormedness(), "");
  const Rim rim = UnitCircle(probe);
  EXPECT_GT(rim.r, 100);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const std::string mark = MarkTitled(c.label);
    ASSERT_EQ(probe.String("local-name(" + mark + ")"), "circle");
    const std::complex<double> at =
        Expected(rim, std::polar(std::min(std::abs(c.gamma), 1.0), std::arg(c.gamma)));
    EXPECT_NEAR(probe.Number(mark + "/@cx"), at.real(), 0.005);
    EXPECT_NEAR(probe.Number(mark + "/@cy"), at.imag(), 0.005);
  }
  // An inductive load is drawn in the upper half.
  EXPECT_LT(probe.Number(MarkTitled("inductive") + "/@cy"), rim.cy);
  EXPECT_GT(probe.Number(MarkTitled("capacitive") + "/@cy"), rim.cy);
}

// Each grid line is checked where it must meet the rim or the real axis, the impedances
// computed independently with std::complex.
TEST(SmithChart, GridOfConstantResistanceAndReactance) {
  KOBERLIN_NEEDS_XMLLINT();
  const SvgProbe probe(Render(SmithChart("50")));
  ASSERT_EQ(probe.WellFormedness(), "");
  const Rim rim = UnitCircle(probe);
  const auto gamma_of = [](std::complex<double> z) { return (z - 1.0) / (z + 1.0); };
  const double values[] = {0.2, 0.5, 1, 2, 5};

  const std::string circles = "//*[@id=\"resistance-circles\"]/" + Svg("circle");
  ASSERT_EQ(probe.Number("count(" + circles + ")"), 5);
  for (std::size_t i = 0; i < 5; ++i) {
    SCOPED_TRACE("r = " + std::to_string(values[i]));
    const std::string circle = circles + "[" + std::to_string(i + 1) + "]";
    const double cx = probe.Number(circle + "/@cx");
    const double r = probe.Number(circle + "/@r");
    EXPECT_NEAR(probe.Number(circle + "/@cy"), rim.cy, 0.005);
    // Through z = r (on the real axis) and z = infinity (Γ = 1).
    EXPECT_NEAR(cx - r, Expected(rim, gamma_of(values[i])).real(), 0.01);
    EXPECT_NEAR(cx + r, rim.cx + rim.r, 0.01);
  }

  const std::string arcs = "//*[@id=\"reactance-arcs\"]/" + Svg("path");
  ASSERT_EQ(probe.Number("count(" + arcs + ")"), 10);
  for (std::size_t i = 0; i < 10; ++i) {
    const double x = (i % 2 == 0 ? 1 : -1) * values[i / 2];
    SCOPED_TRACE("x = " + std::to_string(x));
    // "M<x> <y> A<r> <r> 0 0 <sweep> <x> <y>": from z = jx on the rim to Γ = 1.
    std::istringstream d(probe.String(arcs + "[" + std::to_string(i + 1) + "]/@d"));
    char m = 0;
    char a = 0;
    double from_x = 0, from_y = 0, rx = 0, ry = 0, rotation = 0, large = 0, sweep = 0, to_x = 0,
           to_y = 0;
    d >> m >> from_x >> from_y >> a >> rx >> ry >> rotation >> large >> sweep >> to_x >> to_y;
    ASSERT_TRUE(d) << d.str();
    const std::complex<double> from = Expected(rim, gamma_of({0, x}));
    EXPECT_NEAR(from_x, from.real(), 0.01);
    EXPECT_NEAR(from_y, from.imag(), 0.01);
    EXPECT_NEAR(rx, rim.r / std::abs(x), 0.01);
    EXPECT_EQ(large, 0);
    EXPECT_EQ(sweep, x < 0 ? 1 : 0);  // bulging towards the centre
    EXPECT_NEAR(to_x, rim.cx + rim.r, 0.01);
    EXPECT_NEAR(to_y, rim.cy, 0.01);
  }
}

TEST(SmithChart, TextsFromUsersAreEscaped) {
  KOBERLIN_NEEDS_XMLLINT();
  SmithChart chart("50 <ohms> & \"more\"");
  const svg::TitleLine texts[] = {{"Impedance", "1 & 2 <b>"}, {"Error", "caf\xE9\x01"}};
  chart.AddPoint("<script>alert('x')</script> & \xFF", 0.1, 0.1, texts);
  chart.AddFailure("</svg>");
  const TraceId trace = chart.AddTrace("a&b.s1p \"S11\"", "a&b.s1p \"S11\"");
  chart.AddTracePoint(trace, 1e9, 0.2, 0.2, texts);
  const SvgProbe probe(Render(chart));
  ASSERT_EQ(probe.WellFormedness(), "");
  EXPECT_EQ(probe.String(MarkTitled("<script>") + "/" + Svg("title")),
            "<script>alert('x')</script> & \xEF\xBF\xBD\nImpedance: 1 & 2 <b>\n"
            "Error: caf\xEF\xBF\xBD\xEF\xBF\xBD");
  EXPECT_EQ(probe.String("/" + Svg("svg") + "/" + Svg("title")),
            "Smith chart, Z0 = 50 <ohms> & \"more\"");
  const std::string legend = probe.String("//*[@id=\"legend\"]");
  EXPECT_NE(legend.find("</svg>"), std::string::npos);
  EXPECT_NE(legend.find("a&b.s1p \"S11\""), std::string::npos);
}

// Labels, texts, trace names and Z0 of random bytes, every byte value among them: the
// parser must accept whatever comes out.
TEST(SmithChart, AnyBytesGiveAWellFormedChart) {
  KOBERLIN_NEEDS_XMLLINT();
  std::uint32_t seed = 2024;
  const auto next = [&seed] {
    seed = seed * 1664525U + 1013904223U;
    return seed >> 8;
  };
  const auto random_text = [&] {
    std::string text(next() % 40, '\0');
    for (char& c : text) c = static_cast<char>(next() % 256);
    return text;
  };
  SmithChart chart(random_text());
  for (int i = 0; i < 300; ++i) {
    const std::string label = random_text();
    const std::string name = random_text();
    const std::string text = random_text();
    const svg::TitleLine texts[] = {{name, text}};
    const double re = static_cast<double>(next() % 2001) / 1000 - 1;
    const double im = static_cast<double>(next() % 2001) / 1000 - 1;
    chart.AddPoint(label, re, im, texts);
    if (i % 10 == 0) chart.AddFailure(label);
    if (i % 30 == 0) {
      const TraceId trace = chart.AddTrace(name, name);
      chart.AddTracePoint(trace, 1e9, im, re, texts);
    }
  }
  const SvgProbe probe(Render(chart));
  EXPECT_EQ(probe.WellFormedness(), "");
}

TEST(SmithChart, ActiveLoadsOnTheRimAndFailuresInTheLegend) {
  KOBERLIN_NEEDS_XMLLINT();
  SmithChart chart("50");
  chart.AddPoint("gain 2", 2, 0, kTexts);
  chart.AddPoint("gain 3 at -90", 0, -3, kTexts);
  chart.AddPoint("not finite", std::nan(""), 0, kTexts);
  for (int i = 1; i <= 6; ++i) chart.AddFailure("1e3" + std::to_string(8 + i));
  const SvgProbe probe(Render(chart));
  ASSERT_EQ(probe.WellFormedness(), "");
  // Diamonds on the rim, at the load's own angle.
  EXPECT_EQ(probe.String(MarkTitled("gain 2") + "/@d"),
            "M870 444.5 l5.5 5.5 l-5.5 5.5 l-5.5 -5.5 z");
  EXPECT_EQ(probe.String(MarkTitled("gain 3") + "/@d"),
            "M470 844.5 l5.5 5.5 l-5.5 5.5 l-5.5 -5.5 z");
  EXPECT_NE(probe.String(MarkTitled("gain 2")).find("|\xCE\x93| > 1: drawn on the rim"),
            std::string::npos);
  EXPECT_EQ(probe.Number("count(" + MarkTitled("not finite") + ")"), 0);
  EXPECT_EQ(probe.Number("count(" + MarkTitled("1e3") + ")"), 0);
  // The legend names the first five failures and counts the rest.
  const std::string legend = probe.String("//*[@id=\"legend\"]");
  for (const char* line : {"Entries: 2", "drawn on the rim: 2", "Not drawn, failed: 7",
                           "not finite", "1e39", "1e312", "and 2 more"}) {
    EXPECT_NE(legend.find(line), std::string::npos) << line << " in " << legend;
  }
  EXPECT_EQ(legend.find("1e313"), std::string::npos);
}

TEST(SmithChart, EntriesOnOneSpotShareAPoint) {
  KOBERLIN_NEEDS_XMLLINT();
  SmithChart chart("50");
  for (int i = 0; i < 1000; ++i) {
    chart.AddPoint("near 0.5 #" + std::to_string(i), 0.5 + i * 1e-6, 0.25, kTexts);
  }
  chart.AddPoint("elsewhere", -0.5, 0.25, kTexts);
  const SvgProbe probe(Render(chart));
  const std::string points = "//*[@id=\"points\"]//" + Svg("circle");
  EXPECT_EQ(probe.Number("count(" + points + ")"), 2);
  EXPECT_EQ(probe.String(MarkTitled("near 0.5 #0\n") + "/" + Svg("title")),
            "near 0.5 #0\nReflection Coefficient: 0.200 + j0.300\n"
            "Impedance: 59.589 + j41.096 ohms\nReturn Loss: 8.861 dB + <56.310 degs\n"
            "VSWR: 2.128 + <56.310 degs\n(and 999 more entries on this spot)");
  const std::string legend = probe.String("//*[@id=\"legend\"]");
  EXPECT_NE(legend.find("Entries: 1001"), std::string::npos);
  EXPECT_NE(legend.find("drawn as 2 points, one per spot"), std::string::npos);
}

// However many entries a run has, the chart holds at most one point per spot.
TEST(SmithChart, ManyEntriesGiveABoundedChart) {
  KOBERLIN_NEEDS_XMLLINT();
  SmithChart chart("50");
  std::uint32_t seed = 12345;
  const auto next = [&seed] {
    seed = seed * 1664525U + 1013904223U;
    return static_cast<double>(seed) / 4294967296.0;
  };
  for (int i = 0; i < 200000; ++i) {
    const double magnitude = std::sqrt(next());
    const double angle = 6.283185307179586 * next();
    chart.AddPoint(std::to_string(i), magnitude * std::cos(angle), magnitude * std::sin(angle),
                   kTexts);
  }
  const std::string svg = Render(chart);
  const SvgProbe probe(svg);
  ASSERT_EQ(probe.WellFormedness(), "");
  // Spots of 6 units in a disc of radius 400: about 14,000, and the disc's edge.
  const double drawn = probe.Number("count(//*[@id=\"points\"]//" + Svg("circle") + ")");
  EXPECT_GT(drawn, 10000);
  EXPECT_LT(drawn, 14500);
  EXPECT_LT(svg.size(), 4'500'000U);
}

// A sweep whose samples lie along the real axis and another along the rim, added in turn
// as a two-port file gives them: the lines keep each trace's order across the temporary
// file's batches and across the pieces of a long line.
TEST(SmithChart, TracesKeepTheirOrderAndAreThinned) {
  KOBERLIN_NEEDS_XMLLINT();
  SmithChart chart("50");
  const TraceId along_axis = chart.AddTrace("axis", "axis");
  const TraceId along_rim = chart.AddTrace("rim", "rim");
  constexpr int kSamples = 30000;
  for (int i = 0; i < kSamples; ++i) {
    const double f = 1e6 + i * 1e5;
    const double t = static_cast<double>(i) / (kSamples - 1);
    chart.AddTracePoint(along_axis, f, -0.9 + 1.8 * t, 0, kTexts);
    chart.AddTracePoint(along_rim, f, std::cos(40 * t), std::sin(40 * t), kTexts);
  }
  const std::string first = Render(chart);
  EXPECT_EQ(Render(chart), first);  // the temporary file reads back the same again
  const SvgProbe probe(first);
  ASSERT_EQ(probe.WellFormedness(), "");

  const auto vertices_of = [&](const std::string& trace) {
    const std::string lines = "//*[@id=\"" + trace + "\"]//" + Svg("polyline");
    const int pieces = static_cast<int>(probe.Number("count(" + lines + ")"));
    std::vector<std::complex<double>> vertices;
    for (int p = 1; p <= pieces; ++p) {
      std::istringstream points(probe.String(lines + "[" + std::to_string(p) + "]/@points"));
      double x = 0;
      double y = 0;
      char comma = 0;
      bool first_of_piece = true;
      while (points >> x >> comma >> y) {
        // Each piece after the first begins where the previous one ended.
        if (first_of_piece && p > 1) {
          EXPECT_EQ(vertices.back(), std::complex<double>(x, y));
        } else {
          vertices.emplace_back(x, y);
        }
        first_of_piece = false;
      }
    }
    return vertices;
  };

  const std::vector<std::complex<double>> axis = vertices_of("trace-1");
  // 720 units at least half a unit apart, out of 30,000 samples.
  EXPECT_GT(axis.size(), 1400U);
  EXPECT_LT(axis.size(), 1500U);
  EXPECT_EQ(axis.front(), std::complex<double>(110, 450));
  EXPECT_EQ(axis.back(), std::complex<double>(830, 450));
  for (std::size_t i = 1; i < axis.size(); ++i) {
    ASSERT_GT(axis[i].real(), axis[i - 1].real()) << i;
    ASSERT_EQ(axis[i].imag(), 450) << i;
  }
  const std::vector<std::complex<double>> rim = vertices_of("trace-2");
  EXPECT_GT(rim.size(), 8000U);  // 40 radians of a 400-unit circle is 16,000 units
  for (const std::complex<double>& v : rim) {
    ASSERT_NEAR(std::abs(v - std::complex<double>(470, 450)), 400, 0.01);
  }

  // Start and end marks carry their samples' tooltips; the legend gives the frequencies.
  EXPECT_EQ(probe.String("local-name(" + MarkTitled("axis at 1 MHz\n") + ")"), "circle");
  EXPECT_EQ(probe.String(MarkTitled("axis at 1 MHz\n") + "/@cx"), "110");
  EXPECT_EQ(probe.String("local-name(" + MarkTitled("axis at 3.0009 GHz\n") + ")"), "rect");
  const std::string legend = probe.String("//*[@id=\"legend\"]");
  for (const char* line : {"axis", "1 MHz", "3.0009 GHz", "30000 samples"}) {
    EXPECT_NE(legend.find(line), std::string::npos) << line << " in " << legend;
  }
}

// A sweep that jumps across the chart with every sample keeps every one as a vertex;
// past a limit the line goes through every n-th of them, still ending at the last.
TEST(SmithChart, AZigzagLineIsThinnedToABoundedSize) {
  KOBERLIN_NEEDS_XMLLINT();
  SmithChart chart("50");
  const TraceId trace = chart.AddTrace("noisy", "noisy");
  for (int i = 0; i < 50001; ++i) {
    chart.AddTracePoint(trace, 1e9 + i, i % 2 == 0 ? -0.5 : 0.5, i * 1e-5, kTexts);
  }
  const SvgProbe probe(Render(chart));
  ASSERT_EQ(probe.WellFormedness(), "");
  const std::string lines = "//*[@id=\"trace-1\"]//" + Svg("polyline");
  std::string points;
  const auto pieces = static_cast<std::size_t>(probe.Number("count(" + lines + ")"));
  for (std::size_t p = 1; p <= pieces; ++p) {
    points += probe.String(lines + "[" + std::to_string(p) + "]/@points") + " ";
  }
  const auto vertices = static_cast<std::size_t>(std::count(points.begin(), points.end(), ','));
  EXPECT_EQ(vertices, 50001U / 3 + 1 + (pieces - 1));  // pieces repeat their first vertex
  // It ends at the last sample, -0.5 + j0.5.
  EXPECT_EQ(points.substr(points.size() - 9), " 270,250 ");
  EXPECT_NE(probe.String("//*[@id=\"legend\"]").find("line thinned to 1 point in 3"),
            std::string::npos);
}

// Writing reads the temporary file back; samples added afterwards still join the line.
// Each sample is a vertex (a sawtooth rising slowly), so the file holds thousands.
TEST(SmithChart, WrittenAgainAfterMoreSamples) {
  SmithChart chart("50");
  const TraceId trace = chart.AddTrace("S11", "S11");
  const auto add = [&](int from, int to) {
    for (int i = from; i < to; ++i) {
      chart.AddTracePoint(trace, 1e6 * (i + 1), -0.9 + 1.8 * (i % 1000) / 1000, i / 100000.0,
                          kTexts);
    }
  };
  add(0, 10000);
  const std::string before = Render(chart);
  add(10000, 20000);
  const std::string after = Render(chart);
  const auto line_end = [](const std::string& svg) {
    const std::size_t end = svg.find("\"/>\n</g>", svg.rfind("<polyline"));
    return svg.substr(svg.rfind(' ', end) + 1, end - svg.rfind(' ', end) - 1);
  };
  EXPECT_EQ(line_end(before), "829.28,410");  // 0.8982 + j0.09999
  EXPECT_EQ(line_end(after), "829.28,370");   // 0.8982 + j0.19999
  EXPECT_GT(after.size(), before.size());
}

TEST(SmithChart, SamplesOnOneSpotShareAMarkerThatNamesTheirFrequencies) {
  KOBERLIN_NEEDS_XMLLINT();
  SmithChart chart("50");
  const TraceId trace = chart.AddTrace("S11", "S11");
  for (int i = 0; i < 5; ++i) chart.AddTracePoint(trace, 1e9 + i * 1e6, 0.5, 0, kTexts);
  chart.AddTracePoint(trace, 2e9, -0.5, 0, kTexts);
  const SvgProbe probe(Render(chart));
  const std::string marker =
      "//*[@id=\"trace-1\"]/" + Svg("g") + "/" + Svg("circle") + "[@r=\"2.5\"]";
  EXPECT_EQ(probe.Number("count(" + marker + ")"), 2);
  EXPECT_EQ(probe.String(marker + "[1]/" + Svg("title")),
            "S11 at 1 GHz\nReflection Coefficient: 0.200 + j0.300\n"
            "Impedance: 59.589 + j41.096 ohms\nReturn Loss: 8.861 dB + <56.310 degs\n"
            "VSWR: 2.128 + <56.310 degs\n(and 4 more samples on this spot, 1.001 GHz to "
            "1.004 GHz)");
}

TEST(SmithChart, SameBytesUnderACommaDecimalLocale) {
  const auto render = [] {
    SmithChart chart("50");
    chart.AddPoint("0.2 + j0.3", 0.2, 0.3, kTexts);
    const TraceId trace = chart.AddTrace("S11", "S11");
    chart.AddTracePoint(trace, 1.5e9, 0.1234, -0.5678, kTexts);
    return Render(chart);
  };
  const std::string c_locale = render();
  const std::string saved = std::setlocale(LC_ALL, nullptr);
  if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr) GTEST_SKIP() << "de_DE.UTF-8 missing";
  const std::string comma_locale = render();
  std::setlocale(LC_ALL, saved.c_str());
  EXPECT_EQ(comma_locale, c_locale);
  EXPECT_NE(c_locale.find("1.5 GHz"), std::string::npos);
}

// The whole document of a small run: the grid, a point inside the chart and one on its
// rim, a failure and a short trace. Any change to the drawing shows here first; after a
// deliberate one, render the chart again and look at it before taking the new text.
TEST(SmithChart, WholeDocumentOfASmallRun) {
  SmithChart chart("50");
  chart.AddPoint("0.2 + j0.3", 0.2, 0.3, kTexts);
  chart.AddPoint("2 < 45", std::sqrt(2.0), std::sqrt(2.0), kTexts);
  chart.AddFailure("1e39");
  const TraceId trace = chart.AddTrace("dipole.s1p S11", "dipole.s1p S11");
  chart.AddTracePoint(trace, 1e9, -0.6, 0.3, kTexts);
  chart.AddTracePoint(trace, 1.5e9, 0, -0.2, kTexts);
  chart.AddTracePoint(trace, 2e9, 0.5, 0.1, kTexts);
  const std::string svg = Render(chart);
  std::ifstream file(std::string(KOBERLIN_SMITH_DATA) + "/small_run.svg", std::ios::binary);
  ASSERT_TRUE(file) << "missing tests/smith/data/small_run.svg";
  const std::string expected((std::istreambuf_iterator<char>(file)),
                             std::istreambuf_iterator<char>());
  if (svg != expected) {
    const std::string actual = ::testing::TempDir() + "small_run.svg";
    std::ofstream(actual, std::ios::binary) << svg;
    ADD_FAILURE() << "the chart differs from tests/smith/data/small_run.svg; it is in " << actual;
  }
}

}  // namespace
}  // namespace koberlin::smith
