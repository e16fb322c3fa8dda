#pragma once
// The measurement window's Export menu: the views as SVG (the converter's writers) or PNG,
// and the sweeps or the markers as CSV in the converter's columns. A file is written on a
// worker thread, one export at a time and none while a file is read; the status bar says
// when it is done, a message box why it failed.

#include <QFutureWatcher>
#include <QObject>
#include <QString>
#include <functional>
#include <string>
#include <vector>

#include "sweep/marker_list.h"
#include "sweep/sweep.h"

namespace Ui {
class MeasurementWindow;
}

class QMainWindow;

namespace koberlin::measurement {

class PlotView;
class SweepQueue;
class ViewChoices;

class MeasurementExports : public QObject {
  Q_OBJECT

 public:
  // The actions are in `ui`; the views' pictures and the texts come from `window`, whose
  // sweeps and markers these are, and which outlives this.
  MeasurementExports(Ui::MeasurementWindow& ui, QMainWindow& window,
                     const std::vector<sweep::Sweep>& sweeps, const sweep::MarkerList& markers,
                     const ViewChoices& choices, const SweepQueue& queue, QWidget& smith,
                     PlotView& plot);
  // Waits for the export under way, which reads the sweeps.
  ~MeasurementExports() override;

  bool Running() const { return export_.isRunning(); }
  // Each export enabled when it has something to write and nothing else is under way.
  void Enable();

 signals:
  // The export is done, before its outcome is shown: a file read meanwhile may now join the
  // sweeps.
  void finished();

 private:
  // What an export writes to the file it is given, on a worker thread: it reads the sweeps,
  // which stay as they are until it ends, and its own copies of anything else.
  using Job = std::function<void(const std::string& path)>;
  void Connect();
  // Asks for the file, then writes it with the job `prepare` makes at once.
  void Export(const QString& caption, const QString& filter, const std::function<Job()>& prepare);
  void Finished();

  Ui::MeasurementWindow& ui_;
  QMainWindow& window_;
  const std::vector<sweep::Sweep>& sweeps_;
  const sweep::MarkerList& markers_;
  const ViewChoices& choices_;
  const SweepQueue& queue_;
  QWidget& smith_;
  // Its band summary's minimum width applies to the exported plot.
  PlotView& plot_;
  QFutureWatcher<QString> export_;  // its result: the error, empty if none
  QString export_path_;
};

}  // namespace koberlin::measurement
