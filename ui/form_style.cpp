#include "ui/form_style.h"

#include <QStyleFactory>

namespace koberlin {

FormStyle::FormStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

int FormStyle::pixelMetric(PixelMetric metric, const QStyleOption* option,
                           const QWidget* widget) const {
  // The radio buttons are 157 pixels wide, as the original's were; DejaVu Sans is wider
  // than the font they were sized for, and "Reflection Coefficient" only fits with the
  // indicator as close to the text as the original platform drew it.
  if (metric == PM_RadioButtonLabelSpacing) return 4;
  return QProxyStyle::pixelMetric(metric, option, widget);
}

}  // namespace koberlin
