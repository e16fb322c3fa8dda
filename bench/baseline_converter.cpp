// A plain converter to measure koberlin-cli against: each line of standard input is an
// impedance "R + jX" (or "R - jX"), read with strtod and converted in double precision
// to the reflection coefficient, return loss and VSWR, printed with printf. It knows none
// of the calculator's entry forms, guards or rounding; it shows what the I/O and the
// arithmetic cost without them.

#include <cmath>
#include <complex>
#include <cstdio>
#include <cstdlib>
#include <cstring>

int main() {
  const std::complex<double> z0(50.0, 0.0);
  char line[4096];
  while (std::fgets(line, sizeof line, stdin) != nullptr) {
    line[std::strcspn(line, "\r\n")] = '\0';
    char* end = nullptr;
    const double re = std::strtod(line, &end);
    double im = 0.0;
    if (char* j = std::strpbrk(end, "jJiI")) {
      im = std::strtod(j + 1, nullptr);
      if (std::strchr(end, '-') != nullptr && std::strchr(end, '-') < j) im = -im;
    }
    const std::complex<double> z(re, im);
    const std::complex<double> gamma = (z - z0) / (z + z0);
    const double magnitude = std::abs(gamma);
    const double angle = std::arg(gamma) * 180.0 / M_PI;
    const double return_loss = -20.0 * std::log10(magnitude);
    const double vswr = (1.0 + magnitude) / (1.0 - magnitude);
    std::printf("%.3f %+.3fj\t%s\t%.3f dB < %.3f degs\t%.3f < %.3f degs\t\n", gamma.real(),
                gamma.imag(), line, return_loss, angle, vswr, angle);
  }
  return 0;
}
