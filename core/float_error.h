#pragma once
// The calculator's run-time errors. Each carries one of three fixed messages, the texts
// the user sees (followed by a full stop) in the error box.

#include <exception>
#include <stdexcept>
#include <string>

namespace koberlin {

class FloatingPointError : public std::runtime_error {
 public:
  enum class Kind { Overflow, InvalidOperation, DivisionByZero };

  explicit FloatingPointError(Kind kind);

  Kind kind() const noexcept { return kind_; }

  // "Floating point overflow", "Invalid floating point operation" or
  // "Floating point division by zero".
  static const char* MessageOf(Kind kind) noexcept;

 private:
  Kind kind_;
};

// An error as the user is shown it, in the window's error box and in the converter's
// output alike: its message followed by a full stop ("Floating point overflow.").
std::string ShownMessage(const std::exception& error);

}  // namespace koberlin
