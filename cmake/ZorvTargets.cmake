# Shared settings for every target of the project. Only what a consumer must share (the
# include root, the sanitizers) is public; warnings stay private to this project's own
# targets, so that a project embedding this one keeps its own.
add_library(zorv_options INTERFACE)
target_include_directories(zorv_options INTERFACE $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}/src>)
if(ZORV_SANITIZE)
  target_compile_options(zorv_options INTERFACE -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  target_link_options(zorv_options INTERFACE -fsanitize=address,undefined)
endif()

set(ZORV_WARNINGS -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Woverloaded-virtual
    $<$<BOOL:${ZORV_WERROR}>:-Werror>)

# zorv_warnings(<target>): this project's warning flags on one of its own targets.
function(zorv_warnings target)
  target_compile_options(${target} PRIVATE ${ZORV_WARNINGS})
endfunction()

# The sanitized test build makes shared libraries: static ones copy the same instrumented code
# into each of some seventy test programs, and that build then needs several times the disk.
if(ZORV_SHARED_LIBS)
  set(ZORV_LIBRARY_TYPE SHARED)
else()
  set(ZORV_LIBRARY_TYPE STATIC)
endif()

# zorv_library(<name> [DEPS <targets>...] [SOURCES <files>...])
# A library made of every .cpp of the calling folder (not of its subfolders) unless SOURCES names them.
function(zorv_library name)
  cmake_parse_arguments(ARG "" "" "DEPS;SOURCES" ${ARGN})
  if(ARG_SOURCES)
    set(sources ${ARG_SOURCES})
  else()
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  endif()
  add_library(${name} ${ZORV_LIBRARY_TYPE} ${sources})
  target_link_libraries(${name} PUBLIC zorv_options ${ARG_DEPS})
  zorv_warnings(${name})
endfunction()

# The one precompiled GoogleTest header of the test programs (made before the first of them).
function(zorv_gtest_pch)
  if(NOT TARGET zorv_gtest_pch)
    file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/zorv_gtest_pch.cpp CONTENT "// the precompiled header's own unit\n")
    add_library(zorv_gtest_pch OBJECT ${CMAKE_BINARY_DIR}/zorv_gtest_pch.cpp)
    target_link_libraries(zorv_gtest_pch PRIVATE zorv_options GTest::gtest)
    zorv_warnings(zorv_gtest_pch)
    target_compile_options(zorv_gtest_pch PRIVATE -fPIC)
    target_precompile_headers(zorv_gtest_pch PRIVATE <gtest/gtest.h>)
  endif()
endfunction()

# zorv_gtest(<name> DEPS <targets>...): one test program from every .cpp of the calling folder.
# CTest runs it as one entry per source file (the suites that file defines, through a
# GoogleTest filter): each entry pays the sanitizers' start-up once for many cases, and the
# entries still run in parallel.
function(zorv_gtest name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  zorv_gtest_pch()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE zorv_test_support GTest::gtest GTest::gmock GTest::gtest_main ${ARG_DEPS})
  zorv_warnings(${name})
  # Every test file includes GoogleTest: parse it once for every program. One header serves
  # them all when they compile alike, so the Qt programs' position-independent code is everyone's.
  target_compile_options(${name} PRIVATE -fPIC)
  target_precompile_headers(${name} REUSE_FROM zorv_gtest_pch)

  # The suites are read from the sources: a changed source configures again.
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${sources})
  set(seen_suites)
  set(all_filters)
  foreach(source IN LISTS sources)
    file(READ ${source} text)
    string(REGEX MATCHALL "(^|\n)[ \t]*(TEST|TEST_F|TEST_P|TYPED_TEST)\\([ \t\n]*[A-Za-z_0-9]+" hits "${text}")
    set(filter)
    foreach(hit IN LISTS hits)
      string(REGEX REPLACE ".*\\([ \t\n]*" "" suite "${hit}")
      if(NOT suite IN_LIST seen_suites)
        list(APPEND seen_suites ${suite})
        # Plain and fixture cases, value-parameterised instances, typed cases.
        string(APPEND filter ":${suite}.*:*/${suite}.*:${suite}/*")
      endif()
    endforeach()
    if(filter)
      string(SUBSTRING "${filter}" 1 -1 filter)
      get_filename_component(stem ${source} NAME_WE)
      add_test(NAME ${name}.${stem} COMMAND ${name} --gtest_filter=${filter})
      set_tests_properties(${name}.${stem} PROPERTIES TIMEOUT 300 LABELS ${name})
      string(APPEND all_filters ":${filter}")
    endif()
  endforeach()
  # A case that no entry above runs (a suite named through a macro) fails this one.
  if(all_filters)
    string(SUBSTRING "${all_filters}" 1 -1 all_filters_trimmed)
    add_test(NAME ${name}.unlisted COMMAND ${name} --gtest_filter=-${all_filters_trimmed})
    set_tests_properties(${name}.unlisted PROPERTIES TIMEOUT 60 LABELS ${name}
                         PASS_REGULAR_EXPRESSION "Running 0 tests")
  endif()
endfunction()
