#include "run/sweep_plot.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "plot/ticks.h"
#include "run/result_title.h"
#include "run/trace_names.h"

namespace koberlin::run {
namespace {

// The magnitude of the reflection coefficient at the limit.
double LimitMagnitude(const bands::Limit& limit) {
  if (limit.kind == bands::Limit::Kind::kVswr) return (limit.value - 1) / (limit.value + 1);
  return std::pow(10.0, -limit.value / 20);
}

// "VSWR ≤ 2 (return loss ≥ 9.54243 dB)", so that either way of stating it is seen.
std::string LimitLabel(const bands::Limit& limit) {
  const std::string le = " \xE2\x89\xA4 ";
  const std::string ge = " \xE2\x89\xA5 ";
  if (limit.kind == bands::Limit::Kind::kVswr) {
    return "VSWR" + le + plot::TickText(limit.value) + " (return loss" + ge +
           plot::TickText(bands::ReturnLossOfVswr(limit.value)) + " dB)";
  }
  const double magnitude = LimitMagnitude(limit);
  return "return loss" + ge + plot::TickText(limit.value) + " dB (VSWR" + le +
         plot::TickText((1 + magnitude) / (1 - magnitude)) + ")";
}

// The plotted value of a sample that converted: the stored return loss and VSWR as the
// texts show them (guards included), the others from the stored reflection coefficient.
double ValueOf(Quantity quantity, const CalcValues& values) {
  switch (quantity) {
    case Quantity::kReturnLoss:
      return values.RL.Re.ToDouble();
    case Quantity::kVswr:
      return values.VSWR.Re.ToDouble();
    case Quantity::kReflCoeff:
    case Quantity::kMismatchLoss:
    case Quantity::kImpedance:
    case Quantity::kReflectedPower:
    case Quantity::kGain:  // a transmission's, never a reflection's
    case Quantity::kPhase:
    case Quantity::kGroupDelay:
      break;
  }
  const double magnitude =
      std::hypot(values.ReflCoeff.Re.ToDouble(), values.ReflCoeff.Im.ToDouble());
  // A lossless or active load takes in no power: the converter's 200 dB stand-in.
  if (quantity == Quantity::kMismatchLoss && magnitude >= 1) return 200;
  return plot::QuantityOfMagnitude(quantity, magnitude);
}

}  // namespace

SweepPlot::SweepPlot(plot::FrequencyPlot& plot, Quantity quantity, const PlotMarks& marks)
    : plot_(plot), quantity_(quantity), limit_(marks.limit) {
  if (limit_) {
    plot_.SetLimit(plot::QuantityOfMagnitude(quantity_, LimitMagnitude(*limit_)),
                   LimitLabel(*limit_));
  }
  if (marks.band) plot_.MarkBand(*marks.band);
}

void SweepPlot::StartFile() {
  ports_.clear();
  transmissions_.clear();
}

void SweepPlot::Add(const SweepSample& sample) {
  if (quantity_ == Quantity::kGain) return;  // the transmissions are drawn
  if (ports_.empty()) {
    for (std::size_t p = 1; p <= sample.header.ports; ++p) {
      Port& port = ports_.emplace_back();
      port.trace = plot_.AddTrace(std::string(BaseName(sample.file)) + " " +
                                  PortParameter(sample.header, p));
      if (limit_) port.bands.emplace(*limit_);
    }
  }
  Port& port = ports_[sample.port];
  const Result& result = sample.result;
  double hertz = std::numeric_limits<double>::quiet_NaN();
  std::from_chars(sample.frequency.data(), sample.frequency.data() + sample.frequency.size(),
                  hertz);
  if (result.failed()) {
    plot_.AddFailure(port.trace, hertz);
    return;
  }
  if (port.bands) {
    port.bands->Add(hertz, result.values.RL.Re.ToDouble(), result.values.VSWR.Re.ToDouble());
    // The plot takes each band as it is settled, without a list that grows with every
    // band of a noisy sweep.
    PassOn(port);
  }
  plot_.AddSample(port.trace, hertz, ValueOf(quantity_, result.values),
                  ResultTitle(result, true).lines());
}

void SweepPlot::AddTransmission(const TransmissionSample& sample) {
  if (quantity_ != Quantity::kGain) return;
  const std::size_t ports = sample.header.ports;
  if (transmissions_.empty()) transmissions_.resize(ports * ports);
  std::optional<plot::TraceId>& trace = transmissions_[sample.to * ports + sample.from];
  if (!trace) {
    trace =
        plot_.AddTrace(std::string(BaseName(sample.file)) + " S" + std::string(sample.path_text));
  }
  const Transmission& result = sample.result;
  double hertz = std::numeric_limits<double>::quiet_NaN();
  std::from_chars(sample.frequency.data(), sample.frequency.data() + sample.frequency.size(),
                  hertz);
  if (result.failed()) {
    plot_.AddFailure(*trace, hertz);
    return;
  }
  const svg::TitleLine texts[] = {{InfoOf(Quantity::kGain).label, result.gain_text},
                                  {InfoOf(Quantity::kPhase).label, result.phase_text},
                                  {InfoOf(Quantity::kGroupDelay).label, result.delay_text}};
  plot_.AddSample(*trace, hertz, result.gain_db.ToDouble(), texts);
}

void SweepPlot::PassOn(Port& port) {
  if (port.bands->bands().empty()) return;
  for (const bands::Band& band : port.bands->TakeBands()) {
    plot_.AddPassingBand(port.trace, {band.low_hz, band.high_hz});
  }
}

void SweepPlot::EndFile() {
  for (Port& port : ports_) {
    if (!port.bands) continue;
    port.bands->Finish();
    PassOn(port);
  }
}

}  // namespace koberlin::run
