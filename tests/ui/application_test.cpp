// The application title that captions the error box, from the program file's name.

#include <QTest>

#include "ui/application.h"

namespace koberlin {

class ApplicationTest : public QObject {
  Q_OBJECT

 private slots:
  void titleComesFromTheProgramFileName_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("title");
    QTest::newRow("installed program") << "/usr/local/bin/koberlin"
                                       << "Koberlin";
    QTest::newRow("bare name") << "koberlin"
                               << "Koberlin";
    QTest::newRow("upper-case file with extension") << "C:/VANTREL/KOBERLIN.EXE"
                                                    << "Koberlin";
    QTest::newRow("mixed case") << "/opt/kObErLiN"
                                << "Koberlin";
    QTest::newRow("only the last extension goes") << "/tmp/calc.v2.bin"
                                                  << "Calc.v2";
    QTest::newRow("cut to 63 characters") << "/tmp/" + QString(70, 'x') << "X" + QString(62, 'x');
  }

  void titleComesFromTheProgramFileName() {
    QFETCH(QString, path);
    QFETCH(QString, title);
    QCOMPARE(TitleFromProgramPath(path), title);
  }
};

}  // namespace koberlin

QTEST_GUILESS_MAIN(koberlin::ApplicationTest)
#include "application_test.moc"
