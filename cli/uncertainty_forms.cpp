#include "cli/uncertainty_forms.h"

#include <array>
#include <optional>
#include <utility>

#include "cli/entry_text_forms.h"
#include "cli/table_line.h"
#include "records/csv_record.h"
#include "records/json_object.h"

namespace koberlin::cli {
namespace {

using matching::MismatchUncertainty;
using matching::MismatchUncertaintyTexts;

// The numbers for tools, in the order written; the two that need the phases are absent
// (nullptr) without them.
struct FigureColumn {
  std::string_view name;
  const Real6* (*value)(const MismatchUncertainty& figures);
};

constexpr std::array<FigureColumn, 7> kFigureColumns{{
    {"gamma_product", [](const MismatchUncertainty& f) { return &f.product; }},
    {"upper_limit_db", [](const MismatchUncertainty& f) { return &f.upper; }},
    {"lower_limit_db", [](const MismatchUncertainty& f) { return &f.lower; }},
    {"mismatch_loss_db", [](const MismatchUncertainty& f) { return &f.source_loss; }},
    {"other_mismatch_loss_db", [](const MismatchUncertainty& f) { return &f.load_loss; }},
    {"mismatch_error_db",
     [](const MismatchUncertainty& f) { return f.error ? &*f.error : nullptr; }},
    {"mismatch_factor_db",
     [](const MismatchUncertainty& f) { return f.factor ? &*f.factor : nullptr; }},
}};

// The texts a person reads, with their labels; an empty text is not shown.
struct TextColumn {
  std::string_view label;
  std::string MismatchUncertaintyTexts::*text;
};

constexpr std::array<TextColumn, 6> kTextColumns{{
    {"Upper Limit", &MismatchUncertaintyTexts::upper},
    {"Lower Limit", &MismatchUncertaintyTexts::lower},
    {"Mismatch Loss", &MismatchUncertaintyTexts::source_loss},
    {"Other Mismatch Loss", &MismatchUncertaintyTexts::load_loss},
    {"Mismatch Error", &MismatchUncertaintyTexts::error},
    {"Mismatch Factor", &MismatchUncertaintyTexts::factor},
}};

class UncertaintyBlockForm final : public UncertaintyForm {
 public:
  explicit UncertaintyBlockForm(std::string other) : other_(std::move(other)) {}
  void Add(const UncertaintyRow& row, bool first, std::string& out) override {
    if (!first) out += '\n';
    AppendLabelled("Entry", row.lead, out);
    AppendLabelled("Other Port", other_, out);
    if (row.figures != nullptr) {
      const MismatchUncertaintyTexts texts = WriteMismatchUncertainty(*row.figures);
      for (const TextColumn& column : kTextColumns) {
        if (!(texts.*column.text).empty()) AppendLabelled(column.label, texts.*column.text, out);
      }
    }
    if (!row.error.empty()) AppendLabelled("Error", row.error, out);
  }
  bool TellsErrors() const override { return true; }

 private:
  std::string other_;
};

// The frequency, the six texts and the error, which ends the line.
using UncertaintyCells = std::array<std::string_view, kTextColumns.size() + 2>;
constexpr std::array<std::size_t, std::tuple_size_v<UncertaintyCells>> kUncertaintyWidths{
    14, 11, 11, 13, 19, 14, 15, 0};

class UncertaintyTableForm final : public UncertaintyForm {
 public:
  void StartRun(std::string& out) override {
    UncertaintyCells cells;
    cells[0] = "Frequency (Hz)";
    for (std::size_t c = 0; c < kTextColumns.size(); ++c) cells[c + 1] = kTextColumns[c].label;
    cells.back() = "Error";
    AppendTableLine(cells, kUncertaintyWidths, out);
  }
  void Add(const UncertaintyRow& row, bool, std::string& out) override {
    UncertaintyCells cells;
    cells[0] = row.lead;
    MismatchUncertaintyTexts texts;
    if (row.figures != nullptr) {
      texts = WriteMismatchUncertainty(*row.figures);
      for (std::size_t c = 0; c < kTextColumns.size(); ++c)
        cells[c + 1] = texts.*kTextColumns[c].text;
    }
    cells.back() = row.error;
    AppendTableLine(cells, kUncertaintyWidths, out);
  }
  bool TellsErrors() const override { return true; }
};

// The entry and the other port's text lead a typed entry's numbers; a frequency leads a
// file's.
class CsvForm final : public UncertaintyForm {
 public:
  explicit CsvForm(std::optional<std::string> other) : other_(std::move(other)) {}
  void StartRun(std::string& out) override {
    records::CsvRecord record(out);
    if (other_) {
      record.Text("entry");
      record.Text("other");
    } else {
      record.Text("frequency_hz");
    }
    for (const FigureColumn& column : kFigureColumns) record.Text(column.name);
    record.Text("error");
    record.End();
  }
  void Add(const UncertaintyRow& row, bool, std::string& out) override {
    records::CsvRecord record(out);
    record.Text(row.lead);
    if (other_) record.Text(*other_);
    for (const FigureColumn& column : kFigureColumns) {
      const Real6* value = row.figures != nullptr ? column.value(*row.figures) : nullptr;
      if (value != nullptr) {
        record.Number(*value);
      } else {
        record.Empty();
      }
    }
    record.Text(row.error);
    record.End();
  }
  bool TellsErrors() const override { return false; }

 private:
  std::optional<std::string> other_;
};

class JsonForm final : public UncertaintyForm {
 public:
  explicit JsonForm(std::optional<std::string> other) : other_(std::move(other)) {}
  void Add(const UncertaintyRow& row, bool, std::string& out) override {
    records::JsonObject object(out);
    if (other_) {
      object.Text("entry", row.lead);
      object.Text("other", *other_);
    } else {
      object.Raw("frequency_hz", row.lead);
    }
    for (const FigureColumn& column : kFigureColumns) {
      const Real6* value = row.figures != nullptr ? column.value(*row.figures) : nullptr;
      if (value != nullptr) {
        object.Number(column.name, *value);
      } else {
        object.Null(column.name);
      }
    }
    if (row.error.empty()) {
      object.Null("error");
    } else {
      object.Text("error", row.error);
    }
    object.End();
  }
  bool TellsErrors() const override { return false; }

 private:
  std::optional<std::string> other_;
};

}  // namespace

std::unique_ptr<UncertaintyForm> MakeUncertaintyEntryForm(const Options& options,
                                                          std::string other) {
  if (options.csv) return std::make_unique<CsvForm>(std::move(other));
  if (options.json) return std::make_unique<JsonForm>(std::move(other));
  return std::make_unique<UncertaintyBlockForm>(std::move(other));
}

std::unique_ptr<UncertaintyForm> MakeUncertaintySweepForm(const Options& options) {
  if (options.csv) return std::make_unique<CsvForm>(std::nullopt);
  if (options.json) return std::make_unique<JsonForm>(std::nullopt);
  return std::make_unique<UncertaintyTableForm>();
}

}  // namespace koberlin::cli
