# Every header compiles on its own: for each one a generated source holds nothing but
# `#include "area/X.h"`, compiled with the flags of the library the header belongs to and without
# the precompiled header. A header that uses a name it does not include itself fails here, where
# the precompiled header (or the files that happened to include it first) would hide it. The
# objects are linked nowhere. They are not part of the default build, which a change to a header
# would slow down; the target norvane_headers builds them all (`make test` does).
#
#   norvane_check_headers(norvane_editor ${headers})

function(norvane_check_headers target)
  set(_sources "")
  foreach(_header IN LISTS ARGN)
    file(RELATIVE_PATH _rel ${PROJECT_SOURCE_DIR}/src ${_header})
    set(_source ${PROJECT_BINARY_DIR}/header-check/${_rel}.cpp)
    file(CONFIGURE OUTPUT ${_source} CONTENT "#include \"${_rel}\"\n")
    list(APPEND _sources ${_source})
  endforeach()
  if(NOT _sources)
    return()
  endif()
  set(_check ${target}_headers)
  add_library(${_check} OBJECT EXCLUDE_FROM_ALL ${_sources})
  add_dependencies(norvane_headers ${_check})
  # The library's own include paths, definitions and options, with what it links.
  target_include_directories(${_check} PRIVATE $<TARGET_PROPERTY:${target},INCLUDE_DIRECTORIES>)
  target_compile_definitions(${_check} PRIVATE $<TARGET_PROPERTY:${target},COMPILE_DEFINITIONS>)
  target_compile_options(${_check} PRIVATE $<TARGET_PROPERTY:${target},COMPILE_OPTIONS>)
  # norvane_deps makes it wait for the generated headers (settings, command ids).
  target_link_libraries(${_check} PRIVATE norvane_deps)
  # Each header alone, never batched with another, which could bring in what it lacks.
  set_target_properties(${_check} PROPERTIES AUTOMOC OFF AUTOUIC OFF UNITY_BUILD OFF)
endfunction()

# The headers of every area and of the modules the platform area builds.
function(norvane_check_all_headers)
  add_custom_target(norvane_headers)
  get_property(_areas GLOBAL PROPERTY NORVANE_AREAS)
  foreach(_area IN LISTS _areas)
    get_target_property(_type norvane_${_area} TYPE)
    if(_type STREQUAL "INTERFACE_LIBRARY")
      continue()
    endif()
    file(GLOB_RECURSE _headers CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${_area}/*.h)
    list(FILTER _headers EXCLUDE REGEX "/module/")
    norvane_check_headers(norvane_${_area} ${_headers})
  endforeach()
  foreach(_module IN ITEMS web:norvane_webengine net:norvane_network keychain:norvane_keychain)
    string(REPLACE ":" ";" _pair ${_module})
    list(GET _pair 0 _folder)
    list(GET _pair 1 _target)
    file(GLOB _headers CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/platform/${_folder}/module/*.h)
    norvane_check_headers(${_target} ${_headers})
  endforeach()
endfunction()
