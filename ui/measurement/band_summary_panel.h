#pragma once
// The summary of a band selected on the plot, in the words of the converter's
// `--band F1:F2 --summary` for the same files. A band of many samples is summed up on a
// worker thread: the window answers meanwhile, and the summary shows when it is done.
// Above it, the minimum band width of `--min-band-width` ("5M", empty for none), which
// the plot's shading takes too.

#include <QWidget>
#include <span>
#include <string>

#include "bands/band_finder.h"
#include "sweep/sweep.h"
#include "ui/measurement/background_job.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace koberlin::measurement {

class BandSummaryPanel : public QWidget {
  Q_OBJECT

 public:
  explicit BandSummaryPanel(QWidget* parent = nullptr);

  // Works the summary out from the sweeps and shows it, at once when the band holds few
  // samples; else on a worker, which reads the sweeps until the summary shows or Clear()
  // is called.
  void Show(std::span<const sweep::Sweep> sweeps, bands::Limit limit, double low_hz,
            double high_hz);
  // Back to the prompt; a summary under way is stopped, and no longer reads the sweeps.
  void Clear();
  QString text() const;
  // Whether the summary shown waits for one a worker is working out.
  bool SummaryPending() const { return work_.Running(); }
  // The minimum band width, 0 for none, which Show() applies to the limit it is given.
  double MinBandWidth() const { return min_width_hz_; }
  // As typed, for the window to remember; a text that is no frequency leaves none.
  QString MinBandWidthText() const;
  void SetMinBandWidthText(const QString& text);

 signals:
  // A summary worked out on a worker is shown.
  void summaryShown();
  // The user set another minimum band width.
  void minBandWidthChanged();

 private:
  void MinBandWidthEdited();

  QLineEdit* min_width_;
  double min_width_hz_ = 0;
  QLabel* caption_;
  QPlainTextEdit* summary_;
  BackgroundJob<std::string> work_;
};

}  // namespace koberlin::measurement
