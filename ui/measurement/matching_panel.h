#pragma once
// The matching panel: for the active marker's sample, the matching library's solutions at
// its frequency against its port's reference, in the converter's words (--match); choosing
// an L-network overlays the port's sweep seen through it on the views.

#include <QWidget>
#include <cstddef>
#include <optional>

#include "matching/entry_match.h"
#include "sweep/sample_ref.h"
#include "sweep/sweep.h"
#include "ui/measurement/background_job.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;
namespace koberlin::measurement {

class MatchingPanel : public QWidget {
  Q_OBJECT

 public:
  explicit MatchingPanel(QWidget* parent = nullptr);
  // Waits for an overlay being worked out, after telling it to stop.

  // The reflection sample to match; `sweep` (the window's sweep number `at.sweep`) must
  // stay as it is until the next call or Clear. A transmission clears the panel. A choice
  // made for another sample is dropped, and its overlay removed.
  void SetSample(const sweep::Sweep& sweep, sweep::SampleRef at);
  void Clear();

  // The widgets, for the window's tests and for keyboard reach.
  QComboBox* seriesBox() const { return series_; }
  QCheckBox* standardPartsBox() const { return standard_; }
  QTableWidget* networkTable() const { return networks_; }
  QTableWidget* stubTable() const { return stubs_; }
  QTableWidget* transformerTable() const { return transformers_; }
  // The line above the tables: where the match is designed, or why nothing is.
  QLabel* headingLabel() const { return heading_; }
  // Why stubs and transformers are missing, or the chosen network's refusal.
  QLabel* noteLabel() const { return note_; }

 signals:
  // The matched sweep of the chosen network (matched_overlay.h) for the window's sweep
  // `sweep`; an empty Sweep when the choice is cleared. Emitted once the overlay is
  // worked out, on a worker thread for a long sweep.
  void overlayChanged(std::size_t sweep, const koberlin::sweep::Sweep& overlay);

 private:
  void Redesign();
  void ShowMatch();
  void ChooseNetwork();
  void ClearOverlay();
  void OverlayDone(const sweep::Sweep& overlay);

  QLabel* heading_;
  QComboBox* series_;
  QCheckBox* standard_;
  QPushButton* clear_;
  QLabel* networks_label_;
  QTableWidget* networks_;
  QLabel* stubs_label_;
  QTableWidget* stubs_;
  QLabel* transformers_label_;
  QTableWidget* transformers_;
  QLabel* note_;

  const sweep::Sweep* sweep_ = nullptr;
  sweep::SampleRef at_;
  matching::EntryMatch match_;
  // The sweep whose overlay the views show, if any.
  std::optional<std::size_t> shown_;
  // The matched sweep through the chosen network, worked out on a worker.
  BackgroundJob<sweep::Sweep> overlay_;
};

}  // namespace koberlin::measurement
