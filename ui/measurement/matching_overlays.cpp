/*
 * Links the active marker to the matching panel, and the panel's chosen network to the views.
 * Follow sets the panel's sample only when the active reflection sample changes. The panel's
 * overlayChanged brings a matched sweep, which Show draws over its own sweep. Forget and
 * ForgetForNow clear both; ForgetForNow also keeps the chosen row, to be selected again when
 * Follow next reaches the same sample.
 */
#include "ui/measurement/matching_overlays.h"

#include <QTableWidget>

#include "sweep/sample_ref.h"
#include "sweep/sweep.h"
#include "ui/guarded.h"
#include "ui/measurement/matching_panel.h"
#include "ui/measurement/plot_view.h"
#include "ui/measurement/smith_view.h"

namespace koberlin::measurement {

MatchingOverlays::MatchingOverlays(const std::vector<sweep::Sweep>& sweeps, MatchingPanel& panel,
                                   SmithView& smith, PlotView& plot, QObject* parent)
    : QObject(parent), sweeps_(sweeps), panel_(panel), smith_(smith), plot_(plot) {
  connect(&panel_, &MatchingPanel::overlayChanged, this,
          [this](std::size_t sweep, const sweep::Sweep& overlay) {
            Guarded([&] { Show(sweep, overlay); })();
          });
}

void MatchingOverlays::Follow(const sweep::Marker* active) {
  std::optional<sweep::SampleRef> at;
  // A transmission marker has no reflection to match, so it counts as none.
  if (active && !active->at.transmission) at = active->at;
  // The same sample as before keeps the design and its overlay.
  if (at == matched_at_) return;
  Forget();
  matched_at_ = at;
  if (!at) return;
  panel_.SetSample(sweeps_[at->sweep], *at);
  // The kept row is selected again only for the same sample, and only if the new design still has
  // that row.
  if (at == kept_at_ && kept_row_ >= 0 && kept_row_ < panel_.networkTable()->rowCount()) {
    panel_.networkTable()->selectRow(kept_row_);
  }
  // The kept choice is used once, whether selected again or not.
  kept_at_.reset();
}

void MatchingOverlays::Show(std::size_t sweep, const sweep::Sweep& overlay) {
  // The views are given no overlay before overlays_ is rebuilt.
  smith_.SetOverlay({});
  plot_.SetOverlay({});
  overlays_.clear();
  // An empty matched sweep or an index past the sweeps leaves no overlay.
  if (overlay.reflections.empty() || sweep >= sweeps_.size()) return;
  for (const sweep::Sweep& shown : sweeps_) {
    sweep::Sweep& shape = overlays_.emplace_back();
    // Each overlay takes its sweep's shape with empty traces, so only the matched one draws, and
    // each trace keeps its colour.
    shape.reflections.resize(shown.reflections.size());
  }
  overlays_[sweep] = overlay;
  smith_.SetOverlay(overlays_);
  plot_.SetOverlay(overlays_);
}

void MatchingOverlays::ForgetForNow() {
  const QList<QTableWidgetSelectionRange> chosen = panel_.networkTable()->selectedRanges();
  kept_at_ = matched_at_;
  // The top row of the first selected range, or -1 for none.
  kept_row_ = chosen.isEmpty() ? -1 : chosen.front().topRow();
  Forget();
}

void MatchingOverlays::Forget() {
  // The panel reads the sweep it designs for until told to let go.
  panel_.Clear();
  matched_at_.reset();
  smith_.SetOverlay({});
  plot_.SetOverlay({});
  overlays_.clear();
}

}  // namespace koberlin::measurement
