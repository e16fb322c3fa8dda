/*
 * SweepQueue reads queued files one at a time. ReadNext takes the front path, makes a
 * SweepReading, shows the progress bar and Cancel, and polls its percent every 100 ms.
 * ReadFinished hands a finished file to `take_` and reads on, but holds it while `held_` is true,
 * until TakeWaiting. A cancelled file drops the rest of the queue. Once the queue is empty the
 * widgets hide and `done` is emitted.
 */
#include "ui/measurement/sweep_queue.h"

#include <QFileInfo>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>

#include "ui/guarded.h"
#include "ui/measurement/sweep_reading.h"

namespace koberlin::measurement {
namespace {

constexpr int kProgressMs = 100;

}  // namespace

SweepQueue::SweepQueue(QStatusBar& status_bar, std::function<void(SweepReading& done)> take,
                       std::function<bool()> held, QObject* parent)
    : QObject(parent),
      status_bar_(status_bar),
      take_(std::move(take)),
      held_(std::move(held)),
      progress_(new QProgressBar),
      cancel_(new QPushButton(tr("Cancel"))) {
  progress_->setObjectName(QStringLiteral("readProgress"));
  progress_->setAccessibleName(tr("Reading progress"));
  progress_->setRange(0, 100);
  progress_->setMaximumWidth(200);
  cancel_->setObjectName(QStringLiteral("cancelReadButton"));
  cancel_->setAccessibleName(tr("Cancel reading"));
  // The status bar takes the parentless widgets as its own.
  status_bar_.addPermanentWidget(progress_);
  status_bar_.addPermanentWidget(cancel_);
  progress_->hide();
  cancel_->hide();
  connect(cancel_, &QPushButton::clicked, this, Guarded([this] {
            // Acts only on the file under way.
            if (reading_) reading_->Cancel();
          }));
  connect(&progress_timer_, &QTimer::timeout, this, Guarded([this] {
    // Progress is polled by the timer rather than pushed by the reading.
    if (reading_) progress_->setValue(reading_->percent());
  }));
}

SweepQueue::~SweepQueue() = default;

void SweepQueue::Add(const QStringList& files) {
  for (const QString& file : files) waiting_.push_back(file);
}

void SweepQueue::Start() {
  // A reading under way continues the queue itself when it finishes.
  if (!reading_) ReadNext();
}

void SweepQueue::ReadNext() {
  if (waiting_.empty()) {
    progress_timer_.stop();
    progress_->hide();
    cancel_->hide();
    // Also emitted when Start finds nothing waiting.
    emit done();
    return;
  }
  const QString path = waiting_.front();
  waiting_.pop_front();
  reading_ = std::make_unique<SweepReading>(path);
  emit started();
  connect(reading_.get(), &SweepReading::Finished, this, Guarded([this] { ReadFinished(); }));
  status_bar_.showMessage(tr("Reading %1...").arg(QFileInfo(path).fileName()));
  progress_->setValue(0);
  progress_->show();
  cancel_->show();
  progress_timer_.start(kProgressMs);
}

void SweepQueue::ReadFinished() {
  if (held_()) {
    // reading_ is kept, so Reading() stays true and Start does nothing meanwhile.
    read_waiting_ = true;
    return;
  }
  // reading_ is cleared before `take_` and ReadNext; the finished reading lives until this
  // returns, past the start of the next.
  const std::unique_ptr<SweepReading> done = std::move(reading_);
  if (done->outcome().kind == LoadOutcome::Kind::kCancelled) {
    status_bar_.showMessage(tr("Reading %1 cancelled").arg(QFileInfo(done->path()).fileName()));
    // The cancelled file is not taken, and the files waiting are given up with it.
    waiting_.clear();
  } else {
    take_(*done);
  }
  ReadNext();
}

void SweepQueue::TakeWaiting() {
  if (!read_waiting_) return;
  read_waiting_ = false;
  ReadFinished();
}

}  // namespace koberlin::measurement
