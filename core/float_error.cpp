#include "core/float_error.h"

namespace koberlin {

FloatingPointError::FloatingPointError(Kind kind)
    : std::runtime_error(MessageOf(kind)), kind_(kind) {}

const char* FloatingPointError::MessageOf(Kind kind) noexcept {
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

std::string ShownMessage(const std::exception& error) {
  return std::string(error.what()) + '.';
}

}  // namespace koberlin
