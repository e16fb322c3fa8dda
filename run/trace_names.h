#pragma once
// How a port's trace is named on the chart and the plot: the file's base name (a legend has
// room for a name, not for folders) and the port's parameter, "ring.s2p S11".

#include <cstddef>
#include <string>
#include <string_view>

#include "touchstone/header.h"

namespace koberlin::run {

// What follows the last "/" of `path`, or `path` if nothing does.
std::string_view BaseName(std::string_view path);

// The port's parameter, "S11", or "S10,10" once its number has two digits; `port` from 1.
std::string PortParameter(const touchstone::Header& header, std::size_t port);

}  // namespace koberlin::run
