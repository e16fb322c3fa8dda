/*
 * Shows the markers as a read-only table and hands the selected marker's coefficient to the
 * calculator. MarkerTableModel holds the rows SetMarkers works out from the sweeps given to
 * SetSweeps. The active marker is kept by letter: SetActiveMarker selects its row without a
 * signal, while a row the user picks sets it and emits activeMarkerChosen. Each change of
 * selection or calculator checks again whether Open in Calculator can be enabled.
 */
#include "ui/measurement/marker_table.h"

#include <QAbstractTableModel>
#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

#include "sweep/marker_row.h"
#include "sweep/sample_ref.h"
#include "sweep/sweep.h"
#include "ui/guarded.h"
#include "ui/measurement/open_in_calculator.h"

namespace koberlin::measurement {

class MarkerTableModel : public QAbstractTableModel {
 public:
  using QAbstractTableModel::QAbstractTableModel;

  // A reset rather than row inserts, since the whole set is replaced each time; the selection goes
  // with it.
  void SetRows(std::vector<sweep::MarkerRow> rows) {
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
  }
  const std::vector<sweep::MarkerRow>& rows() const { return rows_; }

  int rowCount(const QModelIndex& parent) const override {
    // A flat table: only the root has rows.
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
  }
  int columnCount(const QModelIndex& parent) const override {
    return parent.isValid() ? 0 : static_cast<int>(sweep::kMarkerColumnCount);
  }
  QVariant data(const QModelIndex& index, int role) const override {
    // Screen readers get the same text that is displayed.
    if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole) return {};
    // Cells are indexed by the view's column, so each row needs one text for every column.
    const std::string& text = rows_[static_cast<std::size_t>(index.row())]
                                  .cells[static_cast<std::size_t>(index.column())];
    return QString::fromStdString(text);
  }
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    // The section indexes the titles, one per column.
    const std::string_view title = sweep::MarkerColumnTitles()[static_cast<std::size_t>(section)];
    return QString::fromUtf8(title.data(), static_cast<qsizetype>(title.size()));
  }

 private:
  std::vector<sweep::MarkerRow> rows_;
};

MarkerTable::MarkerTable(QWidget* parent)
    : QWidget(parent),
      model_(new MarkerTableModel(this)),
      view_(new QTableView),
      open_(new QAction(tr("Open in &Calculator"), this)),
      open_button_(new QPushButton(tr("Open in &Calculator"))) {
  view_->setModel(model_);
  view_->setAccessibleName(tr("Markers"));
  view_->setAccessibleDescription(
      tr("A row per marker: its file, frequency and port, and every quantity of that sample"));
  view_->setSelectionBehavior(QAbstractItemView::SelectRows);
  view_->setSelectionMode(QAbstractItemView::SingleSelection);
  view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  view_->setTabKeyNavigation(false);  // Tab leaves the table for the button
  view_->verticalHeader()->hide();
  view_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  // The context menu lists the view's actions, here only Open in Calculator.
  view_->setContextMenuPolicy(Qt::ActionsContextMenu);
  view_->addAction(open_);
  open_->setStatusTip(
      tr("Put the active marker's reflection coefficient and reference into "
         "the calculator and calculate"));
  open_button_->setAccessibleName(tr("Open in Calculator"));
  open_button_->setAccessibleDescription(open_->statusTip());
  // Not auto-default, so Enter in a dialog holding the table does not press it.
  open_button_->setAutoDefault(false);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(open_button_);
  buttons->addStretch();
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(view_);
  layout->addLayout(buttons);

  // currentRowChanged also fires when SelectRow sets the row; RowChosen tells the two apart by
  // `selecting_`.
  connect(view_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          Guarded([this] { RowChosen(view_->currentIndex().row()); }));
  // The button triggers the action, so both run the same slot.
  connect(open_button_, &QPushButton::clicked, open_, &QAction::trigger);
  connect(open_, &QAction::triggered, this, Guarded([this] { OpenActiveInCalculator(); }));
  // No calculator is set yet, so this starts disabled.
  EnableOpen();
}

