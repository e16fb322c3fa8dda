#pragma once
// The ticks of the plot's axes: round values, 1, 2 or 5 times a power of ten.

#include <string>
#include <vector>

namespace koberlin::plot {

struct Tick {
  double value;
  bool labelled;  // a log axis has unlabelled ticks between its labelled ones
};

// A round step (1, 2 or 5 × 10^n) that cuts `span` into about `pieces` intervals.
double RoundStep(double span, int pieces);

// The multiples of RoundStep(high - low, pieces) from `low` to `high` (both included,
// within a millionth of a step), each computed as a whole number times the step, so that
// zero is exactly 0.
std::vector<Tick> LinearTicks(double low, double high, int pieces);

// Ticks of a log axis from `low` to `high` (positive, in the axis's own unit): labelled at
// 1 × 10^n, and at 2 and 5 × 10^n too when the axis spans up to three decades, unlabelled
// at the other whole multiples of 10^n when it spans up to six. An axis too short to hold
// two labelled ones gets LinearTicks instead.
std::vector<Tick> LogTicks(double low, double high);

// A tick's label: "0", "12.5", "-3" (up to six significant digits, no float noise).
std::string TickText(double value);

}  // namespace koberlin::plot
