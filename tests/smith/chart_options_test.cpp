// What the chart's options add, read back as a viewer sees it: markers on the nearest
// sample, the VSWR circle, the admittance grid, and the names and frequencies a trace is
// labelled with.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <locale>
#include <random>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "smith/smith_chart.h"
#include "tests/smith/svg_probe.h"

namespace koberlin::smith {
namespace {

using test::MarkTitled;
using test::Render;
using test::Rim;
using test::Svg;
using test::SvgProbe;
using test::UnitCircle;

const svg::TitleLine kTexts[] = {{"Impedance", "59.589 + j41.096 ohms"}, {"VSWR", "2.128"}};
constexpr double kFailed = std::numeric_limits<double>::quiet_NaN();

// The tip of a marker's triangle: the path's first point, "M x y ...".
std::pair<double, double> Tip(const std::string& path) {
  std::istringstream in(path.substr(1));
  in.imbue(std::locale::classic());
  double x = 0;
  double y = 0;
  in >> x >> y;
  return {x, y};
}

// The legend's text lines, one "\n" between each: the layout's blank text between
// elements left out.
std::string LegendLines(const SvgProbe& probe) {
  std::string lines;
  for (const char c : probe.String("//*[@id=\"legend\"]")) {
    if (c != '\n' || (!lines.empty() && lines.back() != '\n')) lines += c;
  }
  return lines;
}

// Sample i of a test sweep lies on the real axis at Γ = -0.9 + 0.1 i, so that where a
// marker stands tells which sample it took.
double SampleGamma(std::size_t i) {
  return -0.9 + 0.1 * static_cast<double>(i);
}

TEST(ChartMarkers, TakeTheNearestSample) {
  KOBERLIN_NEEDS_XMLLINT();
  struct Case {
    const char* name;
    std::vector<double> ghz;  // the sweep, in the order added; < 0: a failed sample
    double marker_ghz;
    std::size_t taken;  // the sample's index
    const char* legend;
  } const cases[] = {
      {"between, nearer the lower", {1, 2, 3, 4}, 2.4, 1, "M1 2 GHz, nearest to 2.4 GHz"},
      {"a tie takes the first added", {1, 2, 3, 4}, 2.5, 1, "M1 2 GHz, nearest to 2.5 GHz"},
      {"between, nearer the upper", {1, 2, 3, 4}, 2.6, 2, "M1 3 GHz, nearest to 2.6 GHz"},
      {"on a sample", {1, 2, 3, 4}, 3, 2, "M1 3 GHz"},
      {"below the sweep", {1, 2, 3, 4}, 0, 0, "M1 1 GHz, nearest to 0 Hz"},
      {"above the sweep", {1, 2, 3, 4}, 90, 3, "M1 4 GHz, nearest to 90 GHz"},
      {"a repeated frequency: the first", {1, 2, 2, 3}, 2, 1, "M1 2 GHz"},
      {"a falling sweep: the first added", {4, 3, 2, 1}, 2.5, 1, "M1 3 GHz, nearest to 2.5 GHz"},
      {"a failed sample is passed over", {1, -2, 3.5}, 2, 0, "M1 1 GHz, nearest to 2 GHz"},
      {"one sample", {5}, 1, 0, "M1 5 GHz, nearest to 1 GHz"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SmithChart chart("50", {.markers_hz = {c.marker_ghz * 1e9}});
    const TraceId trace = chart.AddTrace("dir/S11", "S11");
    for (std::size_t i = 0; i < c.ghz.size(); ++i) {
      chart.AddTracePoint(trace, std::abs(c.ghz[i]) * 1e9, c.ghz[i] < 0 ? kFailed : SampleGamma(i),
                          0, kTexts);
    }
    const SvgProbe probe(Render(chart));
    ASSERT_EQ(probe.WellFormedness(), "");
    const Rim rim = UnitCircle(probe);
    const std::string mark = MarkTitled("M1: ");
    ASSERT_EQ(probe.String("local-name(" + mark + ")"), "path");
    const auto [x, y] = Tip(probe.String(mark + "/@d"));
    EXPECT_NEAR(x, rim.cx + rim.r * SampleGamma(c.taken), 0.005);
    EXPECT_NEAR(y, rim.cy, 0.005);
    std::ostringstream head;
    head << "M1: dir/S11 at " << c.ghz[c.taken] << " GHz\nImpedance: 59.589 + j41.096 ohms";
    EXPECT_EQ(probe.String(mark + "/" + Svg("title")).substr(0, head.str().size()), head.str());
    // The label beside it, and the legend's line with the texts under it.
    EXPECT_EQ(probe.Number("count(//" + Svg("text") + "[. = \"M1\"])"), 1);
    const std::string legend = LegendLines(probe);
    EXPECT_NE(
        legend.find(std::string(c.legend) + "\nImpedance: 59.589 + j41.096 ohms\nVSWR: 2.128"),
        std::string::npos)
        << legend;
  }
}

// Random sweeps and markers against a plain model: the first sample, in the order added,
// of the least distance in frequency; failed samples left out. Integer frequencies and
// half-integer markers make ties common. Read from the text, not by XPath, for speed.
TEST(ChartMarkers, AgreeWithAModelOnRandomSweeps) {
  std::mt19937 rng(20261213);
  std::uniform_int_distribution<int> count(0, 15);
  std::uniform_int_distribution<int> step(0, 2);
  std::uniform_int_distribution<int> half_ghz(0, 26);
  std::bernoulli_distribution fails(0.1);
  constexpr std::size_t kTraces = 60;
  constexpr std::size_t kMarkers = 8;
  ChartOptions options;
  for (std::size_t m = 0; m < kMarkers; ++m) options.markers_hz.push_back(half_ghz(rng) * 0.5e9);
  SmithChart chart("50", options);
  // (marker, trace, sample) as the model expects them.
  std::set<std::tuple<std::size_t, std::size_t, std::size_t>> expected;
  for (std::size_t t = 0; t < kTraces; ++t) {
    const TraceId trace = chart.AddTrace("T" + std::to_string(t), "T" + std::to_string(t));
    std::vector<double> hz;
    std::vector<bool> failed;
    double f = step(rng) * 1e9;
    for (int i = count(rng); i > 0; --i) {
      f += step(rng) * 1e9;  // a step of 0 repeats a frequency
      hz.push_back(f);
      failed.push_back(fails(rng));
      chart.AddTracePoint(trace, f, failed.back() ? kFailed : SampleGamma(hz.size() - 1),
                          0.005 * static_cast<double>(t), kTexts);
    }
    for (std::size_t m = 0; m < kMarkers; ++m) {
      std::size_t best = hz.size();
      for (std::size_t i = 0; i < hz.size(); ++i) {
        if (failed[i]) continue;
        if (best == hz.size() ||
            std::abs(hz[i] - options.markers_hz[m]) < std::abs(hz[best] - options.markers_hz[m])) {
          best = i;
        }
      }
      if (best < hz.size()) expected.insert({m, t, best});
    }
  }
  const std::string svg = Render(chart);
  const std::regex pointer(
      R"re(<path d="M(-?[0-9.]+) -?[0-9.]+ l[^"]*"><title>M([0-9]+): T([0-9]+) at )re");
  std::set<std::tuple<std::size_t, std::size_t, std::size_t>> found;
  for (auto it = std::sregex_iterator(svg.begin(), svg.end(), pointer);
       it != std::sregex_iterator(); ++it) {
    const double x = std::stod((*it)[1]);
    // x = 470 + 400 Γ, Γ = -0.9 + 0.1 i
    const auto sample = static_cast<std::size_t>(std::lround(((x - 470) / 400 + 0.9) / 0.1));
    found.insert({std::stoul((*it)[2]) - 1, std::stoul((*it)[3]), sample});
  }
  EXPECT_GT(expected.size(), kTraces * kMarkers / 2);
  EXPECT_EQ(found, expected);
}

TEST(ChartVswrCircle, RadiusLabelAndLegend) {
  KOBERLIN_NEEDS_XMLLINT();
  struct Case {
    double vswr;
    const char* label;
    const char* legend;
  } const cases[] = {
      {2, "VSWR 2", "VSWR 2: |\xCE\x93| = 0.333, RL 9.54 dB"},
      {1.5, "VSWR 1.5", "VSWR 1.5: |\xCE\x93| = 0.200, RL 13.98 dB"},
      {3, "VSWR 3", "VSWR 3: |\xCE\x93| = 0.500, RL 6.02 dB"},
      {10, "VSWR 10", "VSWR 10: |\xCE\x93| = 0.818, RL 1.74 dB"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    SmithChart chart("50", {.vswr_circle = c.vswr, .markers_hz = {}});
    const SvgProbe probe(Render(chart));
    ASSERT_EQ(probe.WellFormedness(), "");
    const Rim rim = UnitCircle(probe);
    const std::string circle = "//*[@id=\"vswr-circle\"]/" + Svg("circle");
    EXPECT_NEAR(probe.Number(circle + "/@r"), rim.r * (c.vswr - 1) / (c.vswr + 1), 0.005);
    EXPECT_EQ(probe.Number(circle + "/@cx"), rim.cx);
    EXPECT_EQ(probe.Number(circle + "/@cy"), rim.cy);
    EXPECT_NE(probe.String("//*[@id=\"vswr-circle\"]/@stroke-dasharray"), "");
    EXPECT_EQ(probe.Number("count(//" + Svg("text") + "[. = \"" + c.label + "\"])"), 1);
    EXPECT_NE(probe.String("//*[@id=\"legend\"]").find(c.legend), std::string::npos);
  }
  const SvgProbe plain(Render(SmithChart("50")));
  EXPECT_EQ(plain.Number("count(//*[@id=\"vswr-circle\"])"), 0);
}

// The admittance grid: each conductance circle is the resistance circle of the same value
// turned half a turn about the centre; z, y and zy draw the families asked for.
TEST(ChartGrid, ImpedanceAdmittanceOrBoth) {
  KOBERLIN_NEEDS_XMLLINT();
  struct Case {
    Grid grid;
    int resistance_circles;
    int conductance_circles;
  } const cases[] = {{Grid::kImpedance, 5, 0}, {Grid::kAdmittance, 0, 5}, {Grid::kBoth, 5, 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.grid));
    SmithChart chart("50", {.grid = c.grid, .vswr_circle = 0, .markers_hz = {}});
    const SvgProbe probe(Render(chart));
    ASSERT_EQ(probe.WellFormedness(), "");
    const std::string resistance = "//*[@id=\"resistance-circles\"]/" + Svg("circle");
    const std::string conductance = "//*[@id=\"conductance-circles\"]/" + Svg("circle");
    EXPECT_EQ(probe.Number("count(" + resistance + ")"), c.resistance_circles);
    EXPECT_EQ(probe.Number("count(" + conductance + ")"), c.conductance_circles);
    EXPECT_EQ(probe.Number("count(//*[@id=\"susceptance-arcs\"]/" + Svg("path") + ")"),
              2 * c.conductance_circles);
    const Rim rim = UnitCircle(probe);
    const double values[] = {0.2, 0.5, 1, 2, 5};
    for (int i = 0; i < c.conductance_circles; ++i) {
      const std::string g = conductance + "[" + std::to_string(i + 1) + "]";
      const double value = values[i];
      EXPECT_NEAR(probe.Number(g + "/@cx"), rim.cx - rim.r * value / (1 + value), 0.005);
      EXPECT_NEAR(probe.Number(g + "/@r"), rim.r / (1 + value), 0.005);
    }
    if (c.conductance_circles > 0) {
      EXPECT_NE(probe.String("//" + Svg("g") + "[" + Svg("g") +
                             "/@id=\"conductance-circles\"]/@stroke-dasharray"),
                "");
    }
  }
}

// The legend names a trace by its short name, its tooltips by the full one; its first
// and last frequencies stand beside its start and end marks.
TEST(ChartTraces, LegendNameAndEndFrequencies) {
  KOBERLIN_NEEDS_XMLLINT();
  SmithChart chart("per port");
  const TraceId trace =
      chart.AddTrace("/very/long/folder/of/measurements/ring.s2p S11", "ring.s2p S11");
  chart.AddTracePoint(trace, 1e9, -0.5, 0.2, kTexts);
  chart.AddTracePoint(trace, 1.5e9, 0, 0.3, kTexts);
  chart.AddTracePoint(trace, 2.25e9, 0.5, 0.2, kTexts);
  const TraceId single = chart.AddTrace("one", "one");
  chart.AddTracePoint(single, 5e6, 0.1, -0.5, kTexts);
  const SvgProbe probe(Render(chart));
  ASSERT_EQ(probe.WellFormedness(), "");
  const std::string legend = LegendLines(probe);
  EXPECT_NE(legend.find("\nring.s2p S11\n1 GHz\n2.25 GHz\n3 samples\n"), std::string::npos)
      << legend;
  EXPECT_EQ(legend.find("folder"), std::string::npos);
  EXPECT_NE(probe.String(MarkTitled("/very/long/folder/of/measurements/ring.s2p S11 at 1 GHz")),
            "");
  const Rim rim = UnitCircle(probe);
  const std::string labels = "//*[@id=\"trace-1\"]//" + Svg("text");
  EXPECT_EQ(probe.String(labels + "[1]"), "1 GHz");
  EXPECT_EQ(probe.String(labels + "[2]"), "2.25 GHz");
  // Left of a start left of the centre, right of an end right of it, both above the mark.
  EXPECT_EQ(probe.String(labels + "[1]/@text-anchor"), "end");
  EXPECT_LT(probe.Number(labels + "[1]/@x"), rim.cx - 0.5 * rim.r);
  EXPECT_LT(probe.Number(labels + "[1]/@y"), rim.cy - 0.2 * rim.r);
  EXPECT_EQ(probe.String(labels + "[2]/@text-anchor"), "start");
  EXPECT_GT(probe.Number(labels + "[2]/@x"), rim.cx + 0.5 * rim.r);
  // A single sample is its start and end: one label.
  EXPECT_EQ(probe.Number("count(//*[@id=\"trace-2\"]//" + Svg("text") + ")"), 1);
  EXPECT_EQ(probe.String("//*[@id=\"trace-2\"]//" + Svg("text")), "5 MHz");
}

}  // namespace
}  // namespace koberlin::smith
