// Reads loads on standard input and writes, for each, the stored inputs and every solution
// as shortest decimals, for the Python restatements to check.
//   design_dump             "re im z0" lines (Gamma's components, a real Z0): the stubs and
//                           quarter-wave transformers (agrees_with_numpy.py)
//   design_dump --l-network "load_re load_im z0_re z0_im hertz" lines: the L networks, each
//                           as topology (0 series-first, 1 shunt-first), then the series and
//                           the shunt element as part (0 none, 1 inductor, 2 capacitor) and
//                           value (agrees_with_scikit_rf.py)

#include <charconv>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>

#include "matching/l_network.h"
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

void StubsAndTransformers(std::istream& fields) {
  const Real6 re = Read(fields), im = Read(fields), z0 = Read(fields);
  const TComplex gamma{re, im}, line_z0{z0, Real6{}};
  std::cout << Text(re) << ' ' << Text(im) << ' ' << Text(z0);
  const auto stubs = matching::DesignShuntStubs(gamma, line_z0);
  std::cout << ' ' << stubs.size();
  for (const matching::StubSolution& s : stubs) {
    std::cout << ' ' << Text(s.distance.wavelengths) << ' ' << Text(s.open_stub.wavelengths) << ' '
              << Text(s.short_stub.wavelengths);
  }
  const auto transformers = matching::DesignQuarterWave(gamma, line_z0);
  std::cout << ' ' << transformers.size();
  for (const matching::QuarterWaveSolution& q : transformers) {
    std::cout << ' ' << static_cast<int>(q.point) << ' ' << Text(q.distance.wavelengths) << ' '
              << Text(q.resistance) << ' ' << Text(q.impedance);
  }
}

void LNetworks(std::istream& fields) {
  const Real6 load_re = Read(fields), load_im = Read(fields);
  const Real6 z0_re = Read(fields), z0_im = Read(fields), frequency = Read(fields);
  std::cout << Text(load_re) << ' ' << Text(load_im) << ' ' << Text(z0_re) << ' ' << Text(z0_im)
            << ' ' << Text(frequency);
  const auto networks = matching::DesignLNetworks({load_re, load_im}, {z0_re, z0_im}, frequency);
  std::cout << ' ' << networks.size();
  for (const matching::LNetwork& n : networks) {
    std::cout << ' ' << static_cast<int>(n.topology);
    for (const matching::Element& e : {n.series, n.shunt}) {
      std::cout << ' ' << static_cast<int>(e.part) << ' ' << Text(e.value);
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  const bool l_network = argc > 1 && std::string_view(argv[1]) == "--l-network";
  std::string line;
  while (std::getline(std::cin, line)) {
    std::istringstream fields(line);
    if (l_network) {
      LNetworks(fields);
    } else {
      StubsAndTransformers(fields);
    }
    std::cout << '\n';
  }
  return std::cout.flush() ? 0 : 1;
}
