#pragma once
// The numbers of a run for tools (--csv, --json): each column's name and the stored value
// of the result it holds, in the order written. Both writers read this table, so a column
// is named and filled the same in each. A failed run has none of them.

#include <array>
#include <string_view>

#include "run/result.h"

namespace koberlin::run {

struct NumericColumn {
  std::string_view name;
  // By reference: a six-byte value returned in a register is put together byte by byte.
  const Real6& (*value)(const Result& result);
};

inline constexpr std::array<NumericColumn, 10> kNumericColumns{{
    {"gamma_re", [](const Result& r) -> const Real6& { return r.values.ReflCoeff.Re; }},
    {"gamma_im", [](const Result& r) -> const Real6& { return r.values.ReflCoeff.Im; }},
    {"gamma_mag", [](const Result& r) -> const Real6& { return r.values.PolarReflCoeff.Re; }},
    {"gamma_deg", [](const Result& r) -> const Real6& { return r.values.PolarReflCoeff.Im; }},
    {"z_re", [](const Result& r) -> const Real6& { return r.values.Impedance.Re; }},  // ohms
    {"z_im", [](const Result& r) -> const Real6& { return r.values.Impedance.Im; }},
    {"return_loss_db", [](const Result& r) -> const Real6& { return r.values.RL.Re; }},
    {"vswr", [](const Result& r) -> const Real6& { return r.values.VSWR.Re; }},
    {"mismatch_loss_db", [](const Result& r) -> const Real6& { return r.power.mismatch_loss; }},
    {"reflected_power_pct",
     [](const Result& r) -> const Real6& { return r.power.reflected_power; }},
}};

// A transmission's numbers (--transmission), after a reflection's.
inline constexpr std::string_view kGainColumn = "gain_db";
inline constexpr std::string_view kPhaseColumn = "phase_deg";
inline constexpr std::string_view kDelayColumn = "group_delay_s";

}  // namespace koberlin::run
