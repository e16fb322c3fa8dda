#pragma once
// What a SmithChart has gathered, shared by the code that adds to it, the code that
// draws it and the legend.

#include <cstddef>
#include <limits>
#include <span>
#include <string>
#include <vector>

#include "smith/chart_geometry.h"
#include "smith/palette.h"
#include "smith/smith_chart.h"
#include "smith/spot_grid.h"
#include "smith/vertex_spill.h"

namespace koberlin::smith {

// A point's marker is a dot of this radius; points within one spot of this size would
// hide each other, so they share a marker.
inline constexpr double kPointRadius = 4;
inline constexpr double kPointSpot = 6;
// Trace samples get smaller dots, further apart, so that the line stays visible.
inline constexpr double kSampleRadius = 2.5;
inline constexpr double kSampleSpot = 7;
// A trace's line keeps a sample only this far from the last one kept.
inline constexpr double kMinVertexStep = 0.5;
// A smooth sweep keeps far fewer vertices than this; a noisy one, which zigzags across the
// chart with every sample, is drawn through every n-th vertex so that the file stays
// small enough for a viewer to draw. Its markers still show every spot it reaches.
inline constexpr std::size_t kMaxLineVertices = 20000;

// How many failed entries the legend names; it counts the rest.
inline constexpr std::size_t kFailuresNamed = 5;
// About as many bytes of text as fit on a line of the legend; the tooltips keep more.
inline constexpr std::size_t kColumnBytes = 40;

// The first or last sample of a trace, for its start and end marks. The texts are kept
// as given and escaped only when the chart is written: the last sample changes with
// every sample added.
struct TraceEnd {
  ChartPoint at{};
  bool on_rim_instead = false;
  double frequency_hz = 0;
  std::vector<std::string> names;  // of the title lines; their strings are reused
  std::vector<std::string> texts;

  void Keep(ChartPoint where, bool on_rim, double hz, std::span<const svg::TitleLine> lines);
};

// A marker's sample on one trace: the nearest to its frequency so far. Only the best is
// kept, so a marker costs the same memory however long the sweep.
struct MarkerPick {
  double distance_hz = std::numeric_limits<double>::infinity();  // none yet
  TraceEnd sample;

  bool found() const { return distance_hz != std::numeric_limits<double>::infinity(); }
};

struct Trace {
  std::string name;
  std::string legend_name;
  SpotGrid markers{kSampleSpot};
  std::size_t samples = 0;
  std::size_t on_rim = 0;
  TraceEnd start;
  TraceEnd end;
  std::size_t vertices = 0;       // kept for the line
  ChartPoint last_vertex{};       // the last one kept
  bool end_is_vertex = false;     // the last sample is also the last vertex kept
  std::vector<MarkerPick> picks;  // one per marker of the chart

  // 1, or n when the line is drawn through every n-th vertex (and the last).
  std::size_t LineStride() const { return (vertices + kMaxLineVertices - 1) / kMaxLineVertices; }
};

struct ChartData {
  std::string z0_text;
  ChartOptions options;
  SpotGrid points{kPointSpot};
  std::size_t point_count = 0;
  std::size_t points_on_rim = 0;
  std::size_t failure_count = 0;
  std::vector<std::string> failures_named;  // raw labels, the first kFailuresNamed
  std::vector<Trace> traces;
  VertexSpill vertices;
};

inline constexpr const char* kPointColour = "#0a5cc2";

// "M1", "M2", ...: the name of the marker at `index` of the chart's list.
std::string MarkerName(std::size_t index);

}  // namespace koberlin::smith
