// The measurement window's recent files, written to the settings on a background thread:
// however many are added at once, the settings end with the newest list.

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include "ui/measurement/recent_files.h"
#include "ui/measurement/window_settings.h"

namespace koberlin::measurement {

class RecentFilesTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    QVERIFY(settings_.isValid());
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(settings_.path()));
  }

  // Twelve files in a row, one of them twice and one named relative to the working
  // folder: the ten newest, newest first, each once, absolute; in memory at once, and in
  // the settings once the list is let go of.
  void TheSettingsEndWithTheNewestList() {
    QStringList expected;
    {
      RecentFiles recent;
      QVERIFY(recent.files().isEmpty());
      for (int i = 0; i < 12; ++i) {
        const QString path = QStringLiteral("/data/sweep%1.s2p").arg(i);
        recent.Add(path);
        expected.prepend(path);
      }
      recent.Add(QStringLiteral("/data/sweep5.s2p"));
      recent.Add(QStringLiteral("here.s1p"));
      expected.removeAll(QStringLiteral("/data/sweep5.s2p"));
      expected.prepend(QStringLiteral("/data/sweep5.s2p"));
      expected.prepend(QDir::current().absoluteFilePath(QStringLiteral("here.s1p")));
      expected = expected.mid(0, 10);
      QCOMPARE(recent.files(), expected);
    }
    QCOMPARE(WindowSettings().value(QStringLiteral("MeasurementWindow/recentFiles")).toStringList(),
             expected);
    QCOMPARE(RecentFiles().files(), expected);
  }

 private:
  QTemporaryDir settings_;
};

}  // namespace koberlin::measurement

QTEST_MAIN(koberlin::measurement::RecentFilesTest)
#include "recent_files_test.moc"
