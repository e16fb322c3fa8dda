#include "ui/form_style.h"

#include <QStyleFactory>

namespace koberlin {

FormStyle::FormStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

int FormStyle::pixelMetric(PixelMetric metric, const QStyleOption* option,
                           const QWidget* widget) const {
  // The indicator as close to its caption as the original platform drew it. The radio
  // buttons are 157 pixels wide, as the original's were, and at this spacing
  // "Reflection Coefficient" fits them even in DejaVu Sans, the wider fallback font.
  if (metric == PM_RadioButtonLabelSpacing) return 4;
  return QProxyStyle::pixelMetric(metric, option, widget);
}

QIcon FormStyle::standardIcon(StandardPixmap standard_icon, const QStyleOption* option,
                              const QWidget* widget) const {
  // Every menu bar asks for the picture of the button it shows when its menus do not
  // fit, and Qt reads that picture by guessing its format, which loads all its image
  // format plugins at start-up. The main window's two menus always fit its fixed width,
  // so the button never shows and needs no picture.
  if (standard_icon == SP_ToolBarHorizontalExtensionButton) return QIcon();
  return QProxyStyle::standardIcon(standard_icon, option, widget);
}

}  // namespace koberlin
