// The real program, started on a FIFO that no writer opens, closed as a user closes it:
// Ctrl+W typed over Qt's VNC platform, whose server the test reaches on the loopback
// address as a VNC viewer would. The program must end within a second of it.

#include <sys/stat.h>

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

namespace {

constexpr int kStartMs = 10000;

// A port no one listens on just now.
quint16 FreePort() {
  QTcpServer server;
  if (!server.listen(QHostAddress::LocalHost)) qFatal("no free port");
  return server.serverPort();
}

// The VNC handshake without security (protocol 3.3): the server's version, its security
// type, the client's init and the server's, which ends with its name.
bool Handshake(QTcpSocket& socket) {
  const auto read = [&](qint64 size) {
    QByteArray got;
    while (got.size() < size) {
      if (socket.bytesAvailable() == 0 && !socket.waitForReadyRead(kStartMs)) return QByteArray();
      got += socket.read(size - got.size());
    }
    return got;
  };
  if (!read(12).startsWith("RFB ")) return false;
  socket.write("RFB 003.003\n");
  if (qFromBigEndian<quint32>(read(4).constData()) != 1) return false;  // none
  socket.write(QByteArray(1, '\1'));                                    // shared
  const QByteArray init = read(24);
  if (init.size() != 24) return false;
  const auto name = static_cast<qint64>(qFromBigEndian<quint32>(init.constData() + 20));
  return read(name).size() == name;
}

void Key(QTcpSocket& socket, quint32 keysym, bool down) {
  QByteArray event(8, '\0');
  event[0] = 4;  // KeyEvent
  event[1] = down ? 1 : 0;
  qToBigEndian(keysym, event.data() + 4);
  socket.write(event);
}

}  // namespace

class ProgramExitTest : public QObject {
  Q_OBJECT

 private slots:
  void closedWhileReadingAFifoEndsAtOnce() {
    QTemporaryDir dir;
    const QString fifo = dir.filePath(QStringLiteral("x.s1p"));
    QCOMPARE(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const quint16 port = FreePort();
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"),
                       QStringLiteral("vnc:size=1000x700:port=%1").arg(port));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.path());
    program.setProcessEnvironment(environment);
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    program.start(QStringLiteral(KOBERLIN_PROGRAM), {fifo});
    QVERIFY(program.waitForStarted());
    QTcpSocket viewer;
    QElapsedTimer started;
    started.start();
    while (viewer.state() != QAbstractSocket::ConnectedState && started.elapsed() < kStartMs) {
      viewer.connectToHost(QHostAddress::LocalHost, port);
      if (!viewer.waitForConnected(200)) viewer.abort();
      QTest::qWait(50);
    }
    QVERIFY(Handshake(viewer));
    // Still reading, its window up: a FIFO without a writer is neither an error nor the
    // end of a file.
    QVERIFY(!program.waitForFinished(1000));
    constexpr quint32 kControl = 0xffe3;
    Key(viewer, kControl, true);
    Key(viewer, 'w', true);
    Key(viewer, 'w', false);
    Key(viewer, kControl, false);
    viewer.flush();
    QElapsedTimer closing;
    closing.start();
    const bool ended = program.waitForFinished(1000);
    if (!ended) program.kill();
    QVERIFY2(ended, "still running a second after Ctrl+W");
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
    qInfo("ended %lld ms after Ctrl+W", closing.elapsed());
  }
};

QTEST_GUILESS_MAIN(ProgramExitTest)
#include "program_exit_test.moc"
