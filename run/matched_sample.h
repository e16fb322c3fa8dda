#pragma once
// A network file's sample seen through a matching network: the sweep that shows the
// bandwidth a match designed at one frequency gives.

#include <cstddef>
#include <string_view>

#include "matching/l_network.h"
#include "run/result.h"
#include "touchstone/header.h"
#include "touchstone/reader.h"

namespace koberlin::run {

// A frequency of the file in hertz, as Frequency::AppendHertz writes it, stored as a typed
// number is. Throws FloatingPointError where it overflows the store.
Real6 StoredHertz(std::string_view hertz);

// Runs `port`'s entry of a row at `hertz` as the impedance seen through `network` with
// the sample's load behind it: InputImpedance of the load, then the flow of a typed
// impedance against the port's reference, with the extras, as RunSample runs a one-port
// Z file. The first FloatingPointError ends the run and leaves its message in `result`.
void RunMatchedSample(const touchstone::Header& header, std::size_t port,
                      const touchstone::Entry& entry, std::string_view hertz,
                      const matching::BuiltNetwork& network, Result& result,
                      Texts texts = Texts::kWritten);

}  // namespace koberlin::run
