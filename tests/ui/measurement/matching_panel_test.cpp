// The matching panel against the converter: its tables hold, cell for cell, what
// `koberlin-cli --from gamma --match` writes for the sample's reflection, and the overlay of
// a chosen network is the matched sweep of `--touchstone --match --network`, value for
// value.

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <charconv>
#include <cmath>
#include <functional>
#include <vector>

#include "matching/entry_match.h"
#include "run/sample_run.h"
#include "sweep/sample_result.h"
#include "sweep/sweep.h"
#include "tests/ui/measurement/peer_files.h"
#include "text/shortest_decimal.h"
#include "ui/measurement/matching_panel.h"
#include "ui/measurement/sweep_loader.h"

using koberlin::measurement::MatchingPanel;
using koberlin::measurement::PeerFiles;
using koberlin::measurement::PeerRun;
using koberlin::sweep::SampleRef;
using koberlin::sweep::Sweep;
using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(Sweep)

namespace {

constexpr int kWaitMs = 60000;

QString Cli(const QStringList& arguments) {
  QProcess cli;
  cli.start(QStringLiteral(KOBERLIN_CLI), arguments);
  if (!cli.waitForFinished(kWaitMs)) return {};
  return QString::fromUtf8(cli.readAllStandardOutput());
}

// The shortest decimal that reads back as `value`: a stored value's is read back exactly.
QString Decimal(double value) {
  char digits[32];
  return QString::fromLatin1(digits,
                             std::to_chars(digits, digits + sizeof digits, value).ptr - digits);
}

// The converter's text (--csv) of the stored value that `value` holds exactly.
QString StoredText(double value) {
  koberlin::Real6::Fields fields;
  if (value != 0) fields = koberlin::Real6::FromDouble(std::fabs(value)).ToFields();
  fields.negative = std::signbit(value);
  return QString::fromStdString(koberlin::ShortestDecimal(koberlin::Real6::FromFields(fields)));
}

// A labelled line's text ("Match at:   1.000 GHz" gives "1.000 GHz"), or a null string.
QString Labelled(const QStringList& lines, const QString& label) {
  for (const QString& line : lines) {
    if (line.startsWith(label + u':')) return line.mid(label.size() + 1).trimmed();
  }
  return {};
}

// The aligned table under `label`, each row its cells (two blanks or more part them; no
// empty cells kept).
QList<QStringList> Table(const QStringList& lines, const QString& label) {
  QList<QStringList> rows;
  bool in = false;
  for (const QString& line : lines) {
    if (line.startsWith(label + u':')) {
      in = true;
    } else if (in && line.startsWith(QLatin1String("  "))) {
      rows.append(line.trimmed().split(QRegularExpression(QStringLiteral(" {2,}"))));
    } else if (in) {
      break;
    }
  }
  return rows;
}

// The same of a panel's table: its heading as the converter's, which names a length once
// over its three cells, then its rows, with empty cells left out.
QList<QStringList> Table(const QTableWidget& table) {
  QList<QStringList> rows;
  if (table.columnCount() == 0) return rows;
  QStringList& heading = rows.emplace_back();
  for (int c = 0; c < table.columnCount(); ++c) {
    QString text = table.horizontalHeaderItem(c)->text();
    if (text.endsWith(u" (degs)"_s) || text.endsWith(u" (m)"_s)) continue;
    if (text.endsWith(u" (wl)"_s)) text.chop(5);
    heading.append(text);
  }
  for (int r = 0; r < table.rowCount(); ++r) {
    QStringList& row = rows.emplace_back();
    for (int c = 0; c < table.columnCount(); ++c) {
      if (const QTableWidgetItem* item = table.item(r, c); item && !item->text().isEmpty()) {
        row.append(item->text());
      }
    }
  }
  return rows;
}

// The file as the window reads it, with what gives back each sample's texts.
Sweep ReadSweep(const QString& path) {
  Sweep sweep;
  const auto outcome = koberlin::measurement::LoadSweep(path.toStdString(), sweep, {});
  if (outcome.kind != koberlin::measurement::LoadOutcome::Kind::kRead) sweep = {};
  return sweep;
}

QString WriteFile(const QTemporaryDir& dir, const char* name, const char* text) {
  const QString path = dir.filePath(QLatin1String(name));
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return {};
  file.write(text);
  return path;
}

// Loads on and off a 75-ohm reference: a match of each kind, a load at Z0, a lossless and
// an active one, one near an open, and one beyond a part's store.
constexpr char kLoads75[] =
    "# MHZ S RI R 75\n"
    "100 0.2 0.3\n"
    "433 0 0\n"
    "868 -0.5 0.1\n"
    "915 0.3 -0.6\n"
    "1000 0 1\n"
    "2400 1.2 0\n"
    "2450 0.9999999 0.0001\n"
    "5800 -0.05 -0.85\n"
    "6000 0.02 0.001\n";
// A one-port Z file runs as typed impedances, its values normalised to R: a short has no
// resistance. Each value times 50 is exact, so that the typed entries below are the same
// loads.
constexpr char kImpedances[] =
    "# GHZ Z RI R 50\n"
    "1 0.5 0.625\n"
    "2 0 0.25\n"
    "3 1 0\n"
    "4 2.5 -1.5\n";

struct Case {
  QString file;
  std::vector<std::size_t> ports;
  std::size_t stride;  // every how many samples
  // The typed impedance of each sample of an impedance file; a reflection's is its own.
  std::vector<const char*> impedances;
};

}  // namespace

