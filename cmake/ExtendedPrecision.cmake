# Every intermediate result is worked out in x87 extended precision; a compiler
# whose long double is a plain double (or a 128-bit software type) would give
# different last digits, so the build stops instead of producing a wrong calculator.
include(CheckCXXSourceCompiles)
check_cxx_source_compiles([[
  #include <limits>
  static_assert(std::numeric_limits<long double>::digits == 64, "");
  static_assert(std::numeric_limits<long double>::max_exponent == 16384, "");
  int main() { return 0; }
]] KOBERLIN_HAS_X87_LONG_DOUBLE)
if(NOT KOBERLIN_HAS_X87_LONG_DOUBLE)
  message(FATAL_ERROR
    "Koberlin needs a compiler whose long double is the 80-bit x87 extended format "
    "(64-bit significand), such as GCC or Clang on x86 or x86-64. "
    "This compiler's long double is something else; the results would be wrong.")
endif()
