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

#include <QMainWindow>
#include <QStringList>
#include <memory>
#include <vector>

#include "sweep/marker_list.h"
#include "sweep/sample_ref.h"
#include "sweep/sweep.h"

namespace Ui {
class MeasurementWindow;
}

namespace koberlin::measurement {

class MarkerTable;
class MatchingOverlays;
class MatchingPanel;
class MeasurementExports;
class PlotView;
class RecentFilesMenu;
class SmithView;
class SweepQueue;
class SweepReading;
class ViewChoices;

class MeasurementWindow : public QMainWindow {
  Q_OBJECT

 public:
  // Tools, Calculator shows and raises `calculator` (none: the action is disabled).
  explicit MeasurementWindow(QWidget* calculator = nullptr, QWidget* parent = nullptr);
  ~MeasurementWindow() override;

  // Reads each file in turn, after any being read, and shows the window.
  Q_INVOKABLE void OpenFiles(const QStringList& files);

  // The files read so far, in the order opened; what the views draw.
  const std::vector<sweep::Sweep>& sweeps() const { return sweeps_; }
  // The markers on the views, oldest first, and the one last placed or moved.
  std::span<const sweep::Marker> markers() const { return markers_.markers(); }
  char activeMarker() const { return markers_.active(); }
  // What the views' hover shows of a sample, and the marker table of a marker.
  QString SampleTextOf(const sweep::SampleRef& at) const;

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
  void TakeSweep(SweepReading& done);
  void ShowFileError(const QString& message);
  void PutViews();
  void AddSweep(sweep::Sweep sweep);
  void ShowSweeps();
  void PlaceMarker(const sweep::SampleRef& at);
  void MoveMarker(char letter, const sweep::SampleRef& at);
  void ShowMarkers();
  void PutMarkerArea();

  std::unique_ptr<Ui::MeasurementWindow> ui_;
  QWidget* calculator_;
  SmithView* smith_;
  PlotView* plot_;
  MarkerTable* marker_table_;
  MatchingPanel* matching_;
  // The views hold spans of it: grown only through AddSweep.
  std::vector<sweep::Sweep> sweeps_;
  sweep::MarkerList markers_;
  MatchingOverlays* overlays_;
  ViewChoices* choices_;
  SweepQueue* queue_;
  std::unique_ptr<RecentFilesMenu> recent_;
  std::unique_ptr<MeasurementExports> exports_;  // reads the sweeps: goes first
};

}  // namespace koberlin::measurement
