# Shared settings for every target of the project.
add_library(zorv_options INTERFACE)
target_include_directories(zorv_options INTERFACE $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}/src>)
target_compile_options(zorv_options INTERFACE -Wall -Wextra -Wpedantic $<$<BOOL:${ZORV_WERROR}>:-Werror>)
if(ZORV_SANITIZE)
  target_compile_options(zorv_options INTERFACE -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  target_link_options(zorv_options INTERFACE -fsanitize=address,undefined)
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
  add_library(${name} STATIC ${sources})
  target_link_libraries(${name} PUBLIC zorv_options ${ARG_DEPS})
endfunction()

# zorv_gtest(<name> DEPS <targets>...): one test program from every .cpp of the calling folder,
# each GoogleTest case a CTest test.
function(zorv_gtest name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE zorv_test_support GTest::gtest GTest::gmock GTest::gtest_main ${ARG_DEPS})
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
                       PROPERTIES TIMEOUT 120 LABELS ${name})
endfunction()
