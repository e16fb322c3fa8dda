#pragma once
// The Smith chart's traces, drawn at a cost bounded by the widget's size rather than by
// the sweep's length: a line leaves out samples less than two pixels from the last one
// kept, a trace that zigzags is drawn through every n-th vertex, and its samples get one
// mark per cell of a few pixels, so that however many fall in one place, none is lost
// from the picture and the drawing stays fast. The memory it takes is bounded as well.

#include <QPainter>
#include <atomic>
#include <span>

#include "sweep/sweep.h"
#include "ui/measurement/smith_frame.h"

namespace koberlin::measurement {

// The reflections of `sweeps`, each in its palette colour (its place in ChartTraces), its
// start marked by an open ring and its end by a filled square; a failed (NaN) sample
// breaks the line. An `overlay` (a matched sweep) is a dashed line alone. Marks are
// made only for samples inside `area`, the part of the widget shown. Returns false, the
// drawing left unfinished, once `stop` is set: it is read between blocks of samples.
bool DrawTraces(QPainter& painter, const SmithFrame& frame, const QRectF& area,
                std::span<const sweep::Sweep> sweeps, bool overlay, const std::atomic<bool>& stop);

}  // namespace koberlin::measurement
