#pragma once
// The typed-number reader as it was before the shared number scan, kept as the reference
// that the current one is compared with.

#include <optional>
#include <string_view>

#include "core/extended.h"

namespace koberlin::previous {

std::optional<Extended> ReadNumber(std::string_view text);

}  // namespace koberlin::previous
