#include "ui/measurement/band_summary_panel.h"

#include <QFontDatabase>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>
#include <vector>

#include "ui/measurement/band_summary.h"

namespace koberlin::measurement {

BandSummaryPanel::BandSummaryPanel(QWidget* parent)
    : QWidget(parent),
      caption_(new QLabel(tr("Select a band: drag across the plot with Shift"))),
      summary_(new QPlainTextEdit) {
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
  std::vector<std::vector<bands::PortSummary>> summaries;
  summaries.reserve(sweeps.size());
  for (const Sweep& sweep : sweeps)
    summaries.push_back(SummariseBand(sweep, limit, low_hz, high_hz));
  caption_->setText(tr("Band %1 to %2:")
                        .arg(QString::fromStdString(HertzText(low_hz)),
                             QString::fromStdString(HertzText(high_hz))));
  summary_->setPlainText(QString::fromStdString(SummaryText(limit, sweeps, summaries)));
}

void BandSummaryPanel::Clear() {
  caption_->setText(tr("Select a band: drag across the plot with Shift"));
  summary_->clear();
}

QString BandSummaryPanel::text() const {
  return summary_->toPlainText();
}

}  // namespace koberlin::measurement
