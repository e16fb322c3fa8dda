// Reads loads as "re im z0" lines (Gamma's components, a real Z0) and writes, for each,
// the stored inputs and every stub and quarter-wave solution as shortest decimals, for
// the numpy restatement (agrees_with_numpy.py) to check.

#include <charconv>
#include <iostream>
#include <sstream>
#include <string>

#include "matching/quarter_wave.h"
#include "matching/stub.h"
#include "tests/support/long_double.h"

namespace {

using namespace koberlin;

std::string Text(Real6 value) {
  char buffer[32];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, value.ToDouble()).ptr;
  return std::string(buffer, end);
}

Real6 Read(std::istream& in) {
  std::string token;
  in >> token;
  double value = 0;
  std::from_chars(token.data(), token.data() + token.size(), value);
  return Real6::Store(test::X(value));
}

}  // namespace

int main() {
  std::string line;
  while (std::getline(std::cin, line)) {
    std::istringstream fields(line);
    const Real6 re = Read(fields), im = Read(fields), z0 = Read(fields);
    const TComplex gamma{re, im}, line_z0{z0, Real6{}};
    std::cout << Text(re) << ' ' << Text(im) << ' ' << Text(z0);
    const auto stubs = matching::DesignShuntStubs(gamma, line_z0);
    std::cout << ' ' << stubs.size();
    for (const matching::StubSolution& s : stubs) {
      std::cout << ' ' << Text(s.distance.wavelengths) << ' ' << Text(s.open_stub.wavelengths)
                << ' ' << Text(s.short_stub.wavelengths);
    }
    const auto transformers = matching::DesignQuarterWave(gamma, line_z0);
    std::cout << ' ' << transformers.size();
    for (const matching::QuarterWaveSolution& q : transformers) {
      std::cout << ' ' << static_cast<int>(q.point) << ' ' << Text(q.distance.wavelengths) << ' '
                << Text(q.resistance) << ' ' << Text(q.impedance);
    }
    std::cout << '\n';
  }
  return std::cout.flush() ? 0 : 1;
}
