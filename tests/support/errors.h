#pragma once
// Stating that an operation fails with one of the calculator's fixed messages.

#include <gtest/gtest.h>

#include <string_view>

#include "core/float_error.h"

namespace koberlin::test {

// Passes when run() throws FloatingPointError whose message is exactly `message`.
template <typename Run>
::testing::AssertionResult RaisesError(Run run, std::string_view message) {
  try {
    static_cast<void>(run());
  } catch (const FloatingPointError& e) {
    if (e.what() == message) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "raised \"" << e.what() << "\", expected \"" << message << "\"";
  }
  return ::testing::AssertionFailure() << "raised nothing, expected \"" << message << "\"";
}

}  // namespace koberlin::test
