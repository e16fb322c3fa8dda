#pragma once
// What the matching panel designs for and what it draws over the views: it designs for the
// active marker's sample when that is a reflection, afresh only when that sample changes,
// and the matched sweep chosen in it is drawn dashed over its sweep on both views.

#include <QObject>
#include <cstddef>
#include <optional>
#include <vector>

#include "sweep/sample_ref.h"
#include "sweep/sweep.h"

namespace koberlin::measurement {

class MatchingPanel;
class PlotView;
class SmithView;

class MatchingOverlays : public QObject {
  Q_OBJECT

 public:
  // The sweeps are the window's, shown by the views; all outlive this.
  MatchingOverlays(const std::vector<sweep::Sweep>& sweeps, MatchingPanel& panel, SmithView& smith,
                   PlotView& plot, QObject* parent);

  // The panel designs for the active marker's sample, if any: a new design drops the
  // matched sweep chosen for the last.
  void Follow(const sweep::Marker* active);
  // No overlay, and the panel lets go of the sample it designs for: before the sweeps
  // change.
  void Forget();
  // As Forget, before a sweep is added, which moves those there: the network chosen is
  // chosen again once Follow designs for the same sample, and its overlay shown anew.
  void ForgetForNow();

 private:
  void Show(std::size_t sweep, const sweep::Sweep& overlay);

  const std::vector<sweep::Sweep>& sweeps_;
  MatchingPanel& panel_;
  SmithView& smith_;
  PlotView& plot_;
  // The matched sweep over each sweep, shaped as the sweeps so that each trace keeps its
  // colour; a trace without samples is not matched. Empty: none at all.
  std::vector<sweep::Sweep> overlays_;
  std::optional<sweep::SampleRef> matched_at_;
  // What ForgetForNow let go of: the sample and the network row chosen for it.
  std::optional<sweep::SampleRef> kept_at_;
  int kept_row_ = -1;
};

}  // namespace koberlin::measurement
