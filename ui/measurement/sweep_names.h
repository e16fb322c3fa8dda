#pragma once
// The sweep model's names, as the window's views and panels use them: the model moved out
// of the window into its own library, and the window keeps naming it as before.

#include "sweep/band_summary.h"
#include "sweep/chart_traces.h"
#include "sweep/column_merge.h"
#include "sweep/export_csv.h"
#include "sweep/export_feed.h"
#include "sweep/export_file.h"
#include "sweep/export_svg.h"
#include "sweep/marker_csv.h"
#include "sweep/marker_list.h"
#include "sweep/marker_row.h"
#include "sweep/matched_overlay.h"
#include "sweep/sample_index.h"
#include "sweep/sample_ref.h"
#include "sweep/sample_result.h"
#include "sweep/sample_text.h"
#include "sweep/sweep.h"
#include "sweep/sweep_failures.h"
#include "sweep/sweep_record.h"
#include "sweep/trace_summary.h"
#include "sweep/view_quantity.h"

namespace koberlin::measurement {

using sweep::BandSamples;
using sweep::BandSummaryText;
using sweep::ChartTrace;
using sweep::ChartTraces;
using sweep::ColumnSamples;
using sweep::ExportMarkerCsv;
using sweep::ExportPlotSvg;
using sweep::ExportSmithSvg;
using sweep::ExportSweepCsv;
using sweep::FailedSample;
using sweep::FailuresOf;
using sweep::GapBetween;
using sweep::HertzText;
using sweep::kFirstQuantityColumn;
using sweep::kFirstTransmissionColumn;
using sweep::kMarkerColumnCount;
using sweep::kNoSample;
using sweep::Marker;
using sweep::MarkerColumnTitles;
using sweep::MarkerList;
using sweep::MarkerRow;
using sweep::MarkerTableCsv;
using sweep::MatchedOverlay;
using sweep::MergeColumns;
using sweep::NearestSample;
using sweep::OfTransmissions;
using sweep::ReadValues;
using sweep::ReflectionRecord;
using sweep::RowOf;
using sweep::SampleIndex;
using sweep::SampleRef;
using sweep::SampleResult;
using sweep::SampleText;
using sweep::ShortestHertz;
using sweep::Summarise;
using sweep::Sweep;
using sweep::SweepFailures;
using sweep::SweepRecord;
using sweep::Trace;
using sweep::TraceReader;
using sweep::TraceSummary;
using sweep::TransmissionRecord;
using sweep::ViewAxis;
using sweep::WriteExport;

}  // namespace koberlin::measurement
