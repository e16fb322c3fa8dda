/*
 * Assembles the measurement window. It owns the sweeps and the markers and hands them to the Smith
 * view, the plot, the marker table and the matching panel, with helper objects for view choices,
 * file reading, matching overlays, recent files and exports. Files enter through OpenFiles, from
 * the menu, a drop or the recent list. SweepQueue reads them and calls TakeSweep, which appends
 * each sweep through AddSweep and refreshes every view. Placing, moving or activating a marker
 * updates the MarkerList, and ShowMarkers passes the markers to each view, the export actions and
 * the matching overlays.
 */
#include "ui/measurement/measurement_window.h"

#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QMimeData>
#include <QScrollArea>
#include <QStatusBar>
#include <QVBoxLayout>
#include <vector>

#include "sweep/sample_ref.h"
#include "sweep/sample_text.h"
#include "sweep/sweep.h"
#include "sweep/sweep_failures.h"
#include "ui/application.h"
#include "ui/guarded.h"
#include "ui/measurement/band_summary_panel.h"
#include "ui/measurement/marker_table.h"
#include "ui/measurement/matching_overlays.h"
#include "ui/measurement/matching_panel.h"
#include "ui/measurement/measurement_exports.h"
#include "ui/measurement/plot_view.h"
#include "ui/measurement/recent_files_menu.h"
#include "ui/measurement/smith_view.h"
#include "ui/measurement/sweep_queue.h"
#include "ui/measurement/sweep_reading.h"
#include "ui/measurement/view_choices.h"
#include "ui/measurement/window_settings.h"
#include "ui/measurement_launcher.h"
#include "ui_measurement_window.h"

