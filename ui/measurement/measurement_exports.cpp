/*
 * Wires the six Export actions to one path. Each action's prepare function captures on the GUI
 * thread whatever the export needs besides the sweeps, and returns a Job. Export asks for a file
 * name and runs that Job through RunInBackground, and the QFutureWatcher export_ calls Finished
 * when it ends. The job's result is an error string, empty on success, which Finished turns into a
 * status message or a warning box. Enable runs after each start and finish, and is also called by
 * the window, so the actions follow the sweeps, the markers, the queue and the export under way.
 */
#include "ui/measurement/measurement_exports.h"

#include <QFile>
#include <QFileDialog>
#include <QMainWindow>
#include <QMessageBox>
#include <QStatusBar>

#include "sweep/export_csv.h"
#include "sweep/export_svg.h"
#include "sweep/marker_list.h"
#include "sweep/sample_ref.h"
#include "sweep/sweep.h"
#include "ui/application.h"
#include "ui/guarded.h"
#include "ui/measurement/background_thread.h"
#include "ui/measurement/band_summary_panel.h"
#include "ui/measurement/export_png.h"
#include "ui/measurement/plot_view.h"
#include "ui/measurement/sweep_queue.h"
#include "ui/measurement/view_choices.h"
#include "ui_measurement_window.h"

