#pragma once
// scikit-rf's sample files, on which window tests compare the window with the converter.
// Cases on them are peer checks: ctest runs them apart, under the peer label, as the test
// functions named after PEER in koberlin_measurement_qtest with KOBERLIN_PEER_RUN set;
// there a case whose files are missing is skipped, saying which. The window run leaves
// them out: a data function adds their rows only in the peer run, and a function made of
// them alone skips, saying where it runs.

#include <QStringList>
#include <QTest>

namespace koberlin::measurement {

// Whether this is the peer run.
bool PeerRun();

// The paths of the files of scikit-rf named ("ring slot.s2p"), in the peer run; none in
// the window run.
QStringList PeerFiles(std::initializer_list<const char*> names);

// The folder of scikit-rf's sample files.
QString PeerFolder();

// "" when every file is there, else the reason to skip, which the peer run's ctest entry
// reads as a skip ("peer missing: ...").
QString MissingFiles(const QStringList& files);

}  // namespace koberlin::measurement

#define KOBERLIN_PEER_ONLY() \
  if (!::koberlin::measurement::PeerRun()) QSKIP("a peer check, run by ctest's peer label")

#define KOBERLIN_SKIP_WITHOUT(files)                                                            \
  if (const QString missing = ::koberlin::measurement::MissingFiles(files); !missing.isEmpty()) \
  QSKIP(qPrintable(missing))
