#pragma once
// Where the measurement window keeps what it remembers (its place and size, the recent
// files): ~/.config/koberlin/koberlin.conf. The calculator window keeps nothing.

#include <QSettings>

namespace koberlin::measurement {

inline QSettings WindowSettings() {
  return QSettings(QStringLiteral("koberlin"), QStringLiteral("koberlin"));
}

}  // namespace koberlin::measurement
