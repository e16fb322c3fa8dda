// FormatEng, FormatRect and FormatPolar on every Real6 encoding. Input: two Real6 of six
// bytes each (missing bytes count as zero), then a byte choosing the decimals of one more
// FormatEng call. Invariants: nothing is thrown; each text is short and made of the
// formatter's own characters; its shape, sign, prefix and read-back value fit the value
// (written_number.h).

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/invariants.h"
#include "fuzz/written_number.h"
#include "text/format_eng.h"

namespace koberlin::fuzz {
namespace {

// Each unit beside the text that the checks expect of it.
constexpr struct {
  Unit unit;
  std::string_view text;
} kUnits[] = {
    {Unit::kNone, ""}, {Unit::kDecibels, "dB"}, {Unit::kOhms, "ohms"}, {Unit::kDegrees, "degs"}};

Real6 FromSix(const std::uint8_t* bytes) {
  Real6::Bytes six;
  std::copy_n(bytes, six.size(), six.begin());
  return Real6::FromBytes(six);
}

template <typename Format>
std::string Written(Format&& format) {
  std::string text;
  Completes([&] { text = format(); }, {});
  CheckOutputText(text);
  return text;
}

}  // namespace
}  // namespace koberlin::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace koberlin;
  using namespace koberlin::fuzz;
  std::array<std::uint8_t, 13> input{};
  std::copy_n(data, std::min(size, input.size()), input.begin());
  const TComplex z{FromSix(&input[0]), FromSix(&input[6])};
  const int decimals = input[12] % 25;  // 0 to 24: above 18 counts as 18

  // FormatRect and FormatPolar write the real part and the magnitude with three decimals
  // and the imaginary part and the angle by their magnitude; the direct calls add the
  // signed imaginary part and the other numbers of decimals.
  for (const auto& entry : kUnits) {
    // Named apart rather than bound: clang 14 lets no lambda capture a structured binding.
    const Unit unit = entry.unit;
    const std::string_view text = entry.text;
    CheckRectText(Written([&] { return FormatRect(z, unit); }), z, text);
    CheckPolarText(Written([&] { return FormatPolar(z, unit); }), z, text);
    CheckEngText(Written([&] { return FormatEng(z.Im, 3, unit); }), z.Im, 3, text);
    CheckEngText(Written([&] { return FormatEng(z.Re, decimals, unit); }), z.Re, decimals, text);
  }
  return 0;
}
