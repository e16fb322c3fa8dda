#include "bands/port_summary.h"

namespace koberlin::bands {

void PortSummary::Count(double hertz) {
  if (samples_ == 0) low_hz_ = hertz;
  high_hz_ = hertz;
  ++samples_;
}

void PortSummary::Add(double hertz, double return_loss_db, double vswr) {
  const Extreme sample{hertz, return_loss_db, vswr};
  if (!has_figures()) {
    worst_ = sample;
    best_ = sample;
  } else if (return_loss_db < worst_.return_loss_db) {
    worst_ = sample;
  } else if (return_loss_db > best_.return_loss_db) {
    best_ = sample;
  }
  Count(hertz);
  finder_.Add(hertz, return_loss_db, vswr);
}

void PortSummary::AddFailed(double hertz) {
  Count(hertz);
  ++failed_;
}

}  // namespace koberlin::bands
