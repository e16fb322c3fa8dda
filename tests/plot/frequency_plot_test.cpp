// The plot as a viewer sees it: read back with an XML parser, its marks found by their
// tooltips and their positions checked against the axes.
#include "plot/frequency_plot.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <stdexcept>
#include <string>

#include "plot/plot_svg.h"
#include "tests/smith/svg_probe.h"

namespace koberlin::plot {
namespace {

using smith::test::MarkTitled;
using smith::test::Render;
using smith::test::Svg;
using smith::test::SvgProbe;
using svg::TitleLine;

constexpr double kBottom = kAreaTop + kAreaHeight;

const TitleLine kTexts[] = {{"Return Loss", "10.000 dB + <0.000 degs"}};

TEST(FrequencyPlot, ReturnLossPointsDownAndVswrUp) {
  KOBERLIN_NEEDS_XMLLINT();
  // Samples at 1, 2 and 3 GHz; the value axis runs from its baseline to 20 in steps of 5.
  const struct Case {
    Quantity quantity;
    double values[3];
    const char* top_label;
    const char* bottom_label;
    double middle_y;  // of the 2 GHz sample
  } kCases[] = {
      {Quantity::kReturnLoss, {10, 20, 5}, "0", "20", kBottom},
      {Quantity::kVswr, {1, 1.5, 2}, "2", "1", kAreaTop + kAreaHeight / 2},
      {Quantity::kReflCoeff, {0.2, 0.1, 0}, "0.2", "0", kAreaTop + kAreaHeight / 2},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.top_label);
    FrequencyPlot plot(c.quantity, FrequencyScale::kLinear);
    const TraceId t = plot.AddTrace("ring.s2p S11");
    for (int i = 0; i < 3; ++i) plot.AddSample(t, (i + 1) * 1e9, c.values[i], kTexts);
    const SvgProbe probe(Render(plot));
    ASSERT_EQ(probe.WellFormedness(), "");
    const std::string ticks = "//*[@id=\"value-ticks\"]/" + Svg("text");
    EXPECT_EQ(probe.Number(MarkTitled("ring.s2p S11 at 2 GHz") + "/@cx"),
              kAreaLeft + kAreaWidth / 2);
    EXPECT_EQ(probe.Number(MarkTitled("ring.s2p S11 at 2 GHz") + "/@cy"), c.middle_y);
    // The label drawn highest is the top one.
    const double first_y = probe.Number(ticks + "[1]/@y");
    const double last_y = probe.Number(ticks + "[last()]/@y");
    EXPECT_EQ(probe.String(first_y < last_y ? ticks + "[1]" : ticks + "[last()]"), c.top_label);
    EXPECT_EQ(probe.String(first_y < last_y ? ticks + "[last()]" : ticks + "[1]"), c.bottom_label);
  }
}

// The quantity table's other rows have no axis: refused when the plot is made, and not
// among those Draws names.
TEST(FrequencyPlot, OnlyTheQuantitiesWithAnAxis) {
  for (const QuantityInfo& info : kQuantities) {
    SCOPED_TRACE(info.label);
    const bool drawn = info.quantity == Quantity::kReturnLoss || info.quantity == Quantity::kVswr ||
                       info.quantity == Quantity::kReflCoeff ||
                       info.quantity == Quantity::kMismatchLoss || info.quantity == Quantity::kGain;
    EXPECT_EQ(FrequencyPlot::Draws(info.quantity), drawn);
    if (!drawn) {
      EXPECT_THROW(FrequencyPlot(info.quantity, FrequencyScale::kLinear), std::invalid_argument);
    } else {
      EXPECT_NO_THROW(FrequencyPlot(info.quantity, FrequencyScale::kLinear));
    }
  }
  EXPECT_EQ(AxisOf(Quantity::kReflCoeff).title, "|\xCE\x93|");
  EXPECT_EQ(AxisOf(Quantity::kGain).title, "Gain (dB)");
}

TEST(FrequencyPlot, LimitBandsAndTheMarkedBandWhereTheyBelong) {
  KOBERLIN_NEEDS_XMLLINT();
  FrequencyPlot plot(Quantity::kReturnLoss, FrequencyScale::kLinear);
  plot.SetLimit(10, "return loss \xE2\x89\xA5 10 dB");
  const TraceId s11 = plot.AddTrace("a.s2p S11");
  const TraceId s22 = plot.AddTrace("a.s2p S22");
  for (int i = 0; i <= 4; ++i) {
    plot.AddSample(s11, 1e9 + i * 0.5e9, 5.0 * i, kTexts);
    plot.AddSample(s22, 1e9 + i * 0.5e9, 2.0 * i, kTexts);
  }
  plot.AddPassingBand(s11, {2e9, 3e9});
  plot.MarkBand({1.5e9, 2.5e9});
  const SvgProbe probe(Render(plot));
  ASSERT_EQ(probe.WellFormedness(), "");
  // Axis 1 to 3 GHz, 0 to 20 dB downwards.
  EXPECT_EQ(probe.Number("//*[@id=\"limit\"]/" + Svg("line") + "/@y1"), kAreaTop + kAreaHeight / 2);
  const std::string band = "//*[@id=\"passing-bands\"]/" + Svg("rect");
  EXPECT_EQ(probe.Number("count(" + band + ")"), 1);
  EXPECT_EQ(probe.Number(band + "/@x"), kAreaLeft + kAreaWidth / 2);
  EXPECT_EQ(probe.Number(band + "/@width"), kAreaWidth / 2);
  EXPECT_EQ(probe.String(band + "/@fill"), "#d55e00");  // S11's colour, as on the chart
  EXPECT_EQ(probe.String(band + "/" + Svg("title")),
            "a.s2p S11 meets the limit from 2 GHz to 3 GHz");
  const std::string edges = "//*[@id=\"marked-band\"]/" + Svg("line");
  EXPECT_EQ(probe.Number(edges + "[1]/@x1"), kAreaLeft + kAreaWidth / 4);
  EXPECT_EQ(probe.Number(edges + "[2]/@x1"), kAreaLeft + 3 * kAreaWidth / 4);
  EXPECT_EQ(probe.String("//*[@id=\"trace-2\"]/" + Svg("g") + "[1]/@stroke"), "#009e73");
  EXPECT_EQ(probe.String("//*[@id=\"frequency-ticks\"]/" + Svg("text") + "[1]"), "1 GHz");
}

// A million-sample-like sweep in little room: every column keeps its extremes, and a
// planted spike is drawn with its own tooltip, however many samples share its column.
TEST(FrequencyPlot, MergedColumnsKeepTheirExtremes) {
  KOBERLIN_NEEDS_XMLLINT();
  FrequencyPlot plot(Quantity::kReturnLoss, FrequencyScale::kLinear);
  const TraceId t = plot.AddTrace("long.s1p S11");
  constexpr int kSamples = 200000;
  for (int i = 0; i < kSamples; ++i) {
    const double hz = 1e9 + i * 1e4;
    const double value = i == 123457 ? 37.5 : i == 77777 ? 0.25 : 10 + 5 * std::sin(i * 1e-4);
    plot.AddSample(t, hz, value, kTexts);
  }
  const std::string svg = Render(plot);
  EXPECT_LT(svg.size(), 2'000'000U);
  const SvgProbe probe(svg);
  ASSERT_EQ(probe.WellFormedness(), "");
  const std::string marks = "count(//*[@id=\"trace-1\"]//" + Svg("circle") + ")";
  EXPECT_LE(probe.Number(marks), 2 * 2 * kAreaWidth);
  EXPECT_GE(probe.Number(marks), kAreaWidth);
  const std::string spike = MarkTitled("long.s1p S11 at 2.23457 GHz");
  EXPECT_EQ(probe.Number(spike + "/@cy"), kAreaTop + 37.5 / 40 * kAreaHeight);  // 0 to 40 dB
  EXPECT_NE(probe.String(spike + "/" + Svg("title")).find("\n(the greatest return loss of "),
            std::string::npos);
  EXPECT_EQ(probe.Number(MarkTitled("long.s1p S11 at 1.77777 GHz") + "/@cy"),
            kAreaTop + 0.25 / 40 * kAreaHeight);
}

// A trace whose every sample failed draws nothing, and the frequency axis still spans the
// sweep (it once read -1 Hz to 1 Hz); a sample without a frequency has nowhere to be.
TEST(FrequencyPlot, AxisSpansTheFailedSamplesWhereNothingIsDrawn) {
  KOBERLIN_NEEDS_XMLLINT();
  for (const FrequencyScale scale : {FrequencyScale::kLinear, FrequencyScale::kLog}) {
    FrequencyPlot plot(Quantity::kReturnLoss, scale);
    const TraceId t = plot.AddTrace("bad.s1p S11");
    plot.AddFailure(t, 1e3);
    plot.AddSample(t, 3e3, std::nan(""), kTexts);
    plot.AddFailure(t, std::nan(""));
    const SvgProbe probe(Render(plot));
    ASSERT_EQ(probe.WellFormedness(), "");
    const std::string ticks = "//*[@id=\"frequency-ticks\"]/" + Svg("text");
    EXPECT_EQ(probe.String(ticks + "[1]"), "1 kHz");
    EXPECT_EQ(probe.String(ticks + "[last()]"),
              scale == FrequencyScale::kLinear ? "3 kHz" : "2 kHz");
    EXPECT_EQ(probe.String("//*[@id=\"legend\"]/" + Svg("text") + "[1]"),
              "bad.s1p S11: 0 samples, 3 failed (not drawn)");
  }
}

TEST(FrequencyPlot, WhatCannotBeDrawnIsCountedAndStandInsStayAtTheEnd) {
  KOBERLIN_NEEDS_XMLLINT();
  FrequencyPlot plot(Quantity::kReturnLoss, FrequencyScale::kLog);
  const TraceId t = plot.AddTrace("dc <&> x.s1p S11");
  plot.AddSample(t, 0, 3, kTexts);  // no place on a log axis
  plot.AddSample(t, 1e6, 3, kTexts);
  plot.AddSample(t, 1e7, 400, kTexts);  // a perfect match's stand-in
  plot.AddSample(t, 1e8, 12, kTexts);
  plot.AddFailure(t, 2e8);
  const SvgProbe probe(Render(plot));
  ASSERT_EQ(probe.WellFormedness(), "");
  EXPECT_EQ(probe.Number(MarkTitled("dc <&> x.s1p S11 at 10 MHz") + "/@cy"), kBottom);
  EXPECT_EQ(probe.Number(MarkTitled("dc <&> x.s1p S11 at 10 MHz") + "/@cx"),
            kAreaLeft + kAreaWidth / 2);
  EXPECT_EQ(probe.String("//*[@id=\"value-ticks\"]/" + Svg("text") + "[last()]"), "12");
  EXPECT_EQ(probe.String("//*[@id=\"legend\"]/" + Svg("text") + "[1]"),
            "dc <&> x.s1p S11: 3 samples, 1 failed (not drawn), 1 at 0 Hz or below (not on "
            "a log axis), 1 unbounded (drawn at the axis's end)");
  EXPECT_EQ(probe.String("//*[@id=\"frequency-ticks\"]/" + Svg("text") + "[last()]"), "100 MHz");
}

}  // namespace
}  // namespace koberlin::plot
