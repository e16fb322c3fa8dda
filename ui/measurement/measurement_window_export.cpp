// The measurement window's Export menu: the views as SVG (the converter's writers) or PNG,
// and the sweeps or the markers as CSV in the converter's columns.

#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QStatusBar>
#include <vector>

#include "sweep/export_csv.h"
#include "sweep/export_svg.h"
#include "ui/application.h"
#include "ui/guarded.h"
#include "ui/measurement/background_thread.h"
#include "ui/measurement/export_png.h"
#include "ui/measurement/measurement_window.h"
#include "ui/measurement/plot_view.h"
#include "ui/measurement/smith_view.h"
#include "ui_measurement_window.h"

namespace koberlin::measurement {

using sweep::ExportMarkerCsv;
using sweep::ExportPlotSvg;
using sweep::ExportSmithSvg;
using sweep::ExportSweepCsv;
using sweep::Marker;
using sweep::PlotQuantityOf;
using sweep::Sweep;

namespace {

// The save dialog's filters; each export action is paired with one of them and with its caption.
const QString kSvgFilter = QObject::tr("SVG pictures (*.svg)");
const QString kPngFilter = QObject::tr("PNG pictures (*.png)");
const QString kCsvFilter = QObject::tr("Comma-separated values (*.csv)");

// The flag passed to ExportSweepCsv: true as soon as any one sweep has transmissions, false when
// none has any or there are no sweeps.
bool AnyTransmissions(std::span<const Sweep> sweeps) {
  return std::ranges::any_of(sweeps,
                             [](const Sweep& sweep) { return !sweep.transmissions.empty(); });
}

}  // namespace

void MeasurementWindow::ConnectExports() {
  // Each action runs Export under Guarded. `prepare` runs on the GUI thread only after a path has
  // been chosen, and it returns the job that the worker thread calls with that path.
  const auto on = [this](QAction* action, const QString& caption, const QString& filter,
                         std::function<ExportJob()> prepare) {
    connect(action, &QAction::triggered, this,
            Guarded([this, caption, filter, prepare] { Export(caption, filter, prepare); }));
  };
  on(ui_->ExportSmithSvgAction, tr("Export Smith Chart"), kSvgFilter, [this] {
    // The VSWR circle goes into the picture only while its menu item is checked; otherwise 0 is
    // passed in the limit's place.
    const smith::ChartOptions options{
        grid_, ui_->VswrCircleAction->isChecked() ? vswr_limit_ : 0, {}};
    // The job holds a span over sweeps_, not a copy of the samples, so sweeps_ has to stay as it
    // is until the job ends.
    return [sweeps = std::span<const Sweep>(sweeps_), options](const std::string& path) {
      ExportSmithSvg(path, sweeps, options);
    };
  });
  // A view's picture is drawn here, on the GUI thread; only its encoding and writing wait.
  const auto png = [this](QWidget* view) {
    // The outer lambda is the action's `prepare`: the view is rendered when the export starts, so
    // the file shows the view as it was at that moment.
    return [this, view]() -> ExportJob {
      return [sweeps = std::span<const Sweep>(sweeps_),
              picture = RenderView(*view, devicePixelRatioF())](const std::string& path) {
        ExportPng(path, picture, sweeps);
      };
    };
  };
  on(ui_->ExportSmithPngAction, tr("Export Smith Chart"), kPngFilter, png(smith_));
  on(ui_->ExportPlotSvgAction, tr("Export Plot"), kSvgFilter, [this] {
    run::PlotMarks marks;
    if (ui_->VswrCircleAction->isChecked()) {
      // The plot gets a VSWR limit line only while the circle's menu item is checked.
      marks.limit = bands::Limit{bands::Limit::Kind::kVswr, vswr_limit_};
    }
    // Enabled only for the quantities the converter's plot draws.
    return [sweeps = std::span<const Sweep>(sweeps_), quantity = *PlotQuantityOf(quantity_),
            marks](const std::string& path) {
      // The plot SVG always uses a linear frequency scale, whatever the view shows.
      ExportPlotSvg(path, sweeps, quantity, plot::FrequencyScale::kLinear, marks);
    };
  });
  on(ui_->ExportPlotPngAction, tr("Export Plot"), kPngFilter, png(plot_));
  on(ui_->ExportSweepCsvAction, tr("Export Sweeps"), kCsvFilter, [this] {
    // At prepare time only the span is taken; the check for transmissions runs on the worker
    // thread.
    return [sweeps = std::span<const Sweep>(sweeps_)](const std::string& path) {
      ExportSweepCsv(path, sweeps, AnyTransmissions(sweeps));
    };
  });
  on(ui_->ExportMarkersCsvAction, tr("Export Markers"), kCsvFilter, [this] {
    // The markers are copied into the job because markers_ can change while the file is being
    // written; the sweeps are shared as a span.
    const std::span<const Marker> shown = markers_.markers();
    return [sweeps = std::span<const Sweep>(sweeps_),
            markers = std::vector<Marker>(shown.begin(), shown.end())](const std::string& path) {
      ExportMarkerCsv(path, sweeps, markers);
    };
  });
  // export_ watches the one running export. Its result is the error text, which is empty on
  // success.
  connect(&export_, &QFutureWatcher<QString>::finished, this,
          Guarded([this] { ExportFinished(); }));
  EnableExports();
}

// The markers CSV also needs at least one marker, and the plot SVG needs a quantity that
// PlotQuantityOf maps.
void MeasurementWindow::EnableExports() {
  // One export at a time, and none while a file is read.
  const bool shown = !sweeps_.empty() && !reading_ && !export_.isRunning();
  ui_->ExportSmithSvgAction->setEnabled(shown);
  ui_->ExportSmithPngAction->setEnabled(shown);
  ui_->ExportPlotSvgAction->setEnabled(shown && PlotQuantityOf(quantity_).has_value());
  ui_->ExportPlotPngAction->setEnabled(shown);
  ui_->ExportSweepCsvAction->setEnabled(shown);
  ui_->ExportMarkersCsvAction->setEnabled(shown && !markers_.markers().empty());
}

void MeasurementWindow::Export(const QString& caption, const QString& filter,
                               const std::function<ExportJob()>& prepare) {
  // The dialog returns an empty path when it is cancelled, and nothing is exported then.
  const QString path = QFileDialog::getSaveFileName(this, caption, QString(), filter);
  if (path.isEmpty()) return;
  // A million samples take seconds to write: the window answers meanwhile.
  export_.setFuture(RunInBackground(
      [job = prepare(), file = QFile::encodeName(path).toStdString()]() noexcept -> QString {
        try {
          job(file);
          return {};
        } catch (const std::exception& error) {
          return QString::fromStdString(error.what());
        } catch (...) {
          return QObject::tr("The export failed.");
        }
      }));
  // The path is kept for the message shown when the export finishes. The actions stay disabled
  // until then, so there is only one path at a time.
  export_path_ = path;
  statusBar()->showMessage(tr("Exporting %1...").arg(path));
  EnableExports();
}

void MeasurementWindow::ExportFinished() {
  // By now export_ is no longer running, so EnableExports turns the actions back on.
  const QString error = export_.result();
  EnableExports();
  // A read that finished while the export held its span of sweeps_ is taken in here, once the job
  // is done.
  if (read_waiting_) {
    read_waiting_ = false;
    ReadFinished();
  }
  if (error.isEmpty()) {
    statusBar()->showMessage(tr("Exported %1").arg(export_path_));
  } else {
    // On failure the "Exporting" message is cleared and the error is shown in a box under the
    // program's title.
    statusBar()->clearMessage();
    QMessageBox::warning(this, ApplicationTitle(), error);
  }
}

}  // namespace koberlin::measurement
