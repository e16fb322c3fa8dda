#include "ui/measurement/measurement_window.h"

#include <QActionGroup>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QStatusBar>
#include <QVBoxLayout>

#include "sweep/sample_text.h"
#include "sweep/sweep_failures.h"
#include "ui/application.h"
#include "ui/guarded.h"
#include "ui/measurement/marker_table.h"
#include "ui/measurement/matching_panel.h"
#include "ui/measurement/plot_view.h"
#include "ui/measurement/smith_view.h"
#include "ui/measurement/sweep_reading.h"
#include "ui/measurement/window_settings.h"
#include "ui_measurement_window.h"

namespace koberlin::measurement {

using sweep::FailuresOf;
using sweep::SampleText;
using sweep::SweepFailures;

namespace {

constexpr int kProgressMs = 100;

const QString kGeometryKey = QStringLiteral("MeasurementWindow/geometry");

// The local files a drag carries; none if it carries anything else.
QStringList DroppedFiles(const QMimeData* data) {
  QStringList files;
  for (const QUrl& url : data->urls()) {
    if (url.isLocalFile()) files << url.toLocalFile();
  }
  return files;
}

QString FrequenciesRead(const QString& name, std::size_t count) {
  return count == 1 ? QObject::tr("%1: 1 frequency").arg(name)
                    : QObject::tr("%1: %2 frequencies").arg(name).arg(count);
}

// What the status bar says of a file read: its frequencies, and its failed samples, which
// the views have no place for: how many, and the first as the converter reports it.
QString ReadMessage(const QString& name, const Sweep& sweep) {
  const QString read = FrequenciesRead(name, sweep.frequency_hz.size());
  const SweepFailures failures = FailuresOf(sweep);
  if (failures.count == 0) return read;
  const QString first =
      QObject::tr("line %1: %2").arg(failures.line).arg(QString::fromStdString(failures.what));
  if (failures.count == 1) return QObject::tr("%1; 1 sample failed, at %2").arg(read, first);
  return QObject::tr("%1; %2 samples failed, the first at %3")
      .arg(read, QString::number(failures.count), first);
}

void Exclusive(QObject* parent, std::initializer_list<QAction*> actions) {
  auto* group = new QActionGroup(parent);
  for (QAction* action : actions) group->addAction(action);
}

}  // namespace

MeasurementWindow::MeasurementWindow(QWidget* calculator, QWidget* parent)
    : QMainWindow(parent),
      ui_(std::make_unique<Ui::MeasurementWindow>()),
      calculator_(calculator),
      progress_(new QProgressBar),
      cancel_(new QPushButton(tr("Cancel"))),
      smith_(new SmithView),
      plot_(new PlotView),
      marker_table_(new MarkerTable),
      matching_(new MatchingPanel) {
  ui_->setupUi(this);
  setWindowTitle(ApplicationTitle().isEmpty() ? tr("Measurement")
                                              : tr("Measurement - %1").arg(ApplicationTitle()));
  setAcceptDrops(true);
  ui_->errorBar->hide();
  ui_->viewSplitter->setStretchFactor(0, 3);
  ui_->viewSplitter->setStretchFactor(1, 3);
  ui_->viewSplitter->setStretchFactor(2, 1);
  progress_->setObjectName(QStringLiteral("readProgress"));
  progress_->setAccessibleName(tr("Reading progress"));
  progress_->setRange(0, 100);
  progress_->setMaximumWidth(200);
  cancel_->setObjectName(QStringLiteral("cancelReadButton"));
  cancel_->setAccessibleName(tr("Cancel reading"));
  statusBar()->addPermanentWidget(progress_);
  statusBar()->addPermanentWidget(cancel_);
  progress_->hide();
  cancel_->hide();
  Exclusive(this, {ui_->GridZAction, ui_->GridYAction, ui_->GridZyAction});
  Exclusive(this, {ui_->ReturnLossAction, ui_->VswrAction, ui_->GammaMagnitudeAction,
                   ui_->MismatchLossAction, ui_->GainAction, ui_->GroupDelayAction});
  ui_->CalculatorAction->setEnabled(calculator_ != nullptr);
  FillRecentMenu();
  PutViews();
  PutMarkerArea();
  ConnectViewMenu();
  ConnectExports();
  if (calculator_) calculator_->installEventFilter(this);
  if (!restoreGeometry(WindowSettings().value(kGeometryKey).toByteArray())) resize(1000, 640);

  connect(ui_->OpenAction, &QAction::triggered, this, Guarded([this] { OpenClick(); }));
  connect(ui_->CloseAction, &QAction::triggered, this, Guarded([this] { close(); }));
  connect(ui_->CalculatorAction, &QAction::triggered, this, Guarded([this] { ShowCalculator(); }));
  connect(ui_->dismissErrorButton, &QToolButton::clicked, this,
          Guarded([this] { ui_->errorBar->hide(); }));
  connect(cancel_, &QPushButton::clicked, this, Guarded([this] {
            if (reading_) reading_->Cancel();
          }));
  connect(&progress_timer_, &QTimer::timeout, this, Guarded([this] { ShowProgress(); }));
}

MeasurementWindow::~MeasurementWindow() {
  // The workers that read sweeps_ stop first: the members go before the child widgets do.
  export_.waitForFinished();
  matching_->Clear();
  smith_->SetSweeps({});
  plot_->SetSweeps({});
}

void MeasurementWindow::OpenFiles(const QStringList& files) {
  for (const QString& file : files) waiting_.push_back(file);
  show();
  raise();
  activateWindow();
  if (!reading_) ReadNext();
}

void MeasurementWindow::closeEvent(QCloseEvent* event) {
  Guarded([this] { WindowSettings().setValue(kGeometryKey, saveGeometry()); })();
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
  if (!DroppedFiles(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void MeasurementWindow::dropEvent(QDropEvent* event) {
  const QStringList files = DroppedFiles(event->mimeData());
  if (files.isEmpty()) return;
  event->acceptProposedAction();
  Guarded([this, files] { OpenFiles(files); })();
}

void MeasurementWindow::OpenClick() {
  const QStringList files = QFileDialog::getOpenFileNames(
      this, tr("Open Measurement"), QString(), tr("Touchstone files (*.s*p *.S*P);;All files (*)"));
  if (!files.isEmpty()) OpenFiles(files);
}

void MeasurementWindow::ShowCalculator() {
  calculator_->show();
  calculator_->raise();
  calculator_->activateWindow();
}

void MeasurementWindow::ReadNext() {
  if (waiting_.empty()) {
    progress_timer_.stop();
    progress_->hide();
    cancel_->hide();
    EnableExports();
    emit ReadingDone();
    return;
  }
  const QString path = waiting_.front();
  waiting_.pop_front();
  reading_ = std::make_unique<SweepReading>(path);
  EnableExports();
  connect(reading_.get(), &SweepReading::Finished, this, Guarded([this] { ReadFinished(); }));
  statusBar()->showMessage(tr("Reading %1...").arg(QFileInfo(path).fileName()));
  progress_->setValue(0);
  progress_->show();
  cancel_->show();
  progress_timer_.start(kProgressMs);
}

void MeasurementWindow::ShowProgress() {
  if (reading_) progress_->setValue(reading_->percent());
}

void MeasurementWindow::ReadFinished() {
  if (export_.isRunning()) {
    read_waiting_ = true;
    return;
  }
  const std::unique_ptr<SweepReading> done = std::move(reading_);
  const LoadOutcome& outcome = done->outcome();
  const QString name = QFileInfo(done->path()).fileName();
  const QString message = QString::fromStdString(outcome.message);
  switch (outcome.kind) {
    case LoadOutcome::Kind::kCancelled:
      statusBar()->showMessage(tr("Reading %1 cancelled").arg(name));
      waiting_.clear();
      break;
    case LoadOutcome::Kind::kUnreadable:
      statusBar()->clearMessage();
      QMessageBox::critical(this, ApplicationTitle(), tr("%1.").arg(message));
      break;
    case LoadOutcome::Kind::kMalformed:
      ShowFileError(message);
      [[fallthrough]];
    case LoadOutcome::Kind::kRead:
      AddSweep(std::move(done->sweep()));
      RememberRecent(done->path());
      statusBar()->showMessage(ReadMessage(name, sweeps_.back()));
      emit SweepAdded(sweeps_.size() - 1);
      break;
  }
  ReadNext();
}

void MeasurementWindow::ShowFileError(const QString& message) {
  ui_->errorText->setText(message);
  ui_->errorBar->show();
}

void MeasurementWindow::RememberRecent(const QString& path) {
  recent_.Add(path);
  FillRecentMenu();
}

void MeasurementWindow::FillRecentMenu() {
  QMenu* menu = ui_->OpenRecentMenu;
  menu->clear();
  const QStringList& recent = recent_.files();
  for (qsizetype i = 0; i < recent.size(); ++i) {
    const QString path = recent[i];
    // The first nine by their digit, as a keyboard user reaches them.
    const QString prefix = i < 9 ? QStringLiteral("&%1 ").arg(i + 1) : QString();
    QAction* action = menu->addAction(prefix + QFileInfo(path).fileName());
    action->setToolTip(path);
    connect(action, &QAction::triggered, this, Guarded([this, path] { OpenFiles({path}); }));
  }
  menu->setEnabled(!recent.isEmpty());
}

void MeasurementWindow::PutViews() {
  smith_->setObjectName(QStringLiteral("smithView"));
  smith_->setAccessibleName(tr("Smith chart of the sweeps"));
  plot_->setObjectName(QStringLiteral("plotView"));
  plot_->setAccessibleName(tr("Frequency plot of the sweeps"));
  ui_->smithAreaLayout->addWidget(smith_);
  ui_->plotAreaLayout->addWidget(plot_);
  // A throw inside a hover would cross Qt's event loop: it ends in the error box instead.
  const auto text = [this](const SampleRef& at) noexcept {
    try {
      return SampleTextOf(at);
    } catch (...) {
      ShowCurrentError();
      return QString();
    }
  };
  smith_->SetHoverText(text);
  plot_->SetHoverText(text);
  const auto place = [this](const SampleRef& at) { Guarded([&] { PlaceMarker(at); })(); };
  const auto move = [this](char letter, const SampleRef& at) {
    Guarded([&] { MoveMarker(letter, at); })();
  };
  connect(smith_, &SmithView::markerPlaced, this, place);
  connect(plot_, &PlotView::markerPlaced, this, place);
  connect(smith_, &SmithView::markerMoved, this, move);
  connect(plot_, &PlotView::markerMoved, this, move);
}

void MeasurementWindow::ConnectViewMenu() {
  const std::pair<QAction*, smith::Grid> grids[] = {{ui_->GridZAction, smith::Grid::kImpedance},
                                                    {ui_->GridYAction, smith::Grid::kAdmittance},
                                                    {ui_->GridZyAction, smith::Grid::kBoth}};
  for (const auto& [action, grid] : grids) {
    connect(action, &QAction::triggered, this, Guarded([this, grid] {
              grid_ = grid;
              smith_->SetGrid(grid);
            }));
  }
  connect(ui_->VswrCircleAction, &QAction::toggled, this,
          [this](bool on) { Guarded([this, on] { VswrCircleToggled(on); })(); });
  const std::pair<QAction*, ViewQuantity> quantities[] = {
      {ui_->ReturnLossAction, ViewQuantity::kReturnLoss},
      {ui_->VswrAction, ViewQuantity::kVswr},
      {ui_->GammaMagnitudeAction, ViewQuantity::kGamma},
      {ui_->MismatchLossAction, ViewQuantity::kMismatchLoss},
      {ui_->GainAction, ViewQuantity::kGain},
      {ui_->GroupDelayAction, ViewQuantity::kGroupDelay}};
  for (const auto& [action, quantity] : quantities) {
    connect(action, &QAction::triggered, this, Guarded([this, quantity] {
              quantity_ = quantity;
              plot_->SetQuantity(quantity);
              EnableExports();
            }));
  }
  ui_->GainAction->setEnabled(false);
  ui_->GroupDelayAction->setEnabled(false);
}

void MeasurementWindow::VswrCircleToggled(bool on) {
  if (on) {
    bool ok = false;
    const double limit = QInputDialog::getDouble(this, tr("VSWR Circle"), tr("&VSWR limit:"),
                                                 vswr_limit_, 1.01, 100, 2, &ok);
    if (!ok) {
      const QSignalBlocker blocker(ui_->VswrCircleAction);
      ui_->VswrCircleAction->setChecked(false);
      return;
    }
    vswr_limit_ = limit;
  }
  smith_->SetVswrCircle(on ? vswr_limit_ : 0);
  plot_->SetLimit(on ? std::optional(bands::Limit{bands::Limit::Kind::kVswr, vswr_limit_})
                     : std::nullopt);
}

void MeasurementWindow::AddSweep(Sweep sweep) {
  // The views' spans would dangle once the vector grows: they let go of it first, so that
  // should anything below throw, no view is left to paint from freed memory.
  ForgetOverlays();
  smith_->SetSweeps({});
  plot_->SetSweeps({});
  marker_table_->SetSweeps({});
  sweeps_.push_back(std::move(sweep));
  ShowSweeps();
}

void MeasurementWindow::ShowSweeps() {
  smith_->SetSweeps(sweeps_);
  plot_->SetSweeps(sweeps_);
  marker_table_->SetSweeps(sweeps_);
  const bool transmissions =
      std::ranges::any_of(sweeps_, [](const Sweep& sweep) { return !sweep.transmissions.empty(); });
  ui_->GainAction->setEnabled(transmissions);
  ui_->GroupDelayAction->setEnabled(transmissions);
  ShowMarkers();
}

QString MeasurementWindow::SampleTextOf(const SampleRef& at) const {
  return QString::fromStdString(SampleText(sweeps_, at));
}

void MeasurementWindow::PlaceMarker(const SampleRef& at) {
  markers_.Place(at);
  ShowMarkers();
  emit markersChanged();
}

void MeasurementWindow::MoveMarker(char letter, const SampleRef& at) {
  if (!markers_.Move(letter, at)) return;
  ShowMarkers();
  emit markersChanged();
}

void MeasurementWindow::ShowMarkers() {
  const std::span<const Marker> markers = markers_.markers();
  smith_->SetMarkers({markers.begin(), markers.end()});
  plot_->SetMarkers(markers);
  smith_->SetActiveMarker(markers_.active());
  plot_->SetActiveMarker(markers_.active());
  marker_table_->SetMarkers(markers);
  marker_table_->SetActiveMarker(markers_.active());
  EnableExports();
  // The panel designs for the active marker's sample, afresh only when that changes: a
  // new design drops the matched sweep chosen for the last.
  const Marker* active = markers_.Active();
  std::optional<SampleRef> at;
  if (active && !active->at.transmission) at = active->at;
  if (at == matched_at_) return;
  ForgetOverlays();
  matched_at_ = at;
  if (at) matching_->SetSample(sweeps_[at->sweep], *at);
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
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  auto* content = new QWidget;
  auto* layout = new QVBoxLayout(content);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(marker_table_);
  layout->addWidget(matching_);
  scroll->setWidget(content);
  ui_->markerAreaLayout->addWidget(scroll);
  marker_table_->SetCalculator(calculator_);
  connect(marker_table_, &MarkerTable::activeMarkerChosen, this, [this](char letter) {
    Guarded([this, letter] {
      if (!markers_.Activate(letter)) return;
      ShowMarkers();
      emit markersChanged();
    })();
  });
  connect(matching_, &MatchingPanel::overlayChanged, this,
          [this](std::size_t sweep, const Sweep& overlay) {
            Guarded([&] { ShowOverlay(sweep, overlay); })();
          });
}

void MeasurementWindow::ShowOverlay(std::size_t sweep, const Sweep& overlay) {
  smith_->SetOverlay({});
  plot_->SetOverlay({});
  overlays_.clear();
  if (overlay.reflections.empty() || sweep >= sweeps_.size()) return;
  for (const Sweep& shown : sweeps_) {
    Sweep& shape = overlays_.emplace_back();
    shape.reflections.resize(shown.reflections.size());
  }
  overlays_[sweep] = overlay;
  smith_->SetOverlay(overlays_);
  plot_->SetOverlay(overlays_);
}

void MeasurementWindow::ForgetOverlays() {
  // The panel reads the sweep it designs for until told to let go: before the sweeps change.
  matching_->Clear();
  matched_at_.reset();
  smith_->SetOverlay({});
  plot_->SetOverlay({});
  overlays_.clear();
}

}  // namespace koberlin::measurement
