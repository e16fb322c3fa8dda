#pragma once
// The measurement window: network files read into sweeps, shown by the Smith chart and the
// frequency plot, which go in its smithArea and plotArea, with the markers and the
// matching panel in markerArea. Both views show every marker the window keeps (a click on
// either places one, a drag moves it). Files open from its File menu, by a drop, or through
// OpenFiles (the calculator's menu item, the command line). Each is read on a worker
// thread with a progress bar and Cancel in the status bar, a FIFO as its writer writes
// it; a malformed file keeps the rows before its fault and names the place in a bar above
// the views, and the status bar counts a file's failed samples and names the first. Every
// handler runs guarded (ui/guarded.h). Its geometry and recent files are remembered
// between runs.

#include <QFutureWatcher>
#include <QMainWindow>
#include <QStringList>
#include <QTimer>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "smith/smith_chart.h"
#include "sweep/marker_list.h"
#include "sweep/sweep.h"
#include "sweep/view_quantity.h"
#include "ui/measurement/recent_files.h"

namespace Ui {
class MeasurementWindow;
}

class QProgressBar;
class QPushButton;

namespace koberlin::measurement {

using sweep::Marker;
using sweep::MarkerList;
using sweep::SampleRef;
using sweep::Sweep;

using sweep::ViewQuantity;

class MarkerTable;
class MatchingPanel;
class PlotView;
class SmithView;
class SweepReading;

class MeasurementWindow : public QMainWindow {
  Q_OBJECT

 public:
  // Tools, Calculator shows and raises `calculator` (none: the action is disabled).
  explicit MeasurementWindow(QWidget* calculator = nullptr, QWidget* parent = nullptr);
  ~MeasurementWindow() override;

  // Reads each file in turn, after any being read, and shows the window.
  Q_INVOKABLE void OpenFiles(const QStringList& files);

  // The files read so far, in the order opened; what the views draw.
  const std::vector<Sweep>& sweeps() const { return sweeps_; }
  // The markers on the views, oldest first, and the one last placed or moved.
  std::span<const Marker> markers() const { return markers_.markers(); }
  char activeMarker() const { return markers_.active(); }
  // What the views' hover shows of a sample, and the marker table of a marker.
  QString SampleTextOf(const SampleRef& at) const;

 signals:
  // A file was read, in whole or up to its fault, and added to sweeps().
  void SweepAdded(std::size_t index);
  // Every file asked for has been read or given up.
  void ReadingDone();
  // A marker was placed or moved, or the active one changed.
  void markersChanged();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  // Closing the calculator window closes this one too: its Exit ends the program.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void OpenClick();
  void ShowCalculator();
  void ReadNext();
  void ReadFinished();
  void ShowProgress();
  void ShowFileError(const QString& message);
  void RememberRecent(const QString& path);
  void FillRecentMenu();
  void PutViews();
  void ConnectViewMenu();
  void AddSweep(Sweep sweep);
  void ShowSweeps();
  void VswrCircleToggled(bool on);
  void PlaceMarker(const SampleRef& at);
  void MoveMarker(char letter, const SampleRef& at);
  void ShowMarkers();
  void PutMarkerArea();
  void ShowOverlay(std::size_t sweep, const Sweep& overlay);
  void ForgetOverlays();
  // measurement_window_export.cpp
  // What an export writes to the file it is given, on a worker thread: it reads the
  // sweeps, which stay as they are until it ends, and its own copies of anything else.
  using ExportJob = std::function<void(const std::string& path)>;
  void ConnectExports();
  void EnableExports();
  // Asks for the file, then writes it with the job `prepare` makes at once.
  void Export(const QString& caption, const QString& filter,
              const std::function<ExportJob()>& prepare);
  void ExportFinished();

  std::unique_ptr<Ui::MeasurementWindow> ui_;
  QWidget* calculator_;
  QProgressBar* progress_;
  QPushButton* cancel_;
  QTimer progress_timer_;
  SmithView* smith_;
  PlotView* plot_;
  MarkerTable* marker_table_;
  MatchingPanel* matching_;
  double vswr_limit_ = 2;
  smith::Grid grid_ = smith::Grid::kImpedance;
  ViewQuantity quantity_ = ViewQuantity::kReturnLoss;
  // The views hold spans of it: grown only through AddSweep.
  std::vector<Sweep> sweeps_;
  MarkerList markers_;
  // The matched sweep over each sweep, shaped as the sweeps so that each trace keeps its
  // colour; a trace without samples is not matched. Empty: none at all.
  std::vector<Sweep> overlays_;
  // The sample the matching panel designs for: the active marker's, when it is a reflection.
  std::optional<SampleRef> matched_at_;
  std::deque<QString> waiting_;
  std::unique_ptr<SweepReading> reading_;
  RecentFiles recent_;
  // A file read while an export runs joins the sweeps once the export is done.
  bool read_waiting_ = false;
  QFutureWatcher<QString> export_;  // its result: the error, empty if none
  QString export_path_;
};

}  // namespace koberlin::measurement
