# Helpers that give every folder of src/ one library target and every test folder one test program.

function(zarezora_compile_options target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wshadow)
  if(ZAREZORA_WARNINGS_AS_ERRORS)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  if(ZAREZORA_SANITIZERS OR ZAREZORA_FUZZ)
    target_compile_options(${target} PRIVATE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    target_link_options(${target} PUBLIC -fsanitize=address,undefined)
  endif()
  if(ZAREZORA_FUZZ)
    # The libraries carry the fuzzer's coverage counters; only the fuzz targets link its driver.
    target_compile_options(${target} PRIVATE -fsanitize=fuzzer-no-link)
  endif()
  if(ZAREZORA_CLANG_TIDY)
    set_target_properties(${target} PROPERTIES CXX_CLANG_TIDY "clang-tidy-14")
  endif()
endfunction()

# zarezora_library(<target> [DEPS <targets...>])
# Builds every .cpp file of the calling folder into a static library. Headers are included
# from the src/ root, e.g. "engine/core/GameObject.h".
function(zarezora_library target)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  if(sources)
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC "${PROJECT_SOURCE_DIR}/src")
    target_link_libraries(${target} PUBLIC ${ARG_DEPS})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE "${PROJECT_SOURCE_DIR}/src")
    target_link_libraries(${target} INTERFACE ${ARG_DEPS})
  endif()
  if(sources)
    zarezora_compile_options(${target})
  endif()
endfunction()

# zarezora_test(<name> [DEPS <targets...>] [PROPERTIES <CTest properties...>])
# Builds every .cpp file of the calling test folder into one GoogleTest program and registers
# each test case with CTest, with the given properties. Tests run from the build folder, with assets
# in reach.
function(zarezora_test name)
  cmake_parse_arguments(ARG "" "" "DEPS;PROPERTIES" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  if(NOT sources)
    message(STATUS "${name}: no test sources yet in ${CMAKE_CURRENT_SOURCE_DIR}, skipped")
    return()
  endif()
  add_executable(${name} ${sources} "${PROJECT_SOURCE_DIR}/tests/support/TestEnvironment.cpp")
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gmock GTest::gtest_main)
  target_include_directories(${name} PRIVATE "${PROJECT_SOURCE_DIR}/tests")
  target_compile_definitions(${name} PRIVATE
    ZAREZORA_SOURCE_DIR="${PROJECT_SOURCE_DIR}" ZAREZORA_ASSETS_DIR="${ZAREZORA_ASSETS_DIR}")
  zarezora_compile_options(${name})
  # Exported symbols let the engine log name the frames of a stack trace.
  target_link_options(${name} PRIVATE -rdynamic)
  include(GoogleTest)
  # The drivers and the assets folder are set by tests/support/TestEnvironment.cpp, in every program.
  if(ARG_PROPERTIES)
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ${ARG_PROPERTIES})
  else()
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60)
  endif()
endfunction()

# zarezora_benchmark(<name> SOURCES <files...> [DEPS <targets...>])
# One Google Benchmark program, built into build/bench/ and run by hand, never by CTest.
function(zarezora_benchmark name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark_main)
  target_compile_definitions(${name} PRIVATE
    ZAREZORA_SOURCE_DIR="${PROJECT_SOURCE_DIR}" ZAREZORA_ASSETS_DIR="${ZAREZORA_ASSETS_DIR}")
  zarezora_compile_options(${name})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/bench")
endfunction()
