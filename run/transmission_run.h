#pragma once
// The transmissions of a network file's sweep (S21, S12, ...) through the calculator's
// arithmetic: at each frequency the gain in dB, the phase in degrees and the group delay
// in seconds, each stored by the calculator's rule and written as its text. The delay
// needs the next frequency, so a sweep's results come one frequency late; memory holds
// three frequencies, however many the file has.

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/complex.h"
#include "core/real6.h"
#include "touchstone/header.h"
#include "touchstone/reader.h"

namespace koberlin::run {

// One transmission at one frequency. After an error the texts written before it stay and
// the rest are empty; a value is to be used only where its text is written. The delay is
// empty, with no error, where it has no neighbour to be formed with: a file of one
// frequency, or a neighbour whose own value failed.
struct Transmission {
  std::string gain_text;   // "-0.512 dB"
  std::string phase_text;  // "-45.000 degs"
  std::string delay_text;  // "1.235 ns"
  std::string error;       // "" if none, else as the window shows it
  Real6 gain_db;           // 20 log10 |S|, -400 for |S| = 0 (Log10's floor)
  Real6 phase_deg;         // the angle RectToPolar gives, as written: not unwrapped
  Real6 delay_s;           // -(1/360) d(unwrapped phase)/df

  bool failed() const { return !error.empty(); }
};

// The gain and the phase of an S entry written in `format`, replacing what `result`
// held (its delay emptied); the first FloatingPointError ends the run.
void RunTransmission(touchstone::Format format, const touchstone::Entry& entry,
                     Transmission& result);

// RunTransmission from the value SampleValue gave for the entry, kept since.
void RunStoredTransmission(const TComplex& value, Transmission& result);

// The transmissions of one file at a time. The delay is the phase, unwrapped in degrees
// across the sweep (a step of more than 180 degrees between neighbours taken as the
// shorter way round), differenced centrally: (the next minus the previous) over their
// frequencies' difference. The first and the last frequency take the one-sided difference
// with their only neighbour. Frequencies that are equal where the difference is formed
// fail with the division's error.
class TransmissionSweep {
 public:
  // Begins a file whose frequencies each carry `count` transmissions, forgetting any
  // frequency of the file before.
  void Start(std::size_t count);

  // The next frequency, in hertz as a plain decimal, and its `count` transmissions. True
  // when the frequency before it is now complete, in done().
  bool Add(touchstone::Format format, std::string_view hertz,
           std::span<const touchstone::Entry> entries);

  // At the end of the file, or where it was refused: completes the last frequency added.
  // False if there is none left to complete.
  bool Finish();

  // The frequency completed by the last Add or Finish that returned true.
  std::span<const Transmission> done() const { return done_; }

 private:
  // A frequency's value and each transmission's unwrapped phase, if it has one.
  struct Step {
    Extended hertz;
    std::vector<std::optional<Extended>> phases;
  };

  void CompleteHeld(const Step& before, const Step& after);

  std::size_t count_ = 0;
  std::size_t held_count_ = 0;  // how many of before_ and held_ hold a frequency: 0 to 2
  Step before_;
  Step held_;
  Step next_;
  std::vector<Transmission> held_results_;
  std::vector<Transmission> next_results_;
  std::vector<Transmission> done_;
  // Per transmission, the last phase that was worked out, as written and unwrapped: the
  // start of the next one's unwrapping.
  std::vector<std::optional<Real6>> last_phase_;
  std::vector<Extended> last_unwrapped_;
};

}  // namespace koberlin::run
