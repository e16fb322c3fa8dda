# The arithmetic backend (core/extended.h): "x87", the hardware's 80-bit long double, where
# the compiler's long double is that format, otherwise "mpfr", which gives the same
# results bit for bit on any processor. MPFR is needed by both (the x87 backend falls back
# on it where the C library's functions are not certainly right).
include(CheckCXXSourceCompiles)

check_cxx_source_compiles([[
  #include <limits>
  static_assert(std::numeric_limits<long double>::digits == 64, "");
  static_assert(std::numeric_limits<long double>::max_exponent == 16384, "");
  int main() { return 0; }
]] KOBERLIN_HAS_X87_LONG_DOUBLE)
if(KOBERLIN_HAS_X87_LONG_DOUBLE)
  set(koberlin_default_arithmetic x87)
else()
  set(koberlin_default_arithmetic mpfr)
endif()
set(KOBERLIN_ARITHMETIC ${koberlin_default_arithmetic} CACHE STRING
    "Arithmetic backend: x87 (80-bit long double) or mpfr")
set_property(CACHE KOBERLIN_ARITHMETIC PROPERTY STRINGS x87 mpfr)
if(NOT KOBERLIN_ARITHMETIC MATCHES "^(x87|mpfr)$")
  message(FATAL_ERROR "KOBERLIN_ARITHMETIC must be x87 or mpfr, not '${KOBERLIN_ARITHMETIC}'")
endif()
if(KOBERLIN_ARITHMETIC STREQUAL "x87" AND NOT KOBERLIN_HAS_X87_LONG_DOUBLE)
  message(FATAL_ERROR "KOBERLIN_ARITHMETIC=x87 needs a compiler whose long double is the "
                      "80-bit x87 extended format (GCC or Clang on x86); use mpfr instead.")
endif()
message(STATUS "Koberlin arithmetic: ${KOBERLIN_ARITHMETIC}")

# -ffast-math (and the flags that imply it) lets the compiler reorder, contract and drop
# operations, which changes the last bits of the results this calculator defines.
check_cxx_source_compiles([[
  #ifdef __FAST_MATH__
  #error "fast math"
  #endif
  int main() { return 0; }
]] KOBERLIN_WITHOUT_FAST_MATH)
if(NOT KOBERLIN_WITHOUT_FAST_MATH)
  message(FATAL_ERROR "The compiler flags define __FAST_MATH__ (-ffast-math, -Ofast or "
                      "similar). Koberlin's results are defined to the last bit and such "
                      "flags change them: remove them from CMAKE_CXX_FLAGS.")
endif()

find_path(KOBERLIN_MPFR_INCLUDE_DIR mpfr.h)
find_library(KOBERLIN_MPFR_LIBRARY mpfr)
find_library(KOBERLIN_GMP_LIBRARY gmp)
if(NOT KOBERLIN_MPFR_INCLUDE_DIR OR NOT KOBERLIN_MPFR_LIBRARY OR NOT KOBERLIN_GMP_LIBRARY)
  message(FATAL_ERROR "MPFR not found: install libmpfr-dev (scripts/deps.sh does)")
endif()
add_library(koberlin::mpfr INTERFACE IMPORTED)
target_include_directories(koberlin::mpfr INTERFACE ${KOBERLIN_MPFR_INCLUDE_DIR})
target_link_libraries(koberlin::mpfr INTERFACE ${KOBERLIN_MPFR_LIBRARY} ${KOBERLIN_GMP_LIBRARY})

# koberlin_backend_twin(<target>): a library of core/, text/ or calc/, which the tests may
# link together with its build on the other backend (KOBERLIN_REFERENCE_BUILD). A unity
# object would then bring the code that has no arithmetic, built into both, twice; file by
# file, the linker takes one copy.
function(koberlin_backend_twin name)
  if(KOBERLIN_REFERENCE_BUILD)
    set_target_properties(${name} PROPERTIES UNITY_BUILD OFF)
  endif()
endfunction()
