#pragma once
// Checks shared by the fuzz targets. A broken invariant prints what broke and aborts, which
// libFuzzer reports as a crash and the corpus replay as a failed test.

#include <initializer_list>
#include <string_view>

#include "core/float_error.h"

namespace koberlin::fuzz {

using ErrorKind = FloatingPointError::Kind;

[[noreturn]] void Violation(std::string_view what, std::string_view detail = {});

inline void Require(bool holds, std::string_view what, std::string_view detail = {}) {
  if (!holds) Violation(what, detail);
}

// Runs `step`; true when it returned, false when it threw a FloatingPointError of one of
// the `allowed` kinds carrying that kind's fixed message. Anything else thrown is a
// violation.
template <typename Step>
bool Completes(Step&& step, std::initializer_list<ErrorKind> allowed) {
  try {
    step();
    return true;
  } catch (const FloatingPointError& e) {
    bool expected = false;
    for (ErrorKind kind : allowed) expected = expected || e.kind() == kind;
    Require(expected, "a FloatingPointError of a kind this step never raises", e.what());
    Require(std::string_view(e.what()) == FloatingPointError::MessageOf(e.kind()),
            "an error whose message is not its kind's fixed text", e.what());
    return false;
  } catch (const std::exception& e) {
    Violation("an exception other than FloatingPointError escaped", e.what());
  } catch (...) {
    Violation("a non-standard exception escaped");
  }
}

// Every text the formatters write is made of digits, " ", "+", "-", ".", "j", "<", "E", a
// prefix letter (G M k m u n p) and the letters of "ohms", "dB" and "degs". (Its length
// needs no check: ResultText cannot hold more than 255 characters.)
void CheckOutputText(std::string_view text);

}  // namespace koberlin::fuzz
