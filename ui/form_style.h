#pragma once
// The style every window is drawn in. The forms place their controls at fixed pixel
// positions, so the look must not change with the desktop's widget style: Fusion is
// the same everywhere.

#include <QProxyStyle>

namespace koberlin {

class FormStyle : public QProxyStyle {
 public:
  FormStyle();

  int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                  const QWidget* widget = nullptr) const override;
  QIcon standardIcon(StandardPixmap standard_icon, const QStyleOption* option = nullptr,
                     const QWidget* widget = nullptr) const override;
};

}  // namespace koberlin
