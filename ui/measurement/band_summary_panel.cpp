#include "ui/measurement/band_summary_panel.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>
#include <optional>

#include "sweep/band_summary.h"
#include "sweep/sweep.h"
#include "text/frequency_text.h"

namespace koberlin::measurement {

namespace {

// Bands of fewer samples than this, in all the sweeps, are summed up at once: a few
// milliseconds. A million samples take a quarter of a second.
constexpr std::size_t kSummaryWorkerSamples = std::size_t{1} << 16;

}  // namespace

BandSummaryPanel::BandSummaryPanel(QWidget* parent)
    : QWidget(parent),
      min_width_(new QLineEdit),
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
  auto* min_width_label = new QLabel(tr("&Min band width:"));
  min_width_label->setBuddy(min_width_);
  min_width_->setAccessibleName(tr("Minimum band width"));
  min_width_->setPlaceholderText(tr("none"));
  min_width_->setToolTip(
      tr("Bands closer than this (5M, 500k) are joined, then narrower ones dropped"));
  connect(min_width_, &QLineEdit::editingFinished, this, &BandSummaryPanel::MinBandWidthEdited);
  auto* min_width_row = new QHBoxLayout;
  min_width_row->addWidget(min_width_label);
  min_width_row->addWidget(min_width_, 1);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addLayout(min_width_row);
  layout->addWidget(caption_);
  layout->addWidget(summary_);
}

void BandSummaryPanel::Show(std::span<const sweep::Sweep> sweeps, bands::Limit limit, double low_hz,
                            double high_hz) {
  work_.Stop();
  limit.min_width_hz = min_width_hz_;
  caption_->setText(tr("Band %1 to %2:")
                        .arg(QString::fromStdString(sweep::HertzText(low_hz)),
                             QString::fromStdString(sweep::HertzText(high_hz))));
  if (sweep::BandSamples(sweeps, low_hz, high_hz) < kSummaryWorkerSamples) {
    summary_->setPlainText(
        QString::fromStdString(sweep::BandSummaryText(sweeps, limit, low_hz, high_hz)));
    return;
  }
  summary_->setPlainText(tr("Summing up the band..."));
  work_.Start([sweeps, limit, low_hz, high_hz](const std::atomic<bool>& stop) {
    return sweep::BandSummaryText(sweeps, limit, low_hz, high_hz, &stop);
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

QString BandSummaryPanel::MinBandWidthText() const {
  return min_width_->text();
}

void BandSummaryPanel::SetMinBandWidthText(const QString& text) {
  min_width_->setText(text);
  MinBandWidthEdited();
}

void BandSummaryPanel::MinBandWidthEdited() {
  // "5 MHz", as the width is written back, reads as "5MHz".
  const QString text = min_width_->text().remove(QLatin1Char(' '));
  const std::optional<double> hz =
      text.isEmpty() ? std::optional(0.0) : ReadSiFrequency(text.toStdString());
  // A text that is no frequency goes back to the width in force.
  if (!hz) {
    min_width_->setText(
        min_width_hz_ == 0 ? QString() : QString::fromStdString(sweep::HertzText(min_width_hz_)));
    return;
  }
  if (*hz == min_width_hz_) return;
  min_width_hz_ = *hz;
  emit minBandWidthChanged();
}

}  // namespace koberlin::measurement
