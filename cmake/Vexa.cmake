# Helpers shared by every folder's CMakeLists.txt.

# Adds every direct child folder of the current folder that holds a CMakeLists.txt, so a new folder
# needs no edit of its parent.
function(vexa_add_child_dirs)
  file(GLOB lists CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}
       ${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt)
  list(SORT lists)
  foreach(list_file ${lists})
    get_filename_component(child ${list_file} DIRECTORY)
    add_subdirectory(${child})
  endforeach()
endfunction()

# vexa_library(<target> [DEPS ...]): a static library of the folder's sources.
# EXCLUDE names files of the folder that belong elsewhere (an executable's main.cpp).
function(vexa_library name)
  cmake_parse_arguments(A "" "" "DEPS;SOURCES;EXCLUDE" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  foreach(ex ${A_EXCLUDE})
    list(REMOVE_ITEM srcs ${CMAKE_CURRENT_SOURCE_DIR}/${ex})
  endforeach()
  add_library(${name} STATIC ${srcs} ${A_SOURCES})
  set_property(GLOBAL APPEND PROPERTY VEXA_LIBRARIES ${name})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${A_DEPS})
endfunction()

# vexa_test(<target> [DEPS ...] [WHOLE_SHARDS n]): one GoogleTest executable of the folder's sources,
# run by ctest offscreen, with the shared test main (QApplication, en_US locale, fixtures).
function(vexa_test name)
  cmake_parse_arguments(A "" "WHOLE_SHARDS" "DEPS;SOURCES" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  add_executable(${name} ${srcs} ${A_SOURCES})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  target_link_libraries(${name} PRIVATE vexa_testsupport ${A_DEPS})
  add_dependencies(${name} vexa_program_folder)
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/tests
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
  # Each case above has a process of its own, where it never meets what an earlier case left (a filter
  # installed, a window open, a static set): the executable is run whole as well, "<target>.whole",
  # labelled "whole". One that would take long runs in WHOLE_SHARDS processes, each of them a share of
  # the cases in their order. They take longest, so they start first.
  if(NOT A_WHOLE_SHARDS)
    set(A_WHOLE_SHARDS 1)
  endif()
  math(EXPR last "${A_WHOLE_SHARDS} - 1")
  foreach(shard RANGE ${last})
    set(whole ${name}.whole)
    if(A_WHOLE_SHARDS GREATER 1)
      math(EXPR number "${shard} + 1")
      set(whole ${name}.whole.${number})
    endif()
    add_test(NAME ${whole} COMMAND ${name})
    set_tests_properties(${whole} PROPERTIES
      WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/tests
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen;GTEST_TOTAL_SHARDS=${A_WHOLE_SHARDS};GTEST_SHARD_INDEX=${shard}"
      LABELS whole
      COST 10000
      TIMEOUT 3000)
  endforeach()
endfunction()

# vexa_bench(<target> [DEPS ...]): a Google Benchmark program in build/bench. The tests run it as a
# check ("<target> --check": a handful of rows, nothing timed) so that a benchmark whose two sides no
# longer do the same work fails them.
function(vexa_bench name)
  cmake_parse_arguments(A "" "" "DEPS;SOURCES" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
  target_link_libraries(${name} PRIVATE benchmark::benchmark ${A_DEPS})
  add_test(NAME ${name} COMMAND ${name} --check)
  set_tests_properties(${name} PROPERTIES LABELS bench ENVIRONMENT QT_QPA_PLATFORM=offscreen)
endfunction()

# Writes the map of the program's libraries (folder, sources, direct dependencies) that the test
# "layering" checks with CheckLayering.cmake. Called once every folder has made its targets.
function(vexa_layering_test)
  get_property(libs GLOBAL PROPERTY VEXA_LIBRARIES)
  set(map "set(VEXA_LIBS ${libs})\nset(SRC ${PROJECT_SOURCE_DIR}/src)\n")
  foreach(lib ${libs})
    get_target_property(dir ${lib} SOURCE_DIR)
    get_target_property(sources ${lib} SOURCES)
    get_target_property(deps ${lib} LINK_LIBRARIES)
    list(FILTER deps EXCLUDE REGEX "^\\$<") # generator expressions (none of ours)
    string(APPEND map "set(${lib}_DIR ${dir})\nset(${lib}_SOURCES ${sources})\nset(${lib}_DEPS ${deps})\n")
  endforeach()
  file(WRITE ${CMAKE_BINARY_DIR}/layering-map.cmake "${map}")
  add_test(NAME layering
    COMMAND ${CMAKE_COMMAND} -DMAP=${CMAKE_BINARY_DIR}/layering-map.cmake -P ${PROJECT_SOURCE_DIR}/cmake/CheckLayering.cmake)
endfunction()
