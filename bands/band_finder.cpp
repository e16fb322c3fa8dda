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

}  // namespace

double ReturnLossOfVswr(double vswr) {
  return 20 * std::log10((vswr + 1) / (vswr - 1));
}

bool Meets(const Limit& limit, double return_loss_db, double vswr) {
  return limit.kind == Limit::Kind::kVswr ? vswr <= limit.value : return_loss_db >= limit.value;
}

BandFinder::BandFinder(Limit limit)
    : limit_(limit),
      limit_db_(limit.kind == Limit::Kind::kVswr ? ReturnLossOfVswr(limit.value) : limit.value) {}

void BandFinder::Add(double hertz, double return_loss_db, double vswr) {
  const bool meets = Meets(limit_, return_loss_db, vswr);
  if (!any_) {
    low_hz_ = hertz;
  } else if (meets && !inside_) {
    low_hz_ = Edge(hertz, return_loss_db, last_hz_, last_db_, limit_db_);
  } else if (!meets && inside_) {
    bands_.push_back({low_hz_, Edge(last_hz_, last_db_, hertz, return_loss_db, limit_db_)});
  }
  any_ = true;
  inside_ = meets;
  last_hz_ = hertz;
  last_db_ = return_loss_db;
}

void BandFinder::Finish() {
  if (inside_) bands_.push_back({low_hz_, last_hz_});
  any_ = false;
  inside_ = false;
}

const std::vector<Band>& BandFinder::bands() const {
  return bands_;
}

}  // namespace koberlin::bands
