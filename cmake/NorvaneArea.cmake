# Every area under src/ is one static library built from all the sources in its folder.
# An area names the areas it uses:
#
#   norvane_area(documents DEPENDS editor core utils platform)
#
# and links only those; a higher area never reaches down past what it declares, and a lower
# one cannot reach up at all, because it does not link what lies above it. The layer check
# (scripts/check-layers, run by `make test`) fails on an #include of an undeclared area.

# Libraries and include paths every area may use.
add_library(norvane_deps INTERFACE)
target_link_libraries(norvane_deps INTERFACE
  Qt6::Core Qt6::Gui Qt6::Widgets Qt6::Network Qt6::PrintSupport Qt6::Concurrent Qt6::DBus Qt6::Svg Qt6::Xml
  ${QSCINTILLA_LIBRARY})
target_include_directories(norvane_deps INTERFACE ${PROJECT_SOURCE_DIR}/src ${QSCINTILLA_INCLUDE_DIR})
target_compile_definitions(norvane_deps INTERFACE
  NORVANE_SOURCE_DATA="${PROJECT_SOURCE_DIR}/data"
  NORVANE_VERSION="${PROJECT_VERSION}")
# Tables of rows may leave their trailing fields to their defaults.
target_compile_options(norvane_deps INTERFACE -Wall -Wextra -Wno-missing-field-initializers)
if(NORVANE_WERROR)
  target_compile_options(norvane_deps INTERFACE -Werror)
endif()
if(NORVANE_ASSERTIONS)
  # Qt leaves Q_ASSERT out of every build but Debug unless asked.
  target_compile_definitions(norvane_deps INTERFACE QT_FORCE_ASSERTS)
endif()
if(NORVANE_SANITIZE)
  target_compile_options(norvane_deps INTERFACE
    -O1 -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  target_link_options(norvane_deps INTERFACE -fsanitize=address,undefined)
endif()

# One precompiled header for every area and test program: a target of its own builds it once,
# the others reuse it (norvane_use_pch). Reusing needs the same compile flags, which norvane_deps
# gives every target.
file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/norvane_pch.cpp CONTENT "// Builds src/pch.h.\n")
add_library(norvane_pch OBJECT ${PROJECT_BINARY_DIR}/norvane_pch.cpp)
target_link_libraries(norvane_pch PRIVATE norvane_deps)
set_target_properties(norvane_pch PROPERTIES AUTOMOC OFF AUTOUIC OFF)
target_precompile_headers(norvane_pch PRIVATE ${PROJECT_SOURCE_DIR}/src/pch.h)

function(norvane_use_pch target)
  target_precompile_headers(${target} REUSE_FROM norvane_pch)
endfunction()

set_property(GLOBAL PROPERTY NORVANE_AREAS "")
# The declared areas, one line each ("area: dep dep ..."), for the layer check.
set(NORVANE_LAYERS_FILE ${PROJECT_BINARY_DIR}/layers.txt CACHE INTERNAL "")
file(WRITE ${NORVANE_LAYERS_FILE} "")

function(norvane_area name)
  cmake_parse_arguments(AREA "" "" "DEPENDS;TEMPORARY" ${ARGN})
  file(GLOB_RECURSE _srcs CONFIGURE_DEPENDS
    ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h ${CMAKE_CURRENT_SOURCE_DIR}/*.ui)
  # A module/ folder is a library loaded at run time, built by the area's own CMakeLists.
  list(FILTER _srcs EXCLUDE REGEX "/module/")
  set(_scope PUBLIC)
  if(NOT _srcs)
    # An area whose feature is not built yet has no code; it still takes its place.
    add_library(norvane_${name} INTERFACE)
    set(_scope INTERFACE)
  else()
    add_library(norvane_${name} STATIC ${_srcs})
    norvane_use_pch(norvane_${name})
  endif()
  # When files come or go, moc must look at the list again. The moc step's own dependencies
  # only name the headers it saw last time, so a header added later (by a merge, say) would
  # never be moc'ed in an existing build: drop its time stamp whenever the list changes.
  set(_list ${CMAKE_CURRENT_BINARY_DIR}/norvane_${name}_sources.txt)
  string(JOIN "\n" _content ${_srcs})
  set(_old "")
  if(EXISTS ${_list})
    file(READ ${_list} _old)
  endif()
  if(NOT _old STREQUAL _content)
    file(WRITE ${_list} "${_content}")
    file(REMOVE ${CMAKE_CURRENT_BINARY_DIR}/norvane_${name}_autogen/timestamp)
  endif()
  target_link_libraries(norvane_${name} ${_scope} norvane_deps)
  foreach(_dep IN LISTS AREA_DEPENDS AREA_TEMPORARY)
    target_link_libraries(norvane_${name} ${_scope} norvane_${_dep})
  endforeach()
  set_property(GLOBAL APPEND PROPERTY NORVANE_AREAS ${name})
  string(JOIN " " _deps ${AREA_DEPENDS})
  string(JOIN " " _temp ${AREA_TEMPORARY})
  file(APPEND ${NORVANE_LAYERS_FILE} "${name}: ${_deps} | ${_temp}\n")
endfunction()
