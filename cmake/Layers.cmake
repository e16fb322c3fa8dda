# The layers: a target sees the headers of its own folder and of the libraries it links, and
# links only what cmake/layers.txt allows its folder. A library's folder gives it its one
# line, after add_library:
#
#   koberlin_export_headers(<target>)
#
# It makes <build>/include/<target>/<folder> a link to the source folder (<folder> as the
# include names it: core, tests/support) and gives <build>/include/<target> as the target's
# include directory, PUBLIC for a library and PRIVATE for a program, so the include form
# stays "core/complex.h" and a header of a library that is not linked is not found.
#
# When the top-level folder is done, every target's link libraries are checked against the
# table, and a link it does not allow stops the configuration, naming both ends. The
# includes themselves are checked by cmake/check_includes.py (the ctest layers.includes).
include_guard(GLOBAL)

set(KOBERLIN_LAYER_TABLE ${CMAKE_CURRENT_LIST_DIR}/layers.txt)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${KOBERLIN_LAYER_TABLE})

# koberlin_layer_uses_<folder>: the folders <folder> may use; koberlin_layer_excepted_<folder>:
# those that a known exception of one of its files adds.
set(koberlin_layers)
file(STRINGS ${KOBERLIN_LAYER_TABLE} koberlin_layer_rows)
foreach(row IN LISTS koberlin_layer_rows)
  string(REGEX REPLACE "#.*" "" row "${row}")
  string(STRIP "${row}" row)
  if(row STREQUAL "")
    continue()
  endif()
  if(NOT row MATCHES "^([^: \t]+):(.*)$")
    message(FATAL_ERROR "${KOBERLIN_LAYER_TABLE}: not '<folder>: <folders>': ${row}")
  endif()
  set(key ${CMAKE_MATCH_1})
  string(REGEX MATCHALL "[^ \t]+" uses "${CMAKE_MATCH_2}")
  if(key MATCHES "^([^/]+)/")
    list(APPEND koberlin_layer_excepted_${CMAKE_MATCH_1} ${uses})
  else()
    list(APPEND koberlin_layers ${key})
    set(koberlin_layer_uses_${key} ${uses})
  endif()
endforeach()

function(koberlin_export_headers target)
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  set(root ${PROJECT_BINARY_DIR}/include/${target})
  get_filename_component(parent ${root}/${folder} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${root}/${folder} SYMBOLIC)
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "EXECUTABLE")
    target_include_directories(${target} PRIVATE ${root})
  else()
    target_include_directories(${target} PUBLIC ${root})
  endif()
endfunction()

# The layer of a target: the first folder of its source directory, when the table has it.
function(koberlin_layer_of target out)
  get_target_property(dir ${target} SOURCE_DIR)
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${dir})
  string(REGEX REPLACE "/.*" "" folder "${folder}")
  if(folder IN_LIST koberlin_layers)
    set(${out} ${folder} PARENT_SCOPE)
  else()
    set(${out} "" PARENT_SCOPE)
  endif()
endfunction()

function(koberlin_targets_under dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub IN LISTS subdirs)
    koberlin_targets_under(${sub} more)
    list(APPEND targets ${more})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

function(koberlin_check_layer_links)
  koberlin_targets_under(${PROJECT_SOURCE_DIR} targets)
  foreach(target IN LISTS targets)
    koberlin_layer_of(${target} layer)
    if(NOT layer OR "*" IN_LIST koberlin_layer_uses_${layer})
      continue()
    endif()
    get_target_property(private ${target} LINK_LIBRARIES)
    get_target_property(public ${target} INTERFACE_LINK_LIBRARIES)
    foreach(link IN LISTS private public)
      string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" link "${link}")
      if(NOT TARGET "${link}")
        continue()
      endif()
      get_target_property(aliased ${link} ALIASED_TARGET)
      if(aliased)
        set(link ${aliased})
      endif()
      get_target_property(imported ${link} IMPORTED)
      if(imported)
        continue()
      endif()
      koberlin_layer_of(${link} used)
      if(NOT used OR used STREQUAL layer OR used IN_LIST koberlin_layer_uses_${layer}
         OR used IN_LIST koberlin_layer_excepted_${layer})
        continue()
      endif()
      string(JOIN ", " allowed ${koberlin_layer_uses_${layer}})
      if(allowed STREQUAL "")
        set(allowed "no other folder")
      endif()
      message(FATAL_ERROR "${target} (${layer}/) links ${link} (${used}/), which "
                          "cmake/layers.txt does not allow: ${layer} may use ${allowed}")
    endforeach()
  endforeach()
endfunction()

cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL koberlin_check_layer_links)
