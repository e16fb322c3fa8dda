#include "cli/match_forms.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "cli/entry_text_forms.h"
#include "cli/json_writer.h"
#include "run/csv_writer.h"
#include "run/numeric_columns.h"
#include "text/format_eng.h"

namespace koberlin::cli {
namespace {

using matching::Element;
using matching::Part;

// Rows of cells, each column as wide as its widest cell, two blanks between columns and
// none after the last; the rows indented under the label above them.
void AppendTable(const std::vector<std::vector<std::string>>& rows, std::string& out) {
  std::vector<std::size_t> widths;
  for (const auto& row : rows) {
    widths.resize(std::max(widths.size(), row.size()));
    for (std::size_t c = 0; c < row.size(); ++c) widths[c] = std::max(widths[c], row[c].size());
  }
  for (const auto& row : rows) {
    std::string line = "  ";
    for (std::size_t c = 0; c < row.size(); ++c) {
      line += row[c];
      if (c + 1 < row.size()) line.append(widths[c] - row[c].size() + 2, ' ');
    }
    line.erase(line.find_last_not_of(' ') + 1);
    out.append(line).append(1, '\n');
  }
}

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
void AddLength(const matching::LineLength& length, Real6 metres, std::vector<std::string>& row) {
  row.push_back(FormatEng(length.wavelengths, 3, Unit::kNone) + " wl");
  row.push_back(FormatEng(length.degrees, 3, Unit::kDegrees));
  row.push_back(FormatEng(metres, 3, Unit::kMetres));
}

std::string_view PointText(matching::TransformerPoint point) {
  switch (point) {
    case matching::TransformerPoint::kLoad:
      return "load";
    case matching::TransformerPoint::kVoltageMaximum:
      return "voltage maximum";
    case matching::TransformerPoint::kVoltageMinimum:
      break;
  }
  return "voltage minimum";
}

void AppendNetworks(const EntryMatch& match, matching::Series series, std::string& out) {
  const std::string parts(SeriesName(series));
  AppendLabelled("L-networks", "ranked by the return loss with " + parts + " parts", out);
  std::vector<std::vector<std::string>> rows{{"#", "Next to load", "Series", "Shunt", "Loaded Q",
                                              parts + " series", parts + " shunt", "Return loss",
                                              "VSWR"}};
  for (std::size_t i = 0; i < match.networks.size(); ++i) {
    const matching::StandardNetwork& s = match.networks[i];
    const matching::LNetwork& n = s.ideal;
    const bool series_first = n.topology == matching::Topology::kSeriesFirst;
    std::vector<std::string>& row = rows.emplace_back();
    row = {std::to_string(i + 1), series_first ? "series" : "shunt",     PartText(n.series),
           PartText(n.shunt),     FormatEng(n.loaded_q, 3, Unit::kNone), PartText(s.series),
           PartText(s.shunt)};
    if (s.result.failed()) {
      row.push_back(s.result.error);
    } else {
      row.push_back(s.result.text(Quantity::kReturnLoss));
      row.push_back(s.result.text(Quantity::kVswr));
    }
  }
  AppendTable(rows, out);
}

void AppendLines(const EntryMatch& match, std::string& out) {
  if (!match.line_refusal.empty()) {
    AppendLabelled("Stubs, transformers", match.line_refusal, out);
    return;
  }
  AppendLabelled("Shunt stubs", "distance from the load, then the stub's length", out);
  std::vector<std::vector<std::string>> stubs{
      {"#", "Distance", "", "", "Open stub", "", "", "Short stub", "", ""}};
  for (std::size_t i = 0; i < match.stubs.size(); ++i) {
    const StubMatch& s = match.stubs[i];
    std::vector<std::string>& row = stubs.emplace_back(1, std::to_string(i + 1));
    AddLength(s.solution.distance, s.distance_m, row);
    AddLength(s.solution.open_stub, s.open_m, row);
    AddLength(s.solution.short_stub, s.short_m, row);
  }
  AppendTable(stubs, out);
  AppendLabelled("Transformers", "a quarter wave of line where the impedance is real", out);
  std::vector<std::vector<std::string>> lines{
      {"#", "At", "Distance", "", "", "Impedance", "Length"}};
  for (std::size_t i = 0; i < match.transformers.size(); ++i) {
    const TransformerMatch& t = match.transformers[i];
    std::vector<std::string>& row = lines.emplace_back(1, std::to_string(i + 1));
    row.emplace_back(PointText(t.solution.point));
    AddLength(t.solution.distance, t.distance_m, row);
    row.push_back(FormatEng(t.solution.impedance, 3, Unit::kOhms));
    row.push_back(FormatEng(t.length_m, 3, Unit::kMetres));
  }
  AppendTable(lines, out);
}

// The match after the entry's block; a failed entry has nothing to match.
void AppendMatchBlock(const EntryMatch& match, bool entry_failed, matching::Series series,
                      std::string& out) {
  if (entry_failed) return;
  if (match.refused()) {
    AppendLabelled("Error", match.refusal, out);
    return;
  }
  AppendLabelled("Match at", FormatEng(match.frequency, 3, Unit::kHertz), out);
  if (match.matched_already()) {
    AppendLabelled("Matched already", "the load is Z0: no network needed", out);
    return;
  }
  AppendNetworks(match, series, out);
  AppendLines(match, out);
}

// Keeps what the last entry's match refused, for the batch to count and tell.
class MatchForm : public EntryForm {
 public:
  explicit MatchForm(EntryMatcher matcher) : matcher_(matcher) {}
  std::string_view Refusal() const override { return refusal_; }

