// ParseComplex on arbitrary bytes: any length, NULs, tabs and high bytes included.
// Invariants: the only errors are the overflow of a number too large to store and the
// refusal of a huge polar angle; a NUL ends the text; nothing past the two 100-character
// windows (so past character 200) changes the result. ReadingNote, which the converter
// prints, never throws and is printable ASCII whatever the bytes.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/invariants.h"
#include "text/parse_complex.h"
#include "text/reading_note.h"

namespace koberlin::fuzz {
namespace {

struct Outcome {
  bool completed = false;
  TComplex value;  // only meaningful when completed
  friend bool operator==(const Outcome& a, const Outcome& b) {
    return a.completed == b.completed && (!a.completed || a.value == b.value);
  }
};

Outcome Parse(std::string_view text) {
  Outcome o;
  o.completed = Completes([&] { o.value = ParseComplex(text); },
                          {ErrorKind::Overflow, ErrorKind::InvalidOperation});
  return o;
}

}  // namespace
}  // namespace koberlin::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace koberlin::fuzz;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const Outcome whole = Parse(text);

  constexpr std::size_t kLookedAt = 200;
  const std::string_view seen = text.substr(0, std::min(text.find('\0'), kLookedAt));
  if (seen.size() < text.size()) {
    Require(Parse(seen) == whole, "a character after a NUL or past character 200 was read", seen);
  }
  const std::string note = koberlin::ReadingNote(text);
  Require(std::all_of(note.begin(), note.end(), [](char c) { return c >= 0x20 && c < 0x7F; }),
          "a note a terminal could act on", note);
  return 0;
}
