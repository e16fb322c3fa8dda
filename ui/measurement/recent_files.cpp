#include "ui/measurement/recent_files.h"

#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <optional>
#include <utility>

#include "ui/measurement/background_thread.h"
#include "ui/measurement/dropped_work.h"
#include "ui/measurement/window_settings.h"

namespace koberlin::measurement {
namespace {

constexpr qsizetype kKept = 10;
const QString kKey = QStringLiteral("MeasurementWindow/recentFiles");

}  // namespace

// The newest list not yet written. A job writes whatever is newest when its turn comes,
// one job at a time, so that however the jobs are ordered the settings end with the
// newest list.
struct RecentFiles::Saving {
  QMutex writing;
  QMutex mutex;  // of `newest`
  std::optional<QStringList> newest;
};

RecentFiles::RecentFiles()
    : files_(WindowSettings().value(kKey).toStringList()), saving_(std::make_shared<Saving>()) {}

RecentFiles::~RecentFiles() {
  for (QFuture<void>& write : writes_) WaitAndDrop(write);
}

void RecentFiles::Add(const QString& path) {
  const QString absolute = QFileInfo(path).absoluteFilePath();
  files_.removeAll(absolute);
  files_.prepend(absolute);
  files_ = files_.mid(0, kKept);
  {
    const QMutexLocker lock(&saving_->mutex);
    saving_->newest = files_;
  }
  std::erase_if(writes_, [](const QFuture<void>& write) { return write.isFinished(); });
  writes_.push_back(RunInBackground([saving = saving_] {
    const QMutexLocker writing(&saving->writing);
    std::optional<QStringList> newest;
    {
      const QMutexLocker lock(&saving->mutex);
      newest = std::exchange(saving->newest, std::nullopt);
    }
    if (newest) WindowSettings().setValue(kKey, *newest);
  }));
}

}  // namespace koberlin::measurement
