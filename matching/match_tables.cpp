#include "matching/match_tables.h"

#include <string_view>

#include "text/format_eng.h"
#include "text/unit.h"

namespace koberlin::matching {
namespace {

std::string PartText(const Element& element) {
  switch (element.part) {
    case Part::kInductor:
      return "inductor " + FormatEng(element.value, 3, Unit::kHenries);
    case Part::kCapacitor:
      return "capacitor " + FormatEng(element.value, 3, Unit::kFarads);
    case Part::kNone:
      break;
  }
  return "none";
}

// A length as three cells: wavelengths, degrees, metres.
constexpr std::string_view kLengthMeasures[] = {"wl", UnitText(Unit::kDegrees),
                                                UnitText(Unit::kMetres)};

void AddLength(const LineLength& length, Real6 metres, std::vector<std::string>& row) {
  row.push_back(FormatEng(length.wavelengths, 3, Unit::kNone) + " wl");
  row.push_back(FormatEng(length.degrees, 3, Unit::kDegrees));
  row.push_back(FormatEng(metres, 3, Unit::kMetres));
}

std::string_view PointText(TransformerPoint point) {
  switch (point) {
    case TransformerPoint::kLoad:
      return "load";
    case TransformerPoint::kVoltageMaximum:
      return "voltage maximum";
    case TransformerPoint::kVoltageMinimum:
      break;
  }
  return "voltage minimum";
}

}  // namespace

std::string NetworksCaption(Series series) {
  return "ranked by the return loss with " + std::string(SeriesName(series)) + " parts";
}

TextTable NetworkTable(const EntryMatch& match, Series series) {
  const std::string parts(SeriesName(series));
  TextTable rows{{"#", "Next to load", "Series", "Shunt", "Loaded Q", parts + " series",
                  parts + " shunt", "Return loss", "VSWR"}};
  for (std::size_t i = 0; i < match.networks.size(); ++i) {
    const StandardNetwork& s = match.networks[i];
    const LNetwork& n = s.ideal;
    const bool series_first = n.topology == Topology::kSeriesFirst;
    std::vector<std::string>& row = rows.emplace_back();
    row = {std::to_string(i + 1), series_first ? "series" : "shunt",     PartText(n.series),
           PartText(n.shunt),     FormatEng(n.loaded_q, 3, Unit::kNone), PartText(s.series),
           PartText(s.shunt)};
    if (s.result.failed()) {
      row.push_back(s.result.error);
    } else {
      row.push_back(s.result.texts.Read(Slot::kReturnLoss));
      row.push_back(s.result.texts.Read(Slot::kVswr));
    }
  }
  return rows;
}

TextTable StubTable(const EntryMatch& match) {
  TextTable rows{{"#", "Distance", "", "", "Open stub", "", "", "Short stub", "", ""}};
  for (std::size_t i = 0; i < match.stubs.size(); ++i) {
    const StubMatch& s = match.stubs[i];
    std::vector<std::string>& row = rows.emplace_back(1, std::to_string(i + 1));
    AddLength(s.solution.distance, s.distance_m, row);
    AddLength(s.solution.open_stub, s.open_m, row);
    AddLength(s.solution.short_stub, s.short_m, row);
  }
  return rows;
}

TextTable TransformerTable(const EntryMatch& match) {
  TextTable rows{{"#", "At", "Distance", "", "", "Impedance", "Length"}};
  for (std::size_t i = 0; i < match.transformers.size(); ++i) {
    const TransformerMatch& t = match.transformers[i];
    std::vector<std::string>& row = rows.emplace_back(1, std::to_string(i + 1));
    row.emplace_back(PointText(t.solution.point));
    AddLength(t.solution.distance, t.distance_m, row);
    row.push_back(FormatEng(t.solution.impedance, 3, Unit::kOhms));
    row.push_back(FormatEng(t.length_m, 3, Unit::kMetres));
  }
  return rows;
}

std::vector<std::string> ColumnTitles(const std::vector<std::string>& heading) {
  std::vector<std::string> titles;
  for (std::size_t c = 0; c < heading.size(); ++c) {
    const bool length = !heading[c].empty() && c + 2 < heading.size() && heading[c + 1].empty() &&
                        heading[c + 2].empty();
    if (!length) {
      titles.push_back(heading[c]);
      continue;
    }
    for (const std::string_view measure : kLengthMeasures)
      titles.push_back(heading[c] + " (" + std::string(measure) + ")");
    c += 2;
  }
  return titles;
}

}  // namespace koberlin::matching
