#pragma once
// The files the measurement window opened last, newest first, as its Open Recent menu
// lists them. They are kept in the settings, written on a background thread: a settings
// file is written safely, synced to the disk, which a busy disk can take long for, and
// the window reads files one after another while it goes on answering.

#include <QFuture>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

namespace koberlin::measurement {

class RecentFiles {
 public:
  // The list the settings hold.
  RecentFiles();
  // Waits for the writes under way, so that the settings end with the last list.
  ~RecentFiles();
  RecentFiles(const RecentFiles&) = delete;
  RecentFiles& operator=(const RecentFiles&) = delete;

  const QStringList& files() const { return files_; }
  // Puts the file (made absolute) first, once, keeps the ten newest and saves the list.
  void Add(const QString& path);

 private:
  struct Saving;  // shared with the writing jobs

  QStringList files_;
  std::shared_ptr<Saving> saving_;
  std::vector<QFuture<void>> writes_;  // those not known to be done
};

}  // namespace koberlin::measurement
