#include "bands/band_finder.h"

#include <cmath>

namespace koberlin::bands {
namespace {

// Where the return loss crosses `limit_db` between a sample inside a band and its
// neighbour outside, linear in frequency. Rounding of the stored values can put the
// crossing outside the pair (a VSWR judged inside whose return loss is a hair below the
// limit): the edge then stays on the inside sample.
double Edge(double inside_hz, double inside_db, double outside_hz, double outside_db,
            double limit_db) {
  if (!(inside_db > outside_db)) return inside_hz;
  double t = (inside_db - limit_db) / (inside_db - outside_db);
  if (!(t > 0)) t = 0;
  if (t > 1) t = 1;
  return inside_hz + t * (outside_hz - inside_hz);
}

// The worse of two samples by return loss; the earlier on a tie.
void KeepWorse(Extreme& worst, const Extreme& sample) {
  if (sample.return_loss_db < worst.return_loss_db) worst = sample;
}

}  // namespace

double ReturnLossOfVswr(double vswr) {
  return 20 * std::log10((vswr + 1) / (vswr - 1));
}

bool Meets(const Limit& limit, double return_loss_db, double vswr) {
  return limit.kind == Limit::Kind::kVswr ? vswr <= limit.value : return_loss_db >= limit.value;
}

double Width(const Band& band) {
  return band.high_hz - band.low_hz;
}

double RelativeWidth(const Band& band) {
  const double sum = band.high_hz + band.low_hz;
  return sum == 0 ? 0 : 2 * Width(band) / sum;
}

BandFinder::BandFinder(Limit limit)
    : limit_(limit),
      limit_db_(limit.kind == Limit::Kind::kVswr ? ReturnLossOfVswr(limit.value) : limit.value) {}

void BandFinder::Add(double hertz, double return_loss_db, double vswr) {
  const Extreme sample{hertz, return_loss_db, vswr};
  const bool meets = Meets(limit_, return_loss_db, vswr);
  if (!any_ || meets != inside_) {
    if (meets) {
      Open(any_ ? Edge(hertz, return_loss_db, last_hz_, last_db_, limit_db_) : hertz, sample);
    } else {
      if (any_) Close({low_hz_, Edge(last_hz_, last_db_, hertz, return_loss_db, limit_db_)});
      gap_worst_ = sample;
    }
  } else {
    KeepWorse(meets ? join_.worst : gap_worst_, sample);
  }
  any_ = true;
  inside_ = meets;
  last_hz_ = hertz;
  last_db_ = return_loss_db;
}

void BandFinder::Finish() {
  if (inside_) Close({low_hz_, last_hz_});
  Settle();
  any_ = false;
  inside_ = false;
}

const std::vector<Band>& BandFinder::bands() const {
  return bands_;
}

std::vector<Band> BandFinder::TakeBands() {
  std::vector<Band> taken;
  taken.swap(bands_);
  joins_.clear();
  return taken;
}

void BandFinder::Open(double low_hz, const Extreme& sample) {
  // A gap narrower than the minimum is bridged: its samples, which miss the limit, count
  // in the joined band's worst. Written so that a NaN frequency joins nothing.
  if (held_ && low_hz - held_band_.high_hz < limit_.min_width_hz) {
    held_ = false;
    low_hz_ = held_band_.low_hz;
    join_ = held_join_;
    ++join_.bands;
    KeepWorse(join_.worst, gap_worst_);
    KeepWorse(join_.worst, sample);
    return;
  }
  Settle();
  low_hz_ = low_hz;
  join_ = {1, sample};
}

void BandFinder::Close(Band band) {
  held_ = true;
  held_band_ = band;
  held_join_ = join_;
}

void BandFinder::Settle() {
  if (!held_) return;
  held_ = false;
  // Written so that a NaN width drops nothing.
  if (Width(held_band_) < limit_.min_width_hz) {
    ++dropped_;
    return;
  }
  bands_.push_back(held_band_);
  if (limit_.min_width_hz > 0) joins_.push_back(held_join_);
}

}  // namespace koberlin::bands
