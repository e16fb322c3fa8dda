#pragma once
// The summary of a band selected on the plot, in the words of the converter's
// `--band F1:F2 --summary` for the same files.

#include <QWidget>
#include <span>

#include "bands/band_finder.h"
#include "ui/measurement/sweep.h"

class QLabel;
class QPlainTextEdit;

namespace koberlin::measurement {

class BandSummaryPanel : public QWidget {
  Q_OBJECT

 public:
  explicit BandSummaryPanel(QWidget* parent = nullptr);

  // Works the summary out from the sweeps and shows it.
  void Show(std::span<const Sweep> sweeps, bands::Limit limit, double low_hz, double high_hz);
  void Clear();
  QString text() const;

 private:
  QLabel* caption_;
  QPlainTextEdit* summary_;
};

}  // namespace koberlin::measurement
