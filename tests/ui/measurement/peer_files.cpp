/*
 * Builds paths to scikit-rf's sample files only when KOBERLIN_PEER_RUN is set, and turns the first
 * absent file into a skip reason.
 */
#include "tests/ui/measurement/peer_files.h"

#include <QFile>

namespace koberlin::measurement {

bool PeerRun() {
  return qEnvironmentVariableIsSet("KOBERLIN_PEER_RUN");
}

QString PeerFolder() {
  return QStringLiteral(KOBERLIN_SKRF_DATA);
}

QStringList PeerFiles(std::initializer_list<const char*> names) {
  QStringList files;
  // Outside the peer run the list stays empty, so data functions add no rows for these files.
  if (!PeerRun()) return files;
  for (const char* name : names) files << PeerFolder() + u'/' + QString::fromUtf8(name);
  return files;
}

QString MissingFiles(const QStringList& files) {
  for (const QString& file : files) {
    // Stops at the first absent file, so the reason names only that one.
    if (!QFile::exists(file)) return QStringLiteral("peer missing: %1 is not installed").arg(file);
  }
  return {};
}

}  // namespace koberlin::measurement
