/*
 * Fills the Open Recent menu from the RecentFiles list when it is built and again after each Add,
 * so the menu follows the list's order; each action shows the file's name, carries its full path
 * as the tooltip and hands that path to `open`.
 */
#include "ui/measurement/recent_files_menu.h"

#include <QFileInfo>
#include <QMenu>

#include "ui/guarded.h"

namespace koberlin::measurement {

RecentFilesMenu::RecentFilesMenu(QMenu& menu, std::function<void(const QString& path)> open)
    : menu_(menu), open_(std::move(open)) {
  Fill();
}

void RecentFilesMenu::Add(const QString& path) {
  recent_.Add(path);
  Fill();
}

void RecentFilesMenu::Fill() {
  // Clearing first removes the previous actions, so a file listed once is never shown twice.
  menu_.clear();
  const QStringList& recent = recent_.files();
  for (qsizetype i = 0; i < recent.size(); ++i) {
    const QString path = recent[i];
    // The first nine by their digit, as a keyboard user reaches them.
    const QString prefix = i < 9 ? QStringLiteral("&%1 ").arg(i + 1) : QString();
    QAction* action = menu_.addAction(prefix + QFileInfo(path).fileName());
    action->setToolTip(path);
    // The path is captured by value, so each action opens the file it was made for.
    QObject::connect(action, &QAction::triggered, &menu_, Guarded([this, path] { open_(path); }));
  }
  menu_.setEnabled(!recent.isEmpty());
}

}  // namespace koberlin::measurement
