#include "ui/measurement/band_summary_panel.h"

#include <QFontDatabase>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "sweep/band_summary.h"
#include "ui/measurement/sweep_names.h"

namespace koberlin::measurement {

namespace {

// Bands of fewer samples than this, in all the sweeps, are summed up at once: a few
// milliseconds. A million samples take a quarter of a second.
constexpr std::size_t kSummaryWorkerSamples = std::size_t{1} << 16;

}  // namespace

BandSummaryPanel::BandSummaryPanel(QWidget* parent)
    : QWidget(parent),
      caption_(new QLabel(tr("Select a band: drag across the plot with Shift"))),
      summary_(new QPlainTextEdit),
      work_(this, [this](const std::string& text) {
        summary_->setPlainText(QString::fromStdString(text));
        emit summaryShown();
      }) {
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
}

void BandSummaryPanel::Show(std::span<const Sweep> sweeps, bands::Limit limit, double low_hz,
                            double high_hz) {
  work_.Stop();
  caption_->setText(tr("Band %1 to %2:")
                        .arg(QString::fromStdString(HertzText(low_hz)),
                             QString::fromStdString(HertzText(high_hz))));
  if (BandSamples(sweeps, low_hz, high_hz) < kSummaryWorkerSamples) {
    summary_->setPlainText(QString::fromStdString(BandSummaryText(sweeps, limit, low_hz, high_hz)));
    return;
  }
  summary_->setPlainText(tr("Summing up the band..."));
  work_.Start([sweeps, limit, low_hz, high_hz](const std::atomic<bool>& stop) {
    return BandSummaryText(sweeps, limit, low_hz, high_hz, &stop);
  });
}

void BandSummaryPanel::Clear() {
  work_.Stop();
  caption_->setText(tr("Select a band: drag across the plot with Shift"));
  summary_->clear();
}

QString BandSummaryPanel::text() const {
  return summary_->toPlainText();
}

}  // namespace koberlin::measurement