namespace koberlin::measurement {
namespace {

const QString kSvgFilter = QObject::tr("SVG pictures (*.svg)");
const QString kPngFilter = QObject::tr("PNG pictures (*.png)");
const QString kCsvFilter = QObject::tr("Comma-separated values (*.csv)");

// Gives ExportSweepCsv its last argument: true as soon as one sweep has transmission samples.
bool AnyTransmissions(std::span<const sweep::Sweep> sweeps) {
  return std::ranges::any_of(
      sweeps, [](const sweep::Sweep& sweep) { return !sweep.transmissions.empty(); });
}

}  // namespace

MeasurementExports::MeasurementExports(Ui::MeasurementWindow& ui, QMainWindow& window,
                                       const std::vector<sweep::Sweep>& sweeps,
                                       const sweep::MarkerList& markers, const ViewChoices& choices,
                                       const SweepQueue& queue, QWidget& smith, PlotView& plot)
    : ui_(ui),
      window_(window),
      sweeps_(sweeps),
      markers_(markers),
      choices_(choices),
      queue_(queue),
      smith_(smith),
      plot_(plot) {
  Connect();
}

MeasurementExports::~MeasurementExports() {
  export_.waitForFinished();
}

void MeasurementExports::Connect() {
  // `on` connects an action so that triggering it runs Export with that action's caption, filter
  // and prepare function.
  const auto on = [this](QAction* action, const QString& caption, const QString& filter,
                         std::function<Job()> prepare) {
    connect(action, &QAction::triggered, this,
            Guarded([this, caption, filter, prepare] { Export(caption, filter, prepare); }));
  };
  on(ui_.ExportSmithSvgAction, tr("Export Smith Chart"), kSvgFilter, [this] {
    // The chart options are copied when the action fires, so changing the grid or the VSWR circle
    // while the file is written does not change it.
    const smith::ChartOptions options{choices_.grid(), choices_.VswrCircle(), {}};
    return [sweeps = std::span<const sweep::Sweep>(sweeps_), options](const std::string& path) {
      sweep::ExportSmithSvg(path, sweeps, options);
    };
  });
  // A view's picture is drawn here, on the GUI thread; only its encoding and writing wait.
  const auto png = [this](QWidget* view) {
    // png returns a prepare function, so RenderView runs each time the action fires, not when the
    // action is connected.
    return [this, view]() -> Job {
      return [sweeps = std::span<const sweep::Sweep>(sweeps_),
              picture = RenderView(*view, window_.devicePixelRatioF())](const std::string& path) {
        ExportPng(path, picture, sweeps);
      };
    };
  };
  on(ui_.ExportSmithPngAction, tr("Export Smith Chart"), kPngFilter, png(&smith_));
  on(ui_.ExportPlotSvgAction, tr("Export Plot"), kSvgFilter, [this] {
    run::PlotMarks marks;
    // A VSWR of 0 means no circle is shown, and the plot then gets no limit mark. Otherwise the
    // limit pairs that VSWR with the band summary's minimum width.
    if (const double vswr = choices_.VswrCircle(); vswr != 0) {
      marks.limit =
          bands::Limit{bands::Limit::Kind::kVswr, vswr, plot_.summaryPanel()->MinBandWidth()};
    }
    // Enabled only for the quantities the converter's plot draws.
    return [sweeps = std::span<const sweep::Sweep>(sweeps_), quantity = choices_.quantity(),
            marks](const std::string& path) {
      // The quantity was copied when the action fired; this export always uses a linear frequency
      // scale.
      sweep::ExportPlotSvg(path, sweeps, quantity, plot::FrequencyScale::kLinear, marks);
    };
  });
  on(ui_.ExportPlotPngAction, tr("Export Plot"), kPngFilter, png(&plot_));
  on(ui_.ExportSweepCsvAction, tr("Export Sweeps"), kCsvFilter, [this] {
    return [sweeps = std::span<const sweep::Sweep>(sweeps_)](const std::string& path) {
      sweep::ExportSweepCsv(path, sweeps, AnyTransmissions(sweeps));
    };
  });
  on(ui_.ExportMarkersCsvAction, tr("Export Markers"), kCsvFilter, [this] {
    // Markers are copied into the job, because the MarkerList can change while the file is
    // written; only the sweeps are read in place.
    const std::span<const sweep::Marker> shown = markers_.markers();
    return [sweeps = std::span<const sweep::Sweep>(sweeps_),
            markers = std::vector<sweep::Marker>(shown.begin(), shown.end())](
               const std::string& path) { sweep::ExportMarkerCsv(path, sweeps, markers); };
  });
  connect(&export_, &QFutureWatcher<QString>::finished, this, Guarded([this] { Finished(); }));
  // Sets the starting state, with every action off while no sweep is open.
  Enable();
}

void MeasurementExports::Enable() {
  // One export at a time, and none while a file is read.
  const bool shown = !sweeps_.empty() && !queue_.Reading() && !export_.isRunning();
  ui_.ExportSmithSvgAction->setEnabled(shown);
  ui_.ExportSmithPngAction->setEnabled(shown);
  // The plot SVG also needs a quantity that FrequencyPlot can draw.
  ui_.ExportPlotSvgAction->setEnabled(shown && plot::FrequencyPlot::Draws(choices_.quantity()));
  ui_.ExportPlotPngAction->setEnabled(shown);
  ui_.ExportSweepCsvAction->setEnabled(shown);
  ui_.ExportMarkersCsvAction->setEnabled(shown && !markers_.markers().empty());
}

void MeasurementExports::Export(const QString& caption, const QString& filter,
                                const std::function<Job()>& prepare) {
  const QString path = QFileDialog::getSaveFileName(&window_, caption, QString(), filter);
  // An empty path means the dialog was cancelled, and nothing starts.
  if (path.isEmpty()) return;
  // A million samples take seconds to write: the window answers meanwhile.
  export_.setFuture(RunInBackground(
      [job = prepare(), file = QFile::encodeName(path).toStdString()]() noexcept -> QString {
        // Every exception becomes the returned error text, so none escapes the worker; a
        // non-standard exception gets a generic message.
        try {
          job(file);
          return {};
        } catch (const std::exception& error) {
          return QString::fromStdString(error.what());
        } catch (...) {
          return QObject::tr("The export failed.");
        }
      }));
  // Kept for the success message, since only the error comes back through the future.
  export_path_ = path;
  window_.statusBar()->showMessage(tr("Exporting %1...").arg(path));
  // Called after setFuture, so isRunning now turns the actions off.
  Enable();
}

void MeasurementExports::Finished() {
  const QString error = export_.result();
  // The actions re-enable and finished is emitted before any warning box opens, so a file held
  // back by the queue can be taken while the box is up.
  Enable();
  emit finished();
  if (error.isEmpty()) {
    window_.statusBar()->showMessage(tr("Exported %1").arg(export_path_));
  } else {
    window_.statusBar()->clearMessage();
    QMessageBox::warning(&window_, ApplicationTitle(), error);
  }
}

}  // namespace koberlin::measurement