 protected:
  EntryMatch Match(const run::Result& result) {
    EntryMatch match = matcher_.Match(result);
    refusal_ = result.failed() ? "" : match.refusal;
    return match;
  }
  const EntryMatcher& matcher() const { return matcher_; }

 private:
  EntryMatcher matcher_;
  std::string refusal_;
};

class MatchBlockForm final : public MatchForm {
 public:
  MatchBlockForm(bool extras, EntryMatcher matcher) : MatchForm(matcher), extras_(extras) {}
  void StartRun(std::string&) override {}
  void Add(const std::string&, const run::Result& result, bool first, std::string& out) override {
    if (!first) out += '\n';
    AppendBlock(result, extras_, out);
    AppendMatchBlock(Match(result), result.failed(), matcher().series(), out);
  }
  bool TellsErrors() const override { return true; }

 private:
  bool extras_;
};

class MatchCsvForm final : public MatchForm {
 public:
  MatchCsvForm(TCalcMode mode, EntryMatcher matcher)
      : MatchForm(matcher), entry_(QuantityOf(InputSlotOf(mode))) {}
  void StartRun(std::string& out) override {
    run::CsvRecord record(out);
    record.Text("entry");
    for (const run::NumericColumn& column : run::kNumericColumns) record.Text(column.name);
    for (const std::string_view name : kMatchColumns) record.Text(name);
    record.Text("error");
    record.End();
  }
  void Add(const std::string&, const run::Result& result, bool, std::string& out) override {
    const EntryMatch match = Match(result);
    // The entry's fields, written once for all its rows and ended by a separator, so that
    // a record started after them goes on from there.
    lead_.clear();
    run::CsvRecord lead(lead_);
    lead.Text(result.text(entry_));
    for (const run::NumericColumn& column : run::kNumericColumns) {
      if (result.failed()) {
        lead.Empty();
      } else {
        lead.Number(column.value(result));
      }
    }
    lead_ += ',';
    for (const MatchRow& row : MatchRows(match)) {
      out += lead_;
      run::CsvRecord record(out);
      for (const MatchCell& cell : row.cells) {
        if (const auto* text = std::get_if<std::string_view>(&cell)) {
          record.Text(*text);
        } else if (const auto* value = std::get_if<Real6>(&cell)) {
          record.Number(*value);
        } else if (const auto* count = std::get_if<std::size_t>(&cell)) {
          record.Integer(*count);
        } else {
          record.Empty();
        }
      }
      record.Text(row.error);
      record.End();
    }
  }
  bool TellsErrors() const override { return false; }

 private:
  Quantity entry_;
  std::string lead_;
};

class MatchJsonForm final : public MatchForm {
 public:
  MatchJsonForm(TCalcMode mode, EntryMatcher matcher)
      : MatchForm(matcher), entry_(QuantityOf(InputSlotOf(mode))) {}
  void StartRun(std::string&) override {}
  void Add(const std::string&, const run::Result& result, bool, std::string& out) override {
    const EntryMatch match = Match(result);
    // The entry's members, written once for all its objects.
    lead_.clear();
    JsonObject lead(lead_);
    lead.Text("entry", result.text(entry_));
    for (const run::NumericColumn& column : run::kNumericColumns) {
      if (result.failed()) {
        lead.Null(column.name);
      } else {
        lead.Number(column.name, column.value(result));
      }
    }
    for (const MatchRow& row : MatchRows(match)) {
      out += lead_;
      JsonObject object(out, JsonObject::Continued{});
      for (std::size_t c = 0; c < kMatchColumns.size(); ++c) {
        const MatchCell& cell = row.cells[c];
        const std::string_view name = kMatchColumns[c];
        if (const auto* text = std::get_if<std::string_view>(&cell)) {
          object.Text(name, *text);
        } else if (const auto* value = std::get_if<Real6>(&cell)) {
          object.Number(name, *value);
        } else if (const auto* count = std::get_if<std::size_t>(&cell)) {
          object.Integer(name, *count);
        } else {
          object.Null(name);
        }
      }
      if (row.error.empty()) {
        object.Null("error");
      } else {
        object.Text("error", row.error);
      }
      object.End();
    }
  }
  bool TellsErrors() const override { return false; }

 private:
  Quantity entry_;
  std::string lead_;
};

}  // namespace

std::unique_ptr<EntryForm> MakeMatchBlockForm(bool extras, EntryMatcher matcher) {
  return std::make_unique<MatchBlockForm>(extras, matcher);
}

std::unique_ptr<EntryForm> MakeMatchCsvForm(TCalcMode mode, EntryMatcher matcher) {
  return std::make_unique<MatchCsvForm>(mode, matcher);
}

std::unique_ptr<EntryForm> MakeMatchJsonForm(TCalcMode mode, EntryMatcher matcher) {
  return std::make_unique<MatchJsonForm>(mode, matcher);
}

}  // namespace koberlin::cli
