#include "ui/measurement/band_summary_panel.h"

#include <QFontDatabase>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "ui/guarded.h"
#include "ui/measurement/background_thread.h"
#include "ui/measurement/band_summary.h"
#include "ui/measurement/dropped_work.h"

namespace koberlin::measurement {
namespace {

// Bands of fewer samples than this, in all the sweeps, are summed up at once: a few
// milliseconds. A million samples take a quarter of a second.
constexpr std::size_t kWorkerSamples = std::size_t{1} << 16;

}  // namespace

BandSummaryPanel::BandSummaryPanel(QWidget* parent)
    : QWidget(parent),
      caption_(new QLabel(tr("Select a band: drag across the plot with Shift"))),
      summary_(new QPlainTextEdit),
      work_(new QFutureWatcher<std::string>(this)) {
  caption_->setWordWrap(true);
  caption_->setBuddy(summary_);
  summary_->setReadOnly(true);
  summary_->setAccessibleName(tr("Band summary"));
  // The table's columns line up as in a terminal.
  summary_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  summary_->setLineWrapMode(QPlainTextEdit::NoWrap);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(caption_);
  layout->addWidget(summary_);
  // A summary that failed (out of memory) gives its error here, in the error box.
  connect(work_, &QFutureWatcher<std::string>::finished, this, Guarded([this] {
            // One stopped meanwhile is not this panel's any more.
            if (!stop_ || !work_->future().isFinished()) return;
            stop_.reset();
            summary_->setPlainText(QString::fromStdString(work_->future().takeResult()));
            emit summaryShown();
          }));
}

BandSummaryPanel::~BandSummaryPanel() {
  Stop();
}

void BandSummaryPanel::Show(std::span<const Sweep> sweeps, bands::Limit limit, double low_hz,
                            double high_hz) {
  Stop();
  caption_->setText(tr("Band %1 to %2:")
                        .arg(QString::fromStdString(HertzText(low_hz)),
                             QString::fromStdString(HertzText(high_hz))));
  if (BandSamples(sweeps, low_hz, high_hz) < kWorkerSamples) {
    summary_->setPlainText(QString::fromStdString(BandSummaryText(sweeps, limit, low_hz, high_hz)));
    return;
  }
  summary_->setPlainText(tr("Summing up the band..."));
  stop_ = std::make_shared<std::atomic<bool>>(false);
  work_->setFuture(RunInBackground([sweeps, limit, low_hz, high_hz, stop = stop_] {
    return BandSummaryText(sweeps, limit, low_hz, high_hz, stop.get());
  }));
}

void BandSummaryPanel::Clear() {
  Stop();
  caption_->setText(tr("Select a band: drag across the plot with Shift"));
  summary_->clear();
}

void BandSummaryPanel::Stop() {
  if (!stop_) return;
  stop_->store(true, std::memory_order_relaxed);
  stop_.reset();
  WaitAndDrop(*work_);
}

QString BandSummaryPanel::text() const {
  return summary_->toPlainText();
}

}  // namespace koberlin::measurement
