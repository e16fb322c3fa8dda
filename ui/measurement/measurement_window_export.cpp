// The measurement window's Export menu: the views as SVG (the converter's writers) or PNG,
// and the sweeps or the markers as CSV in the converter's columns.

#include <QFile>
#include <QFileDialog>
#include <QMessageBox>

#include "ui/application.h"
#include "ui/guarded.h"
#include "ui/measurement/export_csv.h"
#include "ui/measurement/export_png.h"
#include "ui/measurement/export_svg.h"
#include "ui/measurement/measurement_window.h"
#include "ui/measurement/plot_view.h"
#include "ui/measurement/smith_view.h"
#include "ui_measurement_window.h"

namespace koberlin::measurement {
namespace {

const QString kSvgFilter = QObject::tr("SVG pictures (*.svg)");
const QString kPngFilter = QObject::tr("PNG pictures (*.png)");
const QString kCsvFilter = QObject::tr("Comma-separated values (*.csv)");

bool AnyTransmissions(std::span<const Sweep> sweeps) {
  return std::ranges::any_of(sweeps,
                             [](const Sweep& sweep) { return !sweep.transmissions.empty(); });
}

}  // namespace

void MeasurementWindow::ConnectExports() {
  const auto on = [this](QAction* action, const QString& caption, const QString& filter,
                         std::function<void(const std::string&)> write) {
    connect(action, &QAction::triggered, this,
            Guarded([this, caption, filter, write] { Export(caption, filter, write); }));
  };
  on(ui_->ExportSmithSvgAction, tr("Export Smith Chart"), kSvgFilter,
     [this](const std::string& path) {
       ExportSmithSvg(path, sweeps_,
                      {grid_, ui_->VswrCircleAction->isChecked() ? vswr_limit_ : 0, {}});
     });
  on(ui_->ExportSmithPngAction, tr("Export Smith Chart"), kPngFilter,
     [this](const std::string& path) { ExportPng(path, *smith_, devicePixelRatioF(), sweeps_); });
  on(ui_->ExportPlotSvgAction, tr("Export Plot"), kSvgFilter, [this](const std::string& path) {
    run::PlotMarks marks;
    if (ui_->VswrCircleAction->isChecked()) {
      marks.limit = bands::Limit{bands::Limit::Kind::kVswr, vswr_limit_};
    }
    // Enabled only for the quantities the converter's plot draws.
    ExportPlotSvg(path, sweeps_, *PlotQuantityOf(quantity_), plot::FrequencyScale::kLinear, marks);
  });
  on(ui_->ExportPlotPngAction, tr("Export Plot"), kPngFilter,
     [this](const std::string& path) { ExportPng(path, *plot_, devicePixelRatioF(), sweeps_); });
  on(ui_->ExportSweepCsvAction, tr("Export Sweeps"), kCsvFilter,
     [this](const std::string& path) { ExportSweepCsv(path, sweeps_, AnyTransmissions(sweeps_)); });
  on(ui_->ExportMarkersCsvAction, tr("Export Markers"), kCsvFilter,
     [this](const std::string& path) { ExportMarkerCsv(path, sweeps_, markers_.markers()); });
  EnableExports();
}

void MeasurementWindow::EnableExports() {
  // The exports read the sweeps, which grow while a file is read.
  const bool shown = !sweeps_.empty() && !reading_;
  ui_->ExportSmithSvgAction->setEnabled(shown);
  ui_->ExportSmithPngAction->setEnabled(shown);
  ui_->ExportPlotSvgAction->setEnabled(shown && PlotQuantityOf(quantity_).has_value());
  ui_->ExportPlotPngAction->setEnabled(shown);
  ui_->ExportSweepCsvAction->setEnabled(shown);
  ui_->ExportMarkersCsvAction->setEnabled(shown && !markers_.markers().empty());
}

void MeasurementWindow::Export(const QString& caption, const QString& filter,
                               const std::function<void(const std::string& path)>& write) {
  const QString path = QFileDialog::getSaveFileName(this, caption, QString(), filter);
  if (path.isEmpty()) return;
  try {
    write(QFile::encodeName(path).toStdString());
    statusBar()->showMessage(tr("Exported %1").arg(path));
  } catch (const std::runtime_error& error) {
    QMessageBox::warning(this, ApplicationTitle(), QString::fromStdString(error.what()));
  }
}

}  // namespace koberlin::measurement
