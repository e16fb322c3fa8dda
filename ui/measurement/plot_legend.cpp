#include "ui/measurement/plot_legend.h"

#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>
#include <algorithm>

namespace koberlin::measurement {
namespace {

constexpr int kMargin = 4;
constexpr int kSwatch = 24;    // the length of an entry's line
constexpr int kSwatchGap = 6;  // between the line and the name
constexpr int kEntryGap = 16;  // between two entries of a row

}  // namespace

PlotLegend::PlotLegend(QWidget* parent) : QWidget(parent) {
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

void PlotLegend::SetEntries(std::vector<Entry> entries) {
  entries_ = std::move(entries);
  QStringList names;
  for (const Entry& entry : entries_) names << entry.name;
  setAccessibleDescription(names.join(QStringLiteral(", ")));
  updateGeometry();
  update();
}

std::vector<QRect> PlotLegend::Places(int width) const {
  const QFontMetrics metrics = fontMetrics();
  const int row_height = metrics.height() + kMargin;
  const int room = std::max(1, width - 2 * kMargin);
  std::vector<QRect> places;
  std::size_t row_begin = 0;
  int x = 0;
  int y = kMargin;
  // Centres the row of entries from row_begin on.
  const auto centre_row = [&] {
    if (row_begin == places.size()) return;
    const int used = places.back().right() + 1 - kMargin;
    for (std::size_t i = row_begin; i < places.size(); ++i)
      places[i].translate((room - used) / 2, 0);
  };
  for (const Entry& entry : entries_) {
    // A pixel more than the advance, which rounds down what elidedText measures.
    const int wanted = kSwatch + kSwatchGap + metrics.horizontalAdvance(entry.name) + 1;
    const int entry_width = std::min(wanted, room);
    if (x > 0 && x + entry_width > room) {
      centre_row();
      row_begin = places.size();
      x = 0;
      y += row_height;
    }
    places.emplace_back(kMargin + x, y, entry_width, row_height);
    x += entry_width + kEntryGap;
  }
  centre_row();
  return places;
}

int PlotLegend::heightForWidth(int width) const {
  const std::vector<QRect> places = Places(width);
  return places.empty() ? 0 : places.back().bottom() + 1 + kMargin;
}

QSize PlotLegend::sizeHint() const {
  return {kSwatch * 4, heightForWidth(width())};
}

bool PlotLegend::event(QEvent* event) {
  if (event->type() != QEvent::ToolTip) return QWidget::event(event);
  const auto* help = static_cast<QHelpEvent*>(event);
  const std::vector<QRect> places = Places(width());
  for (std::size_t i = 0; i < places.size(); ++i) {
    if (places[i].contains(help->pos()) && !entries_[i].tip.isEmpty()) {
      QToolTip::showText(help->globalPos(), entries_[i].tip, this, places[i]);
      return true;
    }
  }
  QToolTip::hideText();
  event->ignore();
  return true;
}

void PlotLegend::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QFontMetrics metrics = fontMetrics();
  const std::vector<QRect> places = Places(width());
  for (std::size_t i = 0; i < places.size(); ++i) {
    const QRect& place = places[i];
    const int middle = place.center().y();
    painter.setPen(entries_[i].pen);
    painter.drawLine(place.left(), middle, place.left() + kSwatch, middle);
    painter.setPen(palette().color(QPalette::WindowText));
    const QRect text = place.adjusted(kSwatch + kSwatchGap, 0, 0, 0);
    painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter,
                     metrics.elidedText(entries_[i].name, Qt::ElideMiddle, text.width()));
  }
}

}  // namespace koberlin::measurement
