#include "tests/ui/measurement/window_sweep.h"

#include <QFile>
#include <QtGlobal>

#include "sweep/sweep.h"
#include "ui/measurement/sweep_loader.h"

namespace koberlin::measurement {

QString WriteFile(const QString& folder, const QString& name, const QString& text) {
  const QString path = folder + u'/' + name;
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly)) qFatal("cannot write %s", qPrintable(path));
  file.write(text.toUtf8());
  return path;
}

sweep::Sweep LoadWhole(const QString& path) {
  sweep::Sweep sweep;
  const LoadOutcome outcome = LoadSweep(path.toStdString(), sweep, {});
  if (outcome.kind != LoadOutcome::Kind::kRead) qFatal("%s", outcome.message.c_str());
  return sweep;
}

}  // namespace koberlin::measurement
