# Warning flags for every target of the project, linked PRIVATE.
add_library(koberlin_warnings INTERFACE)
target_compile_options(koberlin_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Wconversion -Wsign-conversion -Wshadow
  -Wnon-virtual-dtor -Wold-style-cast -Wcast-align -Woverloaded-virtual
  # GCC 12 warns of overlapping copies inside std::string's own operator+ once it inlines
  # it at -O3 (GCC bug 105329); later releases do not.
  $<$<AND:$<CXX_COMPILER_ID:GNU>,$<VERSION_LESS:$<CXX_COMPILER_VERSION>,13>>:-Wno-restrict>
  $<$<BOOL:${KOBERLIN_WERROR}>:-Werror>)
