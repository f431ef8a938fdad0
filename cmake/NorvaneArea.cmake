# Every area under src/ is one static library built from all the sources in its folder.
# Areas do not link each other: the program and the test programs link all of them in
# one rescanned group, so areas may call each other's code without link-order worries.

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
target_compile_options(norvane_deps INTERFACE -Wall -Wextra -Wno-unused-parameter -Wno-missing-field-initializers)

set_property(GLOBAL PROPERTY NORVANE_AREAS "")

function(norvane_area name)
  file(GLOB_RECURSE _srcs CONFIGURE_DEPENDS
    ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h ${CMAKE_CURRENT_SOURCE_DIR}/*.ui)
  add_library(norvane_${name} STATIC ${_srcs})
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
  target_link_libraries(norvane_${name} PUBLIC norvane_deps)
  target_precompile_headers(norvane_${name} PRIVATE ${PROJECT_SOURCE_DIR}/src/pch.h)
  set_property(GLOBAL APPEND PROPERTY NORVANE_AREAS norvane_${name})
endfunction()

# The link item that brings in every area library (call after all areas exist).
function(norvane_link_areas target)
  get_property(_areas GLOBAL PROPERTY NORVANE_AREAS)
  list(JOIN _areas "," _joined)
  target_link_libraries(${target} PRIVATE "$<LINK_GROUP:RESCAN,${_joined}>" norvane_deps)
endfunction()
