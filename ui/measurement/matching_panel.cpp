/*
 * Builds the matching panel for one reflection sample. SetSample keeps the sweep and sample, and
 * Redesign runs an EntryMatcher at that sample's frequency with the chosen E series. ShowMatch
 * then fills the three tables and shows only those the match supports. Choosing a row in the
 * L-network table, or toggling standard parts, makes ChooseNetwork start a BackgroundJob that
 * works out the port's sweep through that network, and OverlayDone records which sweep now carries
 * an overlay and emits overlayChanged. Redesign and Clear stop the running job first and, through
 * ClearOverlay, emit an empty Sweep for the sweep last overlaid.
 */
#include "ui/measurement/matching_panel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>

#include "matching/match_tables.h"
#include "sweep/matched_overlay.h"
#include "sweep/sample_ref.h"
#include "sweep/sample_result.h"
#include "sweep/sweep.h"
#include "text/format_eng.h"

namespace koberlin::measurement {

namespace {

// In the order of matching::Series.
constexpr matching::Series kSeries[] = {matching::Series::kE12, matching::Series::kE24,
                                        matching::Series::kE48, matching::Series::kE96};
// An index into kSeries, so it must stay below its four entries.
constexpr int kDefaultSeries = 1;  // E24, as the converter's --series

// Converts the matching library's std::string texts, which QString::fromStdString reads as UTF-8.
QString Text(const std::string& text) {
  return QString::fromStdString(text);
}

// Makes a read-only table without selection or row numbers, with columns sized to their contents;
// the constructor later lets the network table alone select single rows.
QTableWidget* MakeTable(const QString& name, QWidget* parent) {
  auto* table = new QTableWidget(parent);
  table->setAccessibleName(name);
  table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table->setSelectionMode(QAbstractItemView::NoSelection);
  table->verticalHeader()->hide();
  table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  return table;
}

// The table's heading row as the column titles, each column titled, the others as its
// rows; none for an empty `rows`.
void Fill(QTableWidget& table, const matching::TextTable& rows) {
  // clear() also drops the header items, so titles from an earlier, wider table do not remain.
  table.clear();
  // The heading row is not a data row, so a heading and three networks give a table of 3 rows.
  table.setRowCount(rows.empty() ? 0 : static_cast<int>(rows.size() - 1));
  table.setColumnCount(rows.empty() ? 0 : static_cast<int>(rows[0].size()));
  if (rows.empty()) return;
  // ColumnTitles turns the heading row into the titles, and its size bounds the header loop.
  const std::vector<std::string> titles = matching::ColumnTitles(rows[0]);
  for (std::size_t c = 0; c < titles.size(); ++c)
    table.setHorizontalHeaderItem(static_cast<int>(c), new QTableWidgetItem(Text(titles[c])));
  for (std::size_t r = 1; r < rows.size(); ++r) {
    for (std::size_t c = 0; c < rows[r].size(); ++c) {
      // Row r of `rows` goes to table row r - 1, since row 0 became the header.
      table.setItem(static_cast<int>(r - 1), static_cast<int>(c),
                    new QTableWidgetItem(Text(rows[r][c])));
    }
  }
}

// Makes labels that wrap long refusals and let the user select the text with the mouse.
QLabel* MakeLabel(QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setWordWrap(true);
  label->setTextInteractionFlags(Qt::TextSelectableByMouse);
  return label;
}

}  // namespace

// Every child widget is parented to the panel. overlay_ is declared last, so it is built after the
// widgets, and its callback passes the finished sweep to OverlayDone.
MatchingPanel::MatchingPanel(QWidget* parent)
    : QWidget(parent),
      heading_(MakeLabel(this)),
      series_(new QComboBox(this)),
      standard_(new QCheckBox(tr("&Standard parts"), this)),
      clear_(new QPushButton(tr("C&lear Overlay"), this)),
      networks_label_(MakeLabel(this)),
      networks_(MakeTable(tr("L-networks"), this)),
      stubs_label_(MakeLabel(this)),
      stubs_(MakeTable(tr("Shunt stubs"), this)),
      transformers_label_(MakeLabel(this)),
      transformers_(MakeTable(tr("Transformers"), this)),
      note_(MakeLabel(this)),
      overlay_(this, [this](const sweep::Sweep& overlay) { OverlayDone(overlay); }) {
  heading_->setAccessibleName(tr("Match at"));
  note_->setAccessibleName(tr("Matching note"));
  // The entries follow kSeries order, so series_->currentIndex() picks the same series in kSeries.
  for (const matching::Series series : kSeries) {
    series_->addItem(QString::fromUtf8(matching::SeriesName(series)));
  }
  series_->setCurrentIndex(kDefaultSeries);
  series_->setAccessibleName(tr("E series"));
  series_->setToolTip(tr("The series of standard values the networks are ranked with"));
  standard_->setAccessibleName(tr("Standard parts"));
  standard_->setToolTip(tr("Overlay the chosen network built from standard values"));
  clear_->setAccessibleName(tr("Clear overlay"));
  // Only the network table selects, one whole row at a time, because the selected row picks the
  // network that ChooseNetwork overlays.
  networks_->setSelectionBehavior(QAbstractItemView::SelectRows);
  networks_->setSelectionMode(QAbstractItemView::SingleSelection);
  networks_->setToolTip(tr("Choose a network to see the sweep through it"));

  auto* options = new QHBoxLayout;
  options->addWidget(series_);
  options->addWidget(standard_);
  options->addStretch();
  options->addWidget(clear_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(heading_);
  layout->addLayout(options);
  layout->addWidget(networks_label_);
  layout->addWidget(networks_, 2);
  layout->addWidget(note_);
  layout->addWidget(stubs_label_);
  layout->addWidget(stubs_, 1);
  layout->addWidget(transformers_label_);
  layout->addWidget(transformers_, 1);

  // A new series redesigns only once a sample is set; with none there is nothing to rank.
  connect(series_, &QComboBox::currentIndexChanged, this, [this] {
    if (sweep_) Redesign();
  });
  // Toggling standard parts and choosing a row both rebuild the overlay from the current
  // selection.
  connect(standard_, &QCheckBox::toggled, this, &MatchingPanel::ChooseNetwork);
  connect(networks_, &QTableWidget::itemSelectionChanged, this, &MatchingPanel::ChooseNetwork);
  // Clearing the selection fires itemSelectionChanged, so ChooseNetwork finds no range and removes
  // the overlay.
  connect(clear_, &QPushButton::clicked, networks_, &QTableWidget::clearSelection);
  // Starts in the empty state, which shows the prompt to place a marker.
  Clear();
}

// Keeps only a pointer to `sweep`; Redesign reads it now and again whenever the series changes.
void MatchingPanel::SetSample(const sweep::Sweep& sweep, sweep::SampleRef at) {
  if (at.transmission) {
    Clear();
    return;
  }
  sweep_ = &sweep;
  at_ = at;
  Redesign();
}

// Stops the job and removes any shown overlay before forgetting the sweep, then ShowMatch finds no
// sweep and shows the prompt.
void MatchingPanel::Clear() {
  overlay_.Stop();
  ClearOverlay();
  sweep_ = nullptr;
  match_ = {};
  ShowMatch();
}

// Needs sweep_ to be set: SetSample sets it just before the call, and the series slot checks it.
void MatchingPanel::Redesign() {
  overlay_.Stop();
  ClearOverlay();
  const run::Result result = sweep::SampleResult(*sweep_, at_.trace, at_.sample);
  // A one-port Z, Y, H or G sample runs as a typed impedance (run/sample_run.h).
  const bool impedance = sweep_->record.header.parameter != touchstone::Parameter::S;
  // Non-S files are matched as impedances and S files as reflection coefficients, at the sample's
  // frequency and with the chosen series.
  const matching::EntryMatcher matcher(impedance ? cmImpedance : cmReflCoeff,
                                       sweep_->frequency_hz[at_.sample],
                                       kSeries[series_->currentIndex()], 1);
  // The result can carry a refusal, an already-matched state or a line refusal, which ShowMatch
  // reads to choose what to show.
  match_ = matcher.Match(result.values, result.error);
  ShowMatch();
}

void MatchingPanel::ShowMatch() {
  // Blocks the network table's signals, so refilling it does not fire itemSelectionChanged and run
  // ChooseNetwork against a half-built table.
  const QSignalBlocker blocker(networks_);
  const matching::Series series = kSeries[series_->currentIndex()];
  // The networks show only for a set sample whose match was neither refused nor matched already;
  // stubs and transformers also need an empty line refusal.
  const bool designed = sweep_ && !match_.refused() && !match_.matched_already();
  const bool lines = designed && match_.line_refusal.empty();
  if (!sweep_) {
    heading_->setText(tr("Place a marker on a reflection to match its sample."));
  } else if (match_.refused()) {
    heading_->setText(tr("Error: %1").arg(Text(match_.refusal)));
  } else {
    QString heading = tr("Match at: %1").arg(Text(FormatEng(match_.frequency, 3, Unit::kHertz)));
    if (match_.matched_already()) {
      heading +=
          u'\n' + tr("Matched already: %1").arg(QString::fromUtf8(matching::kMatchedAlready));
    }
    heading_->setText(heading);
  }
  networks_label_->setText(tr("L-networks: %1").arg(Text(matching::NetworksCaption(series))));
  // With a line refusal this label carries the reason. It follows `designed` rather than `lines`,
  // so the reason stays visible while both line tables hide.
  stubs_label_->setText(match_.line_refusal.empty()
                            ? tr("Shunt stubs: %1").arg(QString::fromUtf8(matching::kStubsCaption))
                            : tr("Stubs, transformers: %1").arg(Text(match_.line_refusal)));
  transformers_label_->setText(
      tr("Transformers: %1").arg(QString::fromUtf8(matching::kTransformersCaption)));
  // An empty TextTable empties a hidden table, so no rows from the previous sample remain.
  Fill(*networks_, designed ? matching::NetworkTable(match_, series) : matching::TextTable{});
  Fill(*stubs_, lines ? matching::StubTable(match_) : matching::TextTable{});
  Fill(*transformers_, lines ? matching::TransformerTable(match_) : matching::TextTable{});
  for (QWidget* widget :
       {static_cast<QWidget*>(networks_label_), static_cast<QWidget*>(networks_)}) {
    widget->setVisible(designed);
  }
  stubs_label_->setVisible(designed);
  for (QWidget* widget : {static_cast<QWidget*>(stubs_), static_cast<QWidget*>(transformers_label_),
                          static_cast<QWidget*>(transformers_)}) {
    widget->setVisible(lines);
  }
  // A note about an earlier network choice no longer applies once the table is refilled.
  note_->clear();
  note_->hide();
}

void MatchingPanel::ChooseNetwork() {
  // Stops any overlay still being worked out for an earlier choice before this one is handled.
  overlay_.Stop();
  note_->clear();
  note_->hide();
  const QList<QTableWidgetSelectionRange> ranges = networks_->selectedRanges();
  // No sample or no selected row removes the overlay; the Clear Overlay button takes this path.
  if (!sweep_ || ranges.isEmpty()) {
    ClearOverlay();
    return;
  }
  // The top row of the single-row selection is the index into match_.networks.
  const matching::StandardNetwork& chosen =
      match_.networks[static_cast<std::size_t>(ranges.front().topRow())];
  // Starts from the ideal values; standard parts replace only series and shunt and keep the
  // topology.
  matching::BuiltNetwork network{chosen.ideal.topology, chosen.ideal.series, chosen.ideal.shunt};
  if (standard_->isChecked()) {
    // If the standard-value design failed, a note names the series and the error and the overlay
    // is removed, rather than overlaying the ideal network.
    if (chosen.result.failed()) {
      // As the converter refuses --standard-parts for it.
      note_->setText(
          tr("Not matched: its %1 parts: %2")
              .arg(QString::fromUtf8(matching::SeriesName(kSeries[series_->currentIndex()])),
                   Text(chosen.result.error)));
      note_->show();
      ClearOverlay();
      return;
    }
    network.series = chosen.series;
    network.shunt = chosen.shunt;
  }
  // The job captures copies of the sweep pointer, port and network, not the panel's members. The
  // sweep it points to must stay as it is until the job ends.
  overlay_.Start([sweep = sweep_, port = at_.trace, network](const std::atomic<bool>& stop) {
    return sweep::MatchedOverlay(*sweep, port, network, stop);
  });
}

// Emits only when an overlay is shown, and once for the sweep it was on. shown_ is reset before
// emitting, so a nested call finds nothing to clear.
void MatchingPanel::ClearOverlay() {
  if (!shown_) return;
  const std::size_t sweep = *shown_;
  shown_.reset();
  emit overlayChanged(sweep, sweep::Sweep{});
}

void MatchingPanel::OverlayDone(const sweep::Sweep& overlay) {
  // Records the overlaid sweep so that a later ClearOverlay knows which one to empty.
  shown_ = at_.sweep;
  emit overlayChanged(at_.sweep, overlay);
}

}  // namespace koberlin::measurement
