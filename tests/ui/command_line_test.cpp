// The program's own options, run as a user runs it: --help and --version print and end
// without a window, an unknown option is a usage error, and "--" lets a file named like
// an option be opened.

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "ui/command_line.h"

using namespace Qt::StringLiterals;

namespace koberlin {
namespace {

constexpr int kWaitMs = 20000;

struct Run {
  QString out;
  QString err;
  int status = -1;
};

// Runs `program` on the offscreen platform; a program still running after kWaitMs (a
// window shown) is killed and gives status -1.
Run RunProgram(const QString& program, const QStringList& arguments) {
  QProcess process;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  // Else Qt warns on standard error that it makes one up.
  const QTemporaryDir runtime;
  environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
  process.setProcessEnvironment(environment);
  process.start(program, arguments);
  if (!process.waitForFinished(kWaitMs)) {
    process.kill();
    process.waitForFinished();
    return {};
  }
  return {QString::fromUtf8(process.readAllStandardOutput()),
          QString::fromUtf8(process.readAllStandardError()),
          process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1};
}

}  // namespace

class CommandLineTest : public QObject {
  Q_OBJECT

 private slots:
  void PrintsAndEnds_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("out_start");
    QTest::addColumn<QString>("err");
    QTest::addColumn<int>("status");
    const QString usage = QStringLiteral("Usage: koberlin [Qt options] [--] [FILE ...]\n");
    const QString hint = QStringLiteral("Try 'koberlin --help'.\n");
    QTest::newRow("--help") << QStringList{u"--help"_s} << usage << QString() << 0;
    QTest::newRow("--help after a Qt option")
        << QStringList{u"-reverse"_s, u"--help"_s} << usage << QString() << 0;
    QTest::newRow("--help before a file")
        << QStringList{u"--help"_s, u"a.s1p"_s} << usage << QString() << 0;
    QTest::newRow("--version") << QStringList{u"--version"_s} << u"koberlin "_s << QString() << 0;
    QTest::newRow("unknown option")
        << QStringList{u"-x"_s} << QString() << u"koberlin: unknown option '-x'\n"_s + hint << 2;
    QTest::newRow("unknown long option after a file")
        << QStringList{u"a.s1p"_s, u"--helpme"_s, u"--help"_s} << QString()
        << u"koberlin: unknown option '--helpme'\n"_s + hint << 2;
    QTest::newRow("a lone dash") << QStringList{u"-"_s} << QString()
                                 << u"koberlin: unknown option '-'\n"_s + hint << 2;
  }

  // Standard output starts with `out_start` (the usage's first line, the version's name)
  // and holds nothing else for an error; standard error and the status are exact.
  void PrintsAndEnds() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, out_start);
    QFETCH(QString, err);
    QFETCH(int, status);
    const Run run = RunProgram(QStringLiteral(KOBERLIN_PROGRAM), arguments);
    QCOMPARE(run.status, status);
    QCOMPARE(run.err, err);
    if (out_start.isEmpty()) {
      QCOMPARE(run.out, QString());
    } else {
      QVERIFY2(run.out.startsWith(out_start), qPrintable(run.out));
    }
  }

  // The version is the converter's, under the program's own name, on one line.
  void VersionIsTheConverters() {
    const Run cli = RunProgram(QStringLiteral(KOBERLIN_CLI), {u"--version"_s});
    QVERIFY(cli.out.startsWith(u"koberlin-cli "_s));
    const Run run = RunProgram(QStringLiteral(KOBERLIN_PROGRAM), {u"--version"_s});
    QCOMPARE(run.out, u"koberlin "_s + cli.out.mid(QStringLiteral("koberlin-cli ").size()));
  }

  // The usage names every option the program reads, each on a line of its own.
  void UsageNamesEveryOption() {
    const Run run = RunProgram(QStringLiteral(KOBERLIN_PROGRAM), {u"--help"_s});
    for (const char* option : {"  --help ", "  --version ", "  -- "})
      QVERIFY2(run.out.contains(QLatin1String(option)), option);
    QVERIFY(run.out.endsWith(u'\n'));
  }

  // Arguments read in order: "--" ends the options, and the first option decides.
  void ParsesInOrder_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("action");
    QTest::addColumn<QStringList>("files");
    using Action = CommandLine::Action;
    QTest::newRow("none") << QStringList{} << int(Action::kRun) << QStringList{};
    QTest::newRow("files") << QStringList{u"a.s1p"_s, u"b c.s2p"_s} << int(Action::kRun)
                           << QStringList{u"a.s1p"_s, u"b c.s2p"_s};
    QTest::newRow("-- then a dash file")
        << QStringList{u"a.s1p"_s, u"--"_s, u"-x"_s, u"--help"_s, u"--"_s} << int(Action::kRun)
        << QStringList{u"a.s1p"_s, u"-x"_s, u"--help"_s, u"--"_s};
    QTest::newRow("--version then --help")
        << QStringList{u"--version"_s, u"--help"_s} << int(Action::kVersion) << QStringList{};
    QTest::newRow("unknown then --help")
        << QStringList{u"-x"_s, u"--help"_s} << int(Action::kUsageError) << QStringList{};
  }
  void ParsesInOrder() {
    QFETCH(QStringList, arguments);
    QFETCH(int, action);
    QFETCH(QStringList, files);
    const CommandLine line = ParseCommandLine(arguments);
    QCOMPARE(int(line.action), action);
    QCOMPARE(line.files, files);
  }
};

}  // namespace koberlin

QTEST_APPLESS_MAIN(koberlin::CommandLineTest)
#include "command_line_test.moc"
