#pragma once
// The marker table: a row per marker with its file, frequency, port and the texts of
// every quantity as the converter writes them for that sample (marker_row.h), and "Open
// in Calculator", which hands the active marker's reflection coefficient and reference to
// the calculator window (open_in_calculator.h).

#include <QWidget>
#include <span>
#include <vector>

#include "sweep/marker_row.h"
#include "sweep/sample_ref.h"
#include "sweep/sweep.h"

class QAction;
class QPushButton;
class QTableView;

namespace koberlin::measurement {

class MarkerTableModel;

class MarkerTable : public QWidget {
  Q_OBJECT

 public:
  explicit MarkerTable(QWidget* parent = nullptr);
  ~MarkerTable() override;

  // The sweeps the markers are on; read again by every later call, so called again
  // whenever they change. Forgets the markers, which may be on sweeps no longer there.
  void SetSweeps(std::span<const sweep::Sweep> sweeps);
  // Each marker's row is worked out here, in the order given.
  void SetMarkers(std::span<const sweep::Marker> markers);
  // Selects the marker's row, or none for a letter without one, without a signal.
  void SetActiveMarker(char letter);
  // Open in Calculator fills and raises `calculator`; without one it is disabled.
  void SetCalculator(QWidget* calculator);

  QTableView* view() const { return view_; }
  // In the table's context menu, and pressed by the button beside it.
  QAction* openInCalculatorAction() const { return open_; }
  const std::vector<sweep::MarkerRow>& rows() const;

 signals:
  // The user selected the marker's row.
  void activeMarkerChosen(char letter);

 private:
  void RowChosen(int row);
  void SelectRow(int row);
  void EnableOpen();
  void OpenActiveInCalculator();

  std::span<const sweep::Sweep> sweeps_;
  MarkerTableModel* model_;
  QTableView* view_;
  QAction* open_;
  QPushButton* open_button_;
  QWidget* calculator_ = nullptr;
  char active_ = 0;
  bool selecting_ = false;  // the selection is being set, not chosen by the user
};

}  // namespace koberlin::measurement