namespace koberlin::measurement {
namespace {

// Settings keys for the window's geometry and the band summary's minimum width text, written on
// close and read in the constructor.
const QString kGeometryKey = QStringLiteral("MeasurementWindow/geometry");
const QString kMinBandWidthKey = QStringLiteral("MeasurementWindow/minBandWidth");

// The local files a drag carries; none if it carries anything else.
QStringList DroppedFiles(const QMimeData* data) {
  QStringList files;
  // Non-local URLs are skipped, so a drag that mixes them in still opens its local files.
  for (const QUrl& url : data->urls()) {
    if (url.isLocalFile()) files << url.toLocalFile();
  }
  return files;
}

QString FrequenciesRead(const QString& name, std::size_t count) {
  // Singular and plural are separate strings so that each can be translated.
  return count == 1 ? QObject::tr("%1: 1 frequency").arg(name)
                    : QObject::tr("%1: %2 frequencies").arg(name).arg(count);
}

// What the status bar says of a file read: its frequencies, and its failed samples, which
// the views have no place for: how many, and the first as the converter reports it.
QString ReadMessage(const QString& name, const sweep::Sweep& sweep) {
  const QString read = FrequenciesRead(name, sweep.frequency_hz.size());
  const sweep::SweepFailures failures = sweep::FailuresOf(sweep);
  if (failures.count == 0) return read;
  const QString first =
      QObject::tr("line %1: %2").arg(failures.line).arg(QString::fromStdString(failures.what));
  if (failures.count == 1) return QObject::tr("%1; 1 sample failed, at %2").arg(read, first);
  return QObject::tr("%1; %2 samples failed, the first at %3")
      .arg(read, QString::number(failures.count), first);
}

// The window's title names the files open, so that its task-bar entry says what it shows
// ("ring slot.s2p — Koberlin", "antenna.s1p + 2 more — Koberlin"); with none open, the
// window's own name.
QString TitleOf(const std::vector<sweep::Sweep>& sweeps) {
  const QString application = ApplicationTitle();
  if (sweeps.empty()) {
    return application.isEmpty() ? QObject::tr("Measurement")
                                 : QObject::tr("Measurement - %1").arg(application);
  }
  // The sweep keeps its path as encoded bytes, so decodeName turns it back into a QString.
  QString files = QFileInfo(QFile::decodeName(sweeps.front().file.c_str())).fileName();
  if (sweeps.size() > 1) files = QObject::tr("%1 + %2 more").arg(files).arg(sweeps.size() - 1);
  return application.isEmpty() ? files : QStringLiteral("%1 \u2014 %2").arg(files, application);
}

}  // namespace

MeasurementWindow::MeasurementWindow(QWidget* calculator, QWidget* parent)
    : QMainWindow(parent),
      ui_(std::make_unique<Ui::MeasurementWindow>()),
      calculator_(calculator),
      smith_(new SmithView),
      plot_(new PlotView),
      marker_table_(new MarkerTable),
      matching_(new MatchingPanel) {
  // setupUi comes first, because the helpers built below take ui_'s widgets and actions.
  ui_->setupUi(this);
  setWindowTitle(TitleOf(sweeps_));
  setAcceptDrops(true);
  ui_->errorBar->hide();
  ui_->viewSplitter->setStretchFactor(0, 3);
  ui_->viewSplitter->setStretchFactor(1, 3);
  ui_->viewSplitter->setStretchFactor(2, 1);
  choices_ = new ViewChoices(*ui_, *this, *smith_, *plot_);
  // The queue gets a callback that asks whether an export runs. It reads exports_ only when
  // called, although exports_ is created further down.
  queue_ = new SweepQueue(
      *statusBar(), [this](SweepReading& done) { TakeSweep(done); },
      [this] { return exports_->Running(); }, this);
  // queue_ and overlays_ are parented to the window; recent_ and exports_ are held in unique_ptr,
  // so the destructor can reset exports_ first.
  overlays_ = new MatchingOverlays(sweeps_, *matching_, *smith_, *plot_, this);
  recent_ = std::make_unique<RecentFilesMenu>(*ui_->OpenRecentMenu,
                                              [this](const QString& path) { OpenFiles({path}); });
  exports_ = std::make_unique<MeasurementExports>(*ui_, *this, sweeps_, markers_, *choices_,
                                                  *queue_, *smith_, *plot_);
  // The calculator action works only when a calculator window was given.
  ui_->CalculatorAction->setEnabled(calculator_ != nullptr);
  PutViews();
  PutMarkerArea();
  // Watches the calculator so that eventFilter can close this window when the calculator closes.
  if (calculator_) calculator_->installEventFilter(this);
  // Without saved geometry, or when restoring it fails, a default size is used.
  if (!restoreGeometry(WindowSettings().value(kGeometryKey).toByteArray())) resize(1000, 640);
  plot_->summaryPanel()->SetMinBandWidthText(WindowSettings().value(kMinBandWidthKey).toString());

  connect(ui_->OpenAction, &QAction::triggered, this, Guarded([this] { OpenClick(); }));
  connect(ui_->CloseAction, &QAction::triggered, this, Guarded([this] { close(); }));
  connect(ui_->CalculatorAction, &QAction::triggered, this, Guarded([this] { ShowCalculator(); }));
  connect(ui_->dismissErrorButton, &QToolButton::clicked, this,
          Guarded([this] { ui_->errorBar->hide(); }));
  // The export actions are checked again when the quantity changes, which decides the plot SVG,
  // and when a read starts.
  connect(choices_, &ViewChoices::quantityChosen, this, [this] { exports_->Enable(); });
  connect(queue_, &SweepQueue::started, this, [this] { exports_->Enable(); });
  connect(queue_, &SweepQueue::done, this, [this] {
    exports_->Enable();
    emit ReadingDone();
  });
  // A sweep held back while an export ran is taken once that export finishes.
  connect(exports_.get(), &MeasurementExports::finished, queue_, &SweepQueue::TakeWaiting);
}

MeasurementWindow::~MeasurementWindow() {
  // The workers that read sweeps_ stop first: the members go before the child widgets do.
  exports_.reset();
  // The panel and the views let go of their pointers and spans into sweeps_ before the vector is
  // destroyed.
  matching_->Clear();
  smith_->SetSweeps({});
  plot_->SetSweeps({});
}

void MeasurementWindow::OpenFiles(const QStringList& files) {
  // Every file in `files` is queued before reading starts.
  queue_->Add(files);
  show();
  raise();
  activateWindow();
  queue_->Start();
}

void MeasurementWindow::closeEvent(QCloseEvent* event) {
  Guarded([this] {
    // Saved on every close, before the base class handles the event.
    WindowSettings().setValue(kGeometryKey, saveGeometry());
    WindowSettings().setValue(kMinBandWidthKey, plot_->summaryPanel()->MinBandWidthText());
  })();
  QMainWindow::closeEvent(event);
}

bool MeasurementWindow::eventFilter(QObject* watched, QEvent* event) {
  // Only a calculator the user sees closes this window: `koberlin FILE` never shows it.
  if (watched == calculator_ && event->type() == QEvent::Close && calculator_->isVisible()) {
    Guarded([this] { close(); })();
  }
  return QMainWindow::eventFilter(watched, event);
}

void MeasurementWindow::dragEnterEvent(QDragEnterEvent* event) {
  // A drag is accepted only if it carries a local file, so dropEvent is reached only for such
  // drags.
  if (!DroppedFiles(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void MeasurementWindow::dropEvent(QDropEvent* event) {
  const QStringList files = DroppedFiles(event->mimeData());
  if (files.isEmpty()) return;
  event->acceptProposedAction();
  Guarded([this, files] { OpenFiles(files); })();
}

void MeasurementWindow::OpenClick() {
  const QStringList files = ChooseMeasurementFiles(this);
  if (!files.isEmpty()) OpenFiles(files);
}

void MeasurementWindow::ShowCalculator() {
  calculator_->show();
  calculator_->raise();
  calculator_->activateWindow();
}

void MeasurementWindow::TakeSweep(SweepReading& done) {
  const LoadOutcome& outcome = done.outcome();
  const QString message = QString::fromStdString(outcome.message);
  switch (outcome.kind) {
    case LoadOutcome::Kind::kCancelled:  // the queue says so itself
      break;
    case LoadOutcome::Kind::kUnreadable:
      statusBar()->clearMessage();
      // An unreadable file adds no sweep and is reported in a modal box.
      QMessageBox::critical(this, ApplicationTitle(), tr("%1.").arg(message));
      break;
    case LoadOutcome::Kind::kMalformed:
      // A malformed file shows the error bar and then falls through: what was read is still added,
      // but the file is not put on the recent list.
      ShowFileError(message);
      [[fallthrough]];
    case LoadOutcome::Kind::kRead:
      AddSweep(std::move(done.sweep()));
      // A file refused part way is not one to reach again in a click.
      if (outcome.kind == LoadOutcome::Kind::kRead) recent_->Add(done.path());
      // sweeps_.back() is the sweep just added.
      statusBar()->showMessage(ReadMessage(QFileInfo(done.path()).fileName(), sweeps_.back()));
      // The new sweep's index is the last one in sweeps_.
      emit SweepAdded(sweeps_.size() - 1);
      break;
  }
}

void MeasurementWindow::ShowFileError(const QString& message) {
  ui_->errorText->setText(message);
  ui_->errorBar->show();
}

void MeasurementWindow::PutViews() {
  smith_->setObjectName(QStringLiteral("smithView"));
  smith_->setAccessibleName(tr("Smith chart of the sweeps"));
  plot_->setObjectName(QStringLiteral("plotView"));
  plot_->setAccessibleName(tr("Frequency plot of the sweeps"));
  ui_->smithAreaLayout->addWidget(smith_);
  ui_->plotAreaLayout->addWidget(plot_);
  // A throw inside a hover would cross Qt's event loop: it ends in the error box instead.
  const auto text = [this](const sweep::SampleRef& at) noexcept {
    try {
      // Any exception shows the current error and gives an empty hover text.
      return SampleTextOf(at);
    } catch (...) {
      ShowCurrentError();
      return QString();
    }
  };
  smith_->SetHoverText(text);
  plot_->SetHoverText(text);
  // Placing and moving markers run through Guarded, as the hover text catches its own exceptions.
  const auto place = [this](const sweep::SampleRef& at) { Guarded([&] { PlaceMarker(at); })(); };
  const auto move = [this](char letter, const sweep::SampleRef& at) {
    Guarded([&] { MoveMarker(letter, at); })();
  };
  connect(smith_, &SmithView::markerPlaced, this, place);
  connect(plot_, &PlotView::markerPlaced, this, place);
  connect(smith_, &SmithView::markerMoved, this, move);
  connect(plot_, &PlotView::markerMoved, this, move);
}

void MeasurementWindow::AddSweep(sweep::Sweep sweep) {
  // The views' spans would dangle once the vector grows: they let go of it first, so that
  // should anything below throw, no view is left to paint from freed memory. The files
  // already open keep their matched overlay and selected band.
  const std::optional<bands::Band> band = plot_->selectedBand();
  overlays_->ForgetForNow();
  smith_->SetSweeps({});
  plot_->SetSweeps({});
  marker_table_->SetSweeps({});
  sweeps_.push_back(std::move(sweep));
  ShowSweeps();
  if (band) plot_->SelectBand(band->low_hz, band->high_hz);
}

void MeasurementWindow::ShowSweeps() {
  smith_->SetSweeps(sweeps_);
  plot_->SetSweeps(sweeps_);
  marker_table_->SetSweeps(sweeps_);
  // The transmission choices are enabled only while some open file has transmissions.
  const bool transmissions = std::ranges::any_of(
      sweeps_, [](const sweep::Sweep& sweep) { return !sweep.transmissions.empty(); });
  choices_->EnableTransmissions(transmissions);
  setWindowTitle(TitleOf(sweeps_));
  ShowMarkers();
}

QString MeasurementWindow::SampleTextOf(const sweep::SampleRef& at) const {
  return QString::fromStdString(sweep::SampleText(sweeps_, at));
}

void MeasurementWindow::PlaceMarker(const sweep::SampleRef& at) {
  markers_.Place(at);
  ShowMarkers();
  emit markersChanged();
}

void MeasurementWindow::MoveMarker(char letter, const sweep::SampleRef& at) {
  // Move returns false when nothing moved, and then nothing is redrawn or emitted.
  if (!markers_.Move(letter, at)) return;
  ShowMarkers();
  emit markersChanged();
}

void MeasurementWindow::ShowMarkers() {
  const std::span<const sweep::Marker> markers = markers_.markers();
  // The Smith view is given a vector built from the span.
  smith_->SetMarkers({markers.begin(), markers.end()});
  plot_->SetMarkers(markers);
  smith_->SetActiveMarker(markers_.active());
  plot_->SetActiveMarker(markers_.active());
  marker_table_->SetMarkers(markers);
  marker_table_->SetActiveMarker(markers_.active());
  exports_->Enable();
  // The matching overlays follow the active marker after every marker change.
  overlays_->Follow(markers_.Active());
}

void MeasurementWindow::PutMarkerArea() {
  marker_table_->setObjectName(QStringLiteral("markerTable"));
  marker_table_->setAccessibleName(tr("Markers"));
  matching_->setObjectName(QStringLiteral("matchingPanel"));
  matching_->setAccessibleName(tr("Matching networks of the active marker"));
  // Scrolled, so that the tables' widths never squeeze the views or widen the window.
  auto* scroll = new QScrollArea;
  scroll->setObjectName(QStringLiteral("markerScroll"));
  scroll->setAccessibleName(tr("Markers and matching"));
  // The content widget is resized to fill the scroll area's width.
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  auto* content = new QWidget;
  auto* layout = new QVBoxLayout(content);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(marker_table_);
  layout->addWidget(matching_);
  scroll->setWidget(content);
  ui_->markerAreaLayout->addWidget(scroll);
  // The marker table gets the calculator, which may be null.
  marker_table_->SetCalculator(calculator_);
  connect(marker_table_, &MarkerTable::activeMarkerChosen, this, [this](char letter) {
    Guarded([this, letter] {
      // An Activate that returns false leaves the markers and views as they are.
      if (!markers_.Activate(letter)) return;
      ShowMarkers();
      emit markersChanged();
    })();
  });
}

}  // namespace koberlin::measurement
