#pragma once
// The measurement window's Open Recent menu: the recent files, newest first, the first nine
// reached by their digit, each opened by `open`.

#include <QString>
#include <functional>

#include "ui/measurement/recent_files.h"

class QMenu;

namespace koberlin::measurement {

class RecentFilesMenu {
 public:
  RecentFilesMenu(QMenu& menu, std::function<void(const QString& path)> open);

  // Puts the file first, in the settings and in the menu.
  void Add(const QString& path);

 private:
  void Fill();

  QMenu& menu_;
  std::function<void(const QString& path)> open_;
  RecentFiles recent_;
};

}  // namespace koberlin::measurement