MarkerTable::~MarkerTable() = default;

const std::vector<sweep::MarkerRow>& MarkerTable::rows() const {
  return model_->rows();
}

void MarkerTable::SetSweeps(std::span<const sweep::Sweep> sweeps) {
  sweeps_ = sweeps;
  bool transmissions = false;
  // The transmission columns show only when some sweep has a transmission.
  for (const sweep::Sweep& sweep : sweeps)
    transmissions = transmissions || !sweep.transmissions.empty();
  // The three columns from kFirstTransmissionColumn are hidden or shown together.
  for (std::size_t c = sweep::kFirstTransmissionColumn; c < sweep::kFirstTransmissionColumn + 3;
       ++c)
    view_->setColumnHidden(static_cast<int>(c), !transmissions);
  // The old rows may point into sweeps no longer there, so they are dropped.
  SetMarkers({});
}

void MarkerTable::SetMarkers(std::span<const sweep::Marker> markers) {
  std::vector<sweep::MarkerRow> rows;
  rows.reserve(markers.size());
  // Rows are worked out once here from the sweeps held, not on each repaint.
  for (const sweep::Marker& marker : markers) rows.push_back(sweep::RowOf(sweeps_, marker));
  model_->SetRows(std::move(rows));
  // The reset cleared the selection, so the active letter's row, perhaps now at another place, is
  // selected again.
  SetActiveMarker(active_);
}

void MarkerTable::SetActiveMarker(char letter) {
  active_ = letter;
  const auto& rows = model_->rows();
  const auto found = std::find_if(rows.begin(), rows.end(), [letter](const sweep::MarkerRow& row) {
    // The first cell holds the letter alone, so a one-character string matches it.
    return row.cells[0] == std::string(1, letter);
  });
  SelectRow(found == rows.end() ? -1 : static_cast<int>(found - rows.begin()));
}

void MarkerTable::SetCalculator(QWidget* calculator) {
  calculator_ = calculator;
  EnableOpen();
}

void MarkerTable::SelectRow(int row) {
  selecting_ = true;
  if (row < 0) {
    // A letter without a row clears the selection, which leaves Open disabled.
    view_->selectionModel()->clear();
  } else {
    // ClearAndSelect with Rows selects the whole row and makes it current, in keeping with single
    // row selection.
    view_->selectionModel()->setCurrentIndex(
        model_->index(row, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  }
  // Cleared only after setCurrentIndex, whose currentRowChanged reaches RowChosen within that
  // call.
  selecting_ = false;
  EnableOpen();
}

void MarkerTable::RowChosen(int row) {
  if (selecting_ || row < 0) return;
  // The letter is the first character of the row's first cell.
  active_ = model_->rows()[static_cast<std::size_t>(row)].cells[0][0];
  EnableOpen();
  emit activeMarkerChosen(active_);
}

// Only a reflection whose run got as far as its coefficient has one to hand over.
void MarkerTable::EnableOpen() {
  // The current index can remain without a selection, so the row counts only while something is
  // selected.
  const int row = view_->selectionModel()->hasSelection() ? view_->currentIndex().row() : -1;
  const bool enabled =
      calculator_ && row >= 0 && !model_->rows()[static_cast<std::size_t>(row)].gamma.empty();
  open_->setEnabled(enabled);
  open_button_->setEnabled(enabled);
}

void MarkerTable::OpenActiveInCalculator() {
  if (!view_->selectionModel()->hasSelection()) return;
  const sweep::MarkerRow& row =
      model_->rows()[static_cast<std::size_t>(view_->currentIndex().row())];
  if (row.gamma.empty()) return;
  // Both texts are handed over as they appear in the table.
  OpenInCalculator(calculator_, QString::fromStdString(row.gamma), QString::fromStdString(row.z0));
}

}  // namespace koberlin::measurement
