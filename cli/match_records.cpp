#include "cli/match_records.h"

#include <stdexcept>

#include "matching/l_network.h"

namespace koberlin::cli {
namespace {

using matching::Part;
using matching::Topology;
using matching::TransformerPoint;

std::string_view PartName(Part part) {
  switch (part) {
    case Part::kInductor:
      return "inductor";
    case Part::kCapacitor:
      return "capacitor";
    case Part::kNone:
      break;
  }
  return "none";
}

std::string_view PointName(TransformerPoint point) {
  switch (point) {
    case TransformerPoint::kLoad:
      return "load";
    case TransformerPoint::kVoltageMaximum:
      return "voltage_maximum";
    case TransformerPoint::kVoltageMinimum:
      break;
  }
  return "voltage_minimum";
}

// A part's value, or nothing where the network has no part.
MatchCell ValueCell(const matching::Element& element) {
  if (element.part == Part::kNone) return {};
  return element.value;
}

// The columns by name, so that a row is filled by what each cell holds.
constexpr std::size_t Column(std::string_view name) {
  for (std::size_t c = 0; c < kMatchColumns.size(); ++c) {
    if (kMatchColumns[c] == name) return c;
  }
  throw std::logic_error("no such column");  // a compile-time error where it is used
}

void SetLength(MatchRow& row, std::size_t first, const matching::LineLength& length, Real6 metres) {
  row.cells[first] = length.wavelengths;
  row.cells[first + 1] = length.degrees;
  row.cells[first + 2] = metres;
}

}  // namespace

std::vector<MatchRow> MatchRows(const EntryMatch& match) {
  constexpr std::size_t kSolution = Column("solution");
  constexpr std::size_t kNumber = Column("number");
  constexpr std::size_t kNextToLoad = Column("next_to_load");
  constexpr std::size_t kSeriesPart = Column("series_part");
  constexpr std::size_t kSeriesValue = Column("series_value");
  constexpr std::size_t kShuntPart = Column("shunt_part");
  constexpr std::size_t kShuntValue = Column("shunt_value");
  constexpr std::size_t kReactance = Column("series_reactance_ohms");
  constexpr std::size_t kSusceptance = Column("shunt_susceptance_s");
  constexpr std::size_t kLoadedQ = Column("loaded_q");
  constexpr std::size_t kStandardSeries = Column("standard_series_value");
  constexpr std::size_t kStandardShunt = Column("standard_shunt_value");
  constexpr std::size_t kStandardLoss = Column("standard_return_loss_db");
  constexpr std::size_t kStandardVswr = Column("standard_vswr");
  constexpr std::size_t kPosition = Column("position");
  constexpr std::size_t kDistance = Column("distance_wl");
  constexpr std::size_t kLength = Column("length_wl");
  constexpr std::size_t kResistance = Column("resistance_ohms");
  constexpr std::size_t kLineImpedance = Column("line_impedance_ohms");
  static_assert(kMatchColumns[kDistance + 2] == "distance_m" &&
                kMatchColumns[kLength + 2] == "length_m");

  std::vector<MatchRow> rows;
  if (match.refused()) {
    rows.push_back({{}, match.refusal});
    return rows;
  }
  if (match.matched_already()) {
    MatchRow& row = rows.emplace_back();
    row.cells[kSolution] = std::string_view("none");
    return rows;
  }
  for (std::size_t i = 0; i < match.networks.size(); ++i) {
    const matching::StandardNetwork& s = match.networks[i];
    const matching::LNetwork& n = s.ideal;
    MatchRow& row = rows.emplace_back();
    row.cells[kSolution] = std::string_view("l_network");
    row.cells[kNumber] = i + 1;
    row.cells[kNextToLoad] =
        std::string_view(n.topology == Topology::kSeriesFirst ? "series" : "shunt");
    row.cells[kSeriesPart] = PartName(n.series.part);
    row.cells[kSeriesValue] = ValueCell(n.series);
    row.cells[kShuntPart] = PartName(n.shunt.part);
    row.cells[kShuntValue] = ValueCell(n.shunt);
    row.cells[kReactance] = n.series_reactance;
    row.cells[kSusceptance] = n.shunt_susceptance;
    row.cells[kLoadedQ] = n.loaded_q;
    row.cells[kStandardSeries] = ValueCell(s.series);
    row.cells[kStandardShunt] = ValueCell(s.shunt);
    if (s.result.failed()) {
      row.error = s.result.error;
    } else {
      row.cells[kStandardLoss] = s.result.values.RL.Re;
      row.cells[kStandardVswr] = s.result.values.VSWR.Re;
    }
  }
  if (!match.line_refusal.empty()) {
    for (const std::string_view kind : {"open_stub", "short_stub", "quarter_wave"}) {
      MatchRow& row = rows.emplace_back();
      row.cells[kSolution] = kind;
      row.error = match.line_refusal;
    }
    return rows;
  }
  for (std::size_t i = 0; i < match.stubs.size(); ++i) {
    const StubMatch& stub = match.stubs[i];
    for (const bool open : {true, false}) {
      MatchRow& row = rows.emplace_back();
      row.cells[kSolution] = std::string_view(open ? "open_stub" : "short_stub");
      row.cells[kNumber] = i + 1;
      SetLength(row, kDistance, stub.solution.distance, stub.distance_m);
      SetLength(row, kLength, open ? stub.solution.open_stub : stub.solution.short_stub,
                open ? stub.open_m : stub.short_m);
    }
  }
  for (std::size_t i = 0; i < match.transformers.size(); ++i) {
    const TransformerMatch& t = match.transformers[i];
    MatchRow& row = rows.emplace_back();
    row.cells[kSolution] = std::string_view("quarter_wave");
    row.cells[kNumber] = i + 1;
    row.cells[kPosition] = PointName(t.solution.point);
    SetLength(row, kDistance, t.solution.distance, t.distance_m);
    SetLength(row, kLength, {Real6::FromDouble(0.25), Real6::FromDouble(90)}, t.length_m);
    row.cells[kResistance] = t.solution.resistance;
    row.cells[kLineImpedance] = t.solution.impedance;
  }
  return rows;
}

}  // namespace koberlin::cli
