#pragma once
// The calculator's run-time errors. Each carries a fixed message, the text the user sees
// (followed by a full stop) in the error box. Two kinds are raised: an Overflow where a
// stored value would reach 2^127 or be infinite, and an InvalidOperation for a NaN on its
// way to a store or an argument beyond the x87's reach (an angle of 2^63 radians or
// more, a power of ten past the exponential's range). A division by zero that got past a
// guard therefore shows as one of those two; DivisionByZero is raised only outside the
// arithmetic, by a network file's group delay over equal frequencies. The same for every
// arithmetic backend, so it lives outside their namespaces.

#include <exception>
#include <stdexcept>
#include <string>

namespace koberlin {

class FloatingPointError : public std::runtime_error {
 public:
  enum class Kind { Overflow, InvalidOperation, DivisionByZero };

  explicit FloatingPointError(Kind kind) : std::runtime_error(MessageOf(kind)), kind_(kind) {}

  Kind kind() const noexcept { return kind_; }

  // "Floating point overflow", "Invalid floating point operation" or
  // "Floating point division by zero".
  static constexpr const char* MessageOf(Kind kind) noexcept {
    switch (kind) {
      case Kind::Overflow:
        return "Floating point overflow";
      case Kind::InvalidOperation:
        return "Invalid floating point operation";
      case Kind::DivisionByZero:
        return "Floating point division by zero";
    }
    return "Invalid floating point operation";
  }

 private:
  Kind kind_;
};

// An error as the user is shown it, in the window's error box and in the converter's
// output alike: its message followed by a full stop ("Floating point overflow.").
inline std::string ShownMessage(const std::exception& error) {
  return std::string(error.what()) + '.';
}

}  // namespace koberlin
