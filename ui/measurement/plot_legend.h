#pragma once
// The frequency plot's legend: a swatch in each line's pen and its name, in rows that wrap
// to the width, so that every name stays whole however many lines there are (Qt Charts'
// own legend keeps one row and cuts every name shorter, to nothing past a dozen). A name
// wider than the whole row is elided; each entry's tooltip says more of its line.

#include <QPen>
#include <QString>
#include <QWidget>
#include <vector>

namespace koberlin::measurement {

class PlotLegend : public QWidget {
  Q_OBJECT

 public:
  struct Entry {
    QPen pen;
    QString name;
    QString tip;  // shown on hover; none if empty
  };

  explicit PlotLegend(QWidget* parent = nullptr);

  void SetEntries(std::vector<Entry> entries);
  const std::vector<Entry>& entries() const { return entries_; }

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  // Where each entry goes at `width`, the rows centred.
  std::vector<QRect> Places(int width) const;

  std::vector<Entry> entries_;
};

}  // namespace koberlin::measurement
