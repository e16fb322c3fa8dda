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

// A matrix entry's row and column as written after its letter, from 0: "21", the row
// first. A transmission of a file of 10 ports or more has them set apart, "2,1" (is "101"
// S10,1 or S1,01?); a reflection only from port 10 on, "10,10", as the ports of such a
// file have always been named.
void AppendEntryIndices(std::size_t ports, std::size_t row, std::size_t column, std::string& out);
std::string EntryIndices(std::size_t ports, std::size_t row, std::size_t column);

// The port's parameter, "S11", or "S10,10"; `port` from 1.
std::string PortParameter(const touchstone::Header& header, std::size_t port);

}  // namespace koberlin::run
