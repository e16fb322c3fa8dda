// The calculation flow on the x87 backend against the same flow on the MPFR backend, the
// reference of the arithmetic: on random and boundary entries in every mode, with complex
// Z0, near the guards and into the error regions, both must read, write and store the
// same, byte for byte, and fail with the same error.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <string_view>

#include "tests/support/flow_record.h"

namespace koberlin {
namespace {

using test::FlowCase;
using test::FlowRecord;

// Decimals at the edges of the rules: the NearZero and logarithm guards, |gamma| near 1,
// the Real6 range, the reach of the exponential and of the sine and cosine, the special
// angles, and texts that read as 0 or overflow.
constexpr std::string_view kBoundaries[] = {"0",
                                            "1",
                                            "2",
                                            "0.5",
                                            "1e-6",
                                            "1.000001e-6",
                                            "9.99999e-7",
                                            "5e-7",
                                            "1e-20",
                                            "2e-20",
                                            "9.9999999999991764174e-21",
                                            "1.0000000000011502369e-20",
                                            "0.9995",
                                            "0.999",
                                            "0.9999",
                                            "0.999998",
                                            "0.9999995",
                                            "1.0000001",
                                            "1e12",
                                            "1e30",
                                            "1e37",
                                            "1.7e38",
                                            "1.70141183460e38",
                                            "1.7014118346e38",
                                            "1.5e38",
                                            "1e38",
                                            "1e39",
                                            "2.9387358770e-39",
                                            "2.93873587705e-39",
                                            "1e-39",
                                            "38.2308",
                                            "38.5318",
                                            "770.64",
                                            "770.7",
                                            "98641.5",
                                            "98642",
                                            "4932.0754",
                                            "90",
                                            "180",
                                            "270",
                                            "360",
                                            "45",
                                            "5e20",
                                            "5.2846e20",
                                            "5.2847e20",
                                            "6e20",
                                            "1e4000",
                                            "1e-4000",
                                            "3.16227766017e-39",
                                            "0.35",
                                            "0.87",
                                            "50",
                                            "75",
                                            "25",
                                            "59.589",
                                            "41.096",
                                            "8.861",
                                            "56.310",
                                            "0.2",
                                            "0.3",
                                            "-0",
                                            ".5",
                                            "1e",
                                            "abc",
                                            ""};

class FlowCases {
 public:
  explicit FlowCases(std::uint64_t seed) : bits_(seed) {}

  FlowCase Next() {
    FlowCase c;
    const auto mode = Pick(50);
    if (mode > 0) c.mode = static_cast<TCalcMode>(mode % 4);
    c.z0 = Chance(3, 5) ? "50" : Entry();
    c.entry = Entry();
    return c;
  }

 private:
  std::uint64_t Pick(std::uint64_t n) { return bits_() % n; }
  bool Chance(std::uint64_t k, std::uint64_t n) { return Pick(n) < k; }

  std::string Digits(std::uint64_t count) {
    std::string digits;
    for (std::uint64_t i = 0; i < count; ++i) digits += static_cast<char>('0' + Pick(10));
    return digits;
  }

  // A decimal as a user or a copied result may give it: a sign now and then, up to 25
  // digits with a point somewhere, and an exponent that reaches past the Real6 range.
  std::string Number() {
    std::string text;
    if (Chance(1, 4)) text += '-';
    switch (Pick(4)) {
      case 0: {  // a boundary, sometimes with more digits after it
        text += kBoundaries[Pick(std::size(kBoundaries))];
        if (Chance(1, 3) && text.find_first_of("eE") == std::string::npos) {
          if (text.find('.') == std::string::npos) text += '.';
          text += Digits(1 + Pick(12));
        }
        return text;
      }
      case 1:  // short and plain
        return text + Digits(1 + Pick(3)) + (Chance(1, 2) ? "." + Digits(1 + Pick(3)) : "");
      default: {
        const std::uint64_t length = 1 + Pick(Chance(1, 4) ? 25 : 12);
        std::string digits = Digits(length);
        digits.insert(Pick(length + 1), 1, '.');
        text += digits;
        if (Chance(2, 3)) {
          const int exponent =
              Chance(1, 3) ? static_cast<int>(Pick(91)) - 45 : static_cast<int>(Pick(17)) - 8;
          text += 'e' + std::to_string(exponent);
        }
        return text;
      }
    }
  }

  std::string Entry() {
    switch (Pick(8)) {
      case 0:
      case 1:
        return Number();
      case 2:
      case 3:
      case 4:
        return Number() + (Chance(1, 2) ? " + j" : " - j") + Number();
      case 5:
      case 6:
        return Number() + (Chance(3, 4) ? " < " : "/") + Number();
      default:  // loosely typed: units, other markers, missing parts
        return Number() + (Chance(1, 2) ? " ohms" : "+i") + (Chance(1, 2) ? Number() : "");
    }
  }

  std::mt19937_64 bits_;
};

struct Tally {
  long completed = 0, overflows = 0, invalid = 0, guards = 0, log_floors = 0;

  void Count(const FlowRecord& r) {
    if (!r.error) ++completed;
    if (r.error == FloatingPointError::Kind::Overflow) ++overflows;
    if (r.error == FloatingPointError::Kind::InvalidOperation) ++invalid;
    for (const auto& access : r.log) {
      if (access.text.find("1000000000000.000") != std::string::npos) ++guards;
      if (access.text.find("400.000 dB") != std::string::npos) ++log_floors;
    }
  }
};

void CompareBackends(std::uint64_t seed, long count) {
  FlowCases cases(seed);
  Tally tally;
  const std::uint64_t evaluations_before = x87::CorrectlyRoundedEvaluations();
  for (long i = 0; i < count; ++i) {
    const FlowCase c = cases.Next();
    const FlowRecord x87_record = x87::RecordFlow(c);
    const FlowRecord mpfr_record = mpfr::RecordFlow(c);
    if (x87_record != mpfr_record) {
      FAIL() << "case " << i << " of seed " << seed << ": mode "
             << (c.mode ? std::to_string(*c.mode) : "none") << ", Z0 \"" << c.z0 << "\", entry \""
             << c.entry << "\"\nx87:\n"
             << Describe(x87_record) << "\nmpfr:\n"
             << Describe(mpfr_record);
    }
    tally.Count(x87_record);
  }
  // Every region was visited often enough to mean something.
  EXPECT_GT(tally.completed, count / 2);
  EXPECT_GT(tally.overflows, count / 200);
  EXPECT_GT(tally.invalid, count / 1000);
  EXPECT_GT(tally.guards, count / 100);
  EXPECT_GT(tally.log_floors, count / 1000);
  // How often the x87 backend did not trust the C library's function and went to MPFR.
  const std::uint64_t evaluations = x87::CorrectlyRoundedEvaluations() - evaluations_before;
  std::printf("%ld flows, %llu correctly rounded evaluations on the x87 backend\n", count,
              static_cast<unsigned long long>(evaluations));
  ::testing::Test::RecordProperty("x87_correctly_rounded_evaluations", std::to_string(evaluations));
}

TEST(Differential, X87AndMpfrAgreeOnOneHundredThousandFlows) {
  CompareBackends(20261212, 100'000);
}

#ifdef KOBERLIN_EXHAUSTIVE
TEST(Differential, X87AndMpfrAgreeOnTenMillionFlows) {
  CompareBackends(8, 10'000'000);
}
#endif

}  // namespace
}  // namespace koberlin
