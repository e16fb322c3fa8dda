#pragma once
// Typed entries through the flow, as the window's Calculate button runs them: each from
// empty quantity boxes, with one mode and one Z0 text for them all.

#include <optional>
#include <string>

#include "run/result.h"

namespace koberlin::run {

class EntryRun {
 public:
  // `z0_text` as typed. It is parsed here once for every entry: a Z0 that fails to parse
  // makes each entry fail as the window's run would. With `extras`, the mismatch loss and
  // the reflected power follow the four quantities.
  EntryRun(TCalcMode mode, std::string z0_text, bool extras);

  // Runs `entry` and leaves everything in `result`, replacing what it held.
  void Run(const std::string& entry, Result& result) const;

  // A result for `entry` that does not run: the entry in its own box and `error`, as an
  // entry refused before the flow shows.
  void Refuse(const std::string& entry, const std::string& error, Result& result) const;

  TCalcMode mode() const { return mode_; }
  const std::string& z0_text() const { return z0_text_; }

 private:
  TCalcMode mode_;
  std::string z0_text_;
  std::optional<TComplex> z0_;
  bool extras_;
};

}  // namespace koberlin::run