class MatchingPanelTest : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir dir_;
  std::vector<Case> Cases() {
    std::vector<Case> cases;
    if (!PeerRun()) {
      cases = {{WriteFile(dir_, "loads75.s1p", kLoads75), {0}, 1, {}},
               {WriteFile(dir_, "impedances.s1p", kImpedances),
                {0},
                1,
                {"25 + j31.25", "0 + j12.5", "50 + j0", "125 - j75"}}};
    }
    for (const QString& ring : PeerFiles({"ring slot.s2p"}))
      cases.push_back({ring, {0, 1}, 41, {}});
    return cases;
  }

 private slots:
  void initTestCase() { qRegisterMetaType<Sweep>(); }

  // Every table, the heading and the refusals, for each series, equal the converter's
  // typed --match output for the same reflection (or impedance) against the port's Z0.
  void TextsAreTheConverters() {
    KOBERLIN_SKIP_WITHOUT(PeerFiles({"ring slot.s2p"}));
    MatchingPanel panel;
    int compared = 0;
    for (const Case& c : Cases()) {
      const Sweep sweep = ReadSweep(c.file);
      QVERIFY2(!sweep.frequency_hz.empty(), qPrintable(c.file));
      const bool impedance = sweep.record.header.parameter != koberlin::touchstone::Parameter::S;
      for (const std::size_t port : c.ports) {
        const QString z0 =
            Decimal(koberlin::run::PortReference(sweep.record.header, port).Re.ToDouble());
        for (std::size_t s = 0; s < sweep.frequency_hz.size(); s += c.stride) {
          QString entry;
          if (impedance) {
            entry = QLatin1String(c.impedances.at(s));
          } else {
            const auto gamma = koberlin::sweep::ReflectionInput(sweep, port, s);
            QVERIFY(gamma);
            const double im = gamma->Im.ToDouble();
            entry = Decimal(gamma->Re.ToDouble()) + (std::signbit(im) ? u" - j"_s : u" + j"_s) +
                    Decimal(std::fabs(im));
          }
          for (const char* series : {"E12", "E24", "E96"}) {
            panel.seriesBox()->setCurrentText(QLatin1String(series));
            panel.SetSample(sweep, {0, false, port, s});
            const QStringList lines =
                Cli({QStringLiteral("--from"), impedance ? u"z"_s : u"gamma"_s,
                     QStringLiteral("--z0"), z0, QStringLiteral("--match"),
                     QString::fromStdString(koberlin::sweep::FrequencyText(sweep, s)),
                     QStringLiteral("--series"), QLatin1String(series), entry})
                    .split(u'\n');
            const QString where = c.file + u' ' + QString::number(s) + u' ' + entry;
            const QString error = Labelled(lines, u"Error"_s);
            if (!error.isNull()) {
              QCOMPARE(panel.headingLabel()->text(), u"Error: "_s + error);
              QVERIFY2(panel.networkTable()->isHidden(), qPrintable(where));
              ++compared;
              continue;
            }
            QString heading = u"Match at: "_s + Labelled(lines, u"Match at"_s);
            const QString already = Labelled(lines, u"Matched already"_s);
            if (!already.isNull()) heading += u"\nMatched already: "_s + already;
            QCOMPARE(panel.headingLabel()->text(), heading);
            QCOMPARE(Table(*panel.networkTable()), Table(lines, u"L-networks"_s));
            QCOMPARE(Table(*panel.stubTable()), Table(lines, u"Shunt stubs"_s));
            QCOMPARE(Table(*panel.transformerTable()), Table(lines, u"Transformers"_s));
            ++compared;
          }
        }
      }
    }
    // Every sample of the two generated files in three series; at least one of the peer's.
    if (PeerRun()) {
      QVERIFY(compared > 0);
    } else {
      QCOMPARE(compared, (9 + 4) * 3);
    }
  }

  // The overlay of each network, exact and with standard parts, equals the converter's
  // matched sweep of that port (--csv, its reflection columns) at every sample; clearing
  // the choice removes it.
  void OverlayIsTheConvertersMatchedSweep() {
    KOBERLIN_SKIP_WITHOUT(PeerFiles({"ring slot.s2p"}));
    MatchingPanel panel;
    QSignalSpy spy(&panel, &MatchingPanel::overlayChanged);
    int compared = 0;
    for (const Case& c : Cases()) {
      const Sweep sweep = ReadSweep(c.file);
      QVERIFY2(!sweep.frequency_hz.empty(), qPrintable(c.file));
      for (const std::size_t port : c.ports) {
        // A design sample with networks: the first one whose panel lists some.
        for (std::size_t s = 0; s < sweep.frequency_hz.size(); s += c.stride) {
          panel.SetSample(sweep, {3, false, port, s});
          if (panel.networkTable()->isHidden()) continue;
          const QString hertz = QString::fromStdString(koberlin::sweep::FrequencyText(sweep, s));
          for (int row = 0; row < panel.networkTable()->rowCount(); ++row) {
            for (const bool standard : {false, true}) {
              spy.clear();
              panel.standardPartsBox()->setChecked(standard);
              panel.networkTable()->selectRow(row);
              if (!panel.noteLabel()->text().isEmpty()) continue;  // its parts refused
              if (spy.isEmpty()) QVERIFY(spy.wait(kWaitMs));
              QCOMPARE(spy.back()[0].value<std::size_t>(), std::size_t{3});
              const Sweep overlay = spy.back()[1].value<Sweep>();
              QCOMPARE(overlay.frequency_hz, sweep.frequency_hz);
              QCOMPARE(overlay.reflections.size(), sweep.reflections.size());
              QStringList arguments{
                  u"--touchstone"_s,        c.file,    u"--match"_s, hertz, u"--network"_s,
                  QString::number(row + 1), u"--csv"_s};
              if (standard) arguments.append(u"--standard-parts"_s);
              const QStringList records = Cli(arguments).split(u"\r\n"_s, Qt::SkipEmptyParts);
              QVERIFY(!records.isEmpty());
              QVERIFY(records[0].startsWith(u"frequency_hz,port,gamma_re,gamma_im,"_s));
              std::size_t sample = 0;
              for (const QString& record : records.mid(1)) {
                const QStringList fields = record.split(u',');
                if (fields[1].toULongLong() != port + 1) continue;
                for (const int part : {0, 1}) {
                  const std::vector<double>& values =
                      part == 0 ? overlay.reflections[port].re : overlay.reflections[port].im;
                  const QString& field = fields[2 + part];
                  if (field.isEmpty()) {
                    QVERIFY(std::isnan(values.at(sample)));
                  } else {
                    QCOMPARE(StoredText(values.at(sample)), field);
                  }
                }
                ++sample;
              }
              QCOMPARE(sample, sweep.frequency_hz.size());
              for (std::size_t other = 0; other < overlay.reflections.size(); ++other) {
                if (other != port) QVERIFY(overlay.reflections[other].re.empty());
              }
              ++compared;
            }
          }
          spy.clear();
          panel.networkTable()->clearSelection();
          QCOMPARE(spy.size(), 1);
          QVERIFY(spy.back()[1].value<Sweep>().reflections.empty());
          break;
        }
      }
    }
    QVERIFY(compared >= 8);
  }

  // Every column has its own title, a length's three cells each their measure.
  void EveryColumnTitled() {
    const Sweep sweep = ReadSweep(WriteFile(dir_, "loads75.s1p", kLoads75));
    MatchingPanel panel;
    panel.SetSample(sweep, {0, false, 0, 0});
    const auto titles = [](const QTableWidget* table) {
      QStringList each;
      for (int c = 0; c < table->columnCount(); ++c) {
        const QTableWidgetItem* item = table->horizontalHeaderItem(c);
        each << (item ? item->text() : QString());
      }
      return each.join(u'|');
    };
    QCOMPARE(titles(panel.networkTable()),
             u"#|Next to load|Series|Shunt|Loaded Q|E24 series|E24 shunt|Return loss|VSWR"_s);
    QCOMPARE(titles(panel.stubTable()),
             u"#|Distance (wl)|Distance (degs)|Distance (m)|Open stub (wl)|Open stub (degs)|"
             "Open stub (m)|Short stub (wl)|Short stub (degs)|Short stub (m)"_s);
    QCOMPARE(titles(panel.transformerTable()),
             u"#|At|Distance (wl)|Distance (degs)|Distance (m)|Impedance|Length"_s);
  }

  // A choice belongs to its sample: another sample, a transmission or Clear removes its
  // overlay (once), and every control is named for assistive tools.
  void ChoiceEndsWithItsSample() {
    const Sweep sweep = ReadSweep(WriteFile(dir_, "loads75.s1p", kLoads75));
    MatchingPanel panel;
    QCOMPARE(panel.seriesBox()->currentText(), u"E24"_s);
    for (const QWidget* widget : panel.findChildren<QWidget*>()) {
      // A label is read by its text.
      if (widget->parentWidget() == &panel && !qobject_cast<const QLabel*>(widget)) {
        QVERIFY2(!widget->accessibleName().isEmpty(), widget->metaObject()->className());
      }
    }
    QSignalSpy spy(&panel, &MatchingPanel::overlayChanged);
    const std::vector<std::function<void()>> ends{
        [&] {
          panel.SetSample(sweep, {1, false, 0, 3});
        },
        [&] {
          panel.SetSample(sweep, {1, true, 0, 0});
        },
        [&] { panel.Clear(); }, [&] { panel.seriesBox()->setCurrentText(u"E96"_s); }};
    for (const auto& end : ends) {
      panel.SetSample(sweep, {1, false, 0, 0});
      panel.networkTable()->selectRow(0);
      QVERIFY(spy.wait(kWaitMs));
      QCOMPARE(spy.back()[1].value<Sweep>().reflections.size(), std::size_t{1});
      spy.clear();
      end();
      QCOMPARE(spy.size(), 1);
      QCOMPARE(spy.back()[0].value<std::size_t>(), std::size_t{1});
      QVERIFY(spy.back()[1].value<Sweep>().reflections.empty());
      spy.clear();
    }
    panel.SetSample(sweep, {1, true, 0, 0});
    QCOMPARE(panel.headingLabel()->text(),
             u"Place a marker on a reflection to match its sample."_s);
    QCOMPARE(panel.networkTable()->rowCount(), 0);
  }
};

QTEST_MAIN(MatchingPanelTest)
#include "matching_panel_test.moc"
