# Warning flags for every target of the project, linked PRIVATE.
add_library(koberlin_warnings INTERFACE)
target_compile_options(koberlin_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Wconversion -Wsign-conversion -Wshadow
  -Wnon-virtual-dtor -Wold-style-cast -Wcast-align -Woverloaded-virtual
  $<$<BOOL:${KOBERLIN_WERROR}>:-Werror>)
