#pragma once
// The shapes that mark points, in the chart and in its legend. Each writes its geometry
// only: the enclosing group gives fill and stroke, which keeps a chart of many points
// small. A non-empty `title` (already escaped for XML) becomes the mark's tooltip.

#include <string>
#include <string_view>

#include "smith/chart_layout.h"

namespace koberlin::smith {

void AppendDot(ChartPoint at, double radius, std::string_view title, std::string& out);
// A square standing on its corner, `radius` from the centre to each corner.
void AppendDiamond(ChartPoint at, double radius, std::string_view title, std::string& out);
void AppendSquare(ChartPoint at, double half_side, std::string_view title, std::string& out);
// A marker's triangle, its tip at `at` and pointing down at it, `height` tall.
void AppendPointer(ChartPoint at, double height, std::string_view title, std::string& out);

// `<g fill=".." stroke=".." stroke-width="..">`: the paint of the marks inside it.
void AppendPaintGroup(std::string_view fill, std::string_view stroke, std::string_view stroke_width,
                      std::string& out);

// `<text x=".." y="..">text</text>`, `text` escaped here and cut to `max_bytes`; an
// empty `anchor` leaves text-anchor at its default, the start.
void AppendText(ChartPoint at, std::string_view anchor, std::string_view text, std::string& out,
                std::size_t max_bytes = std::string_view::npos);

}  // namespace koberlin::smith
