#pragma once
// Helpers for stating expected values the way the tables of worked examples show them.

#include <gtest/gtest.h>

#include <string>

#include "core/complex.h"

namespace koberlin::test {

// The Real6 that a decimal text becomes by the store rule (strtold under the C locale,
// then Store): "0.1" stands for the stored 0.1.
Real6 R6(const char* decimal);
TComplex C6(const char* re, const char* im);

// Passes when `actual` agrees with `shown` to every digit shown: the difference is at
// most half a unit of the last significant digit of `shown` ("0.333333333333" allows
// 5e-13). A leading "=" demands exact equality with the stored decimal instead, which pins
// every bit ("=0.3333333333335", or in hexadecimal "=0x1.5555555556p-2").
::testing::AssertionResult MatchesDigits(const char* actual_expr, const char* shown_expr,
                                         Real6 actual, const std::string& shown);

// Same, for both components; the strings are the two expected components.
::testing::AssertionResult MatchesDigits2(const char* actual_expr, const char* re_expr,
                                          const char* im_expr, TComplex actual,
                                          const std::string& re, const std::string& im);

}  // namespace koberlin::test

#define EXPECT_DIGITS(actual, shown) \
  EXPECT_PRED_FORMAT2(::koberlin::test::MatchesDigits, actual, shown)
#define EXPECT_DIGITS2(actual, re, im) \
  EXPECT_PRED_FORMAT3(::koberlin::test::MatchesDigits2, actual, re, im)
