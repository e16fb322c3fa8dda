#include "cli/match_forms.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "cli/entry_text_forms.h"
#include "matching/match_tables.h"
#include "records/csv_record.h"
#include "records/json_object.h"
#include "run/numeric_columns.h"
#include "text/format_eng.h"

namespace koberlin::cli {
namespace {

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

void AppendNetworks(const EntryMatch& match, matching::Series series, std::string& out) {
  AppendLabelled("L-networks", matching::NetworksCaption(series), out);
  AppendTable(matching::NetworkTable(match, series), out);
}

void AppendLines(const EntryMatch& match, std::string& out) {
  if (!match.line_refusal.empty()) {
    AppendLabelled("Stubs, transformers", match.line_refusal, out);
    return;
  }
  AppendLabelled("Shunt stubs", matching::kStubsCaption, out);
  AppendTable(matching::StubTable(match), out);
  AppendLabelled("Transformers", matching::kTransformersCaption, out);
  AppendTable(matching::TransformerTable(match), out);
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
    AppendLabelled("Matched already", matching::kMatchedAlready, out);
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
    EntryMatch match = matcher_.Match(result.values, result.error);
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
    records::CsvRecord record(out);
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
    records::CsvRecord lead(lead_);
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
      records::CsvRecord record(out);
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
    records::JsonObject lead(lead_);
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
      records::JsonObject object(out, records::JsonObject::Continued{});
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
