# Build conventions shared by every library, plugin, program, test and benchmark.

set(CMAKE_CXX_STANDARD 17)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_AUTOMOC ON)
set(CMAKE_AUTORCC ON)
set(CMAKE_AUTOUIC ON)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)

if(NOT CMAKE_BUILD_TYPE AND NOT CMAKE_CONFIGURATION_TYPES)
  set(CMAKE_BUILD_TYPE Release CACHE STRING "Build type" FORCE)
endif()

find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM)
  set(CMAKE_C_COMPILER_LAUNCHER ${CCACHE_PROGRAM})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${CCACHE_PROGRAM})
endif()

# Output tree: programs in bin, shared libraries in lib, plugins in plugins.
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/lib)
set(CMAKE_ARCHIVE_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/lib)
set(KELVARA_PLUGIN_DIR ${CMAKE_BINARY_DIR}/plugins)
set(CMAKE_BUILD_RPATH_USE_ORIGIN ON)
set(CMAKE_SKIP_BUILD_RPATH OFF)
set(CMAKE_BUILD_WITH_INSTALL_RPATH ON)
set(CMAKE_INSTALL_RPATH "$ORIGIN/../lib")

option(KELVARA_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
if(KELVARA_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined)
endif()

# The fuzz targets of fuzz/ (scripts/fuzz.sh), in a build directory of their own: every library carries
# libFuzzer's coverage and the sanitizers; only the targets link libFuzzer's main (-fsanitize=fuzzer).
option(KELVARA_FUZZ "Build the libFuzzer targets of fuzz/ (clang only)" OFF)
if(KELVARA_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "KELVARA_FUZZ needs clang (scripts/fuzz.sh configures clang-14)")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined
                      -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined)
endif()

set(KELVARA_WARNINGS -Wall -Wextra)
# Deprecated Qt API warns; it is not hidden, since the Qwt headers still use some of it.
add_compile_definitions(QT_DEPRECATED_WARNINGS)

function(_kelvara_common target)
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_compile_options(${target} PRIVATE $<$<COMPILE_LANGUAGE:CXX>:${KELVARA_WARNINGS}>)
endfunction()

# mox_add_library(<name> SOURCES ... [PUBLIC libs...] [PRIVATE libs...])
# A shared library lib<name>.so in <build>/lib; headers included as <name>/<Class>.
function(mox_add_library name)
  cmake_parse_arguments(A "" "" "SOURCES;PUBLIC;PRIVATE" ${ARGN})
  add_library(${name} SHARED ${A_SOURCES})
  _kelvara_common(${name})
  target_link_libraries(${name} PUBLIC ${A_PUBLIC} PRIVATE ${A_PRIVATE})
endfunction()

# mox_add_header_library(<name> [PUBLIC libs...]): header-only templates.
function(mox_add_header_library name)
  cmake_parse_arguments(A "" "" "PUBLIC" ${ARGN})
  add_library(${name} INTERFACE)
  target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} INTERFACE ${A_PUBLIC})
endfunction()

# mox_add_plugin(<name> SOURCES ... [LINK libs...]): a MODULE library lib<name>.so in <build>/plugins.
function(mox_add_plugin name)
  cmake_parse_arguments(A "" "" "SOURCES;LINK" ${ARGN})
  add_library(${name} MODULE ${A_SOURCES})
  _kelvara_common(${name})
  target_link_libraries(${name} PRIVATE ${A_LINK})
  set_target_properties(${name} PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${KELVARA_PLUGIN_DIR})
  set_property(GLOBAL APPEND PROPERTY KELVARA_PLUGINS ${name})
endfunction()

# mox_add_program(<name> SOURCES ... [LINK libs...]): a program in <build>/bin.
function(mox_add_program name)
  cmake_parse_arguments(A "" "" "SOURCES;LINK" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  _kelvara_common(${name})
  target_link_libraries(${name} PRIVATE ${A_LINK})
endfunction()

# mox_add_test(<name> SOURCES ... [LINK libs...] [XVFB] [TIMEOUT s] [ENVIRONMENT k=v...] [LABELS l...])
# A Qt Test program in <build>/tests, run through cmake/run-test.sh: fresh XDG directories,
# TZ=UTC, LC_ALL=C.UTF-8, offscreen Qt platform (or an X server with XVFB).
function(mox_add_test name)
  cmake_parse_arguments(A "XVFB" "TIMEOUT" "SOURCES;LINK;ENVIRONMENT;LABELS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  if(KELVARA_SANITIZE)
    target_sources(${name} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/testThreadsExit.cpp)
  endif()
  _kelvara_common(${name})
  target_link_libraries(${name} PRIVATE Qt5::Test ${A_LINK})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  set(mode offscreen)
  if(A_XVFB)
    set(mode xvfb)
  endif()
  add_test(NAME ${name}
           COMMAND ${PROJECT_SOURCE_DIR}/cmake/run-test.sh ${mode} $<TARGET_FILE:${name}>
           WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR})
  if(NOT A_TIMEOUT)
    set(A_TIMEOUT 300)
  endif()
  if(A_XVFB)
    # xvfb-run -a picks a free display by looking at lock files; two starting at once can pick the same.
    set_tests_properties(${name} PROPERTIES RESOURCE_LOCK xvfb)
  endif()
  if(A_LABELS)
    # ctest -L slow runs them, ctest -LE slow leaves them out.
    set_tests_properties(${name} PROPERTIES LABELS "${A_LABELS}")
  endif()
  set_tests_properties(${name} PROPERTIES TIMEOUT ${A_TIMEOUT}
    ENVIRONMENT "KELVARA_BUILD_DIR=${CMAKE_BINARY_DIR};KELVARA_PLUGIN_DIR=${KELVARA_PLUGIN_DIR};LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/cmake/lsan.supp:print_suppressions=0;UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1;ASAN_OPTIONS=detect_leaks=1;${A_ENVIRONMENT}")
endfunction()

# mox_add_bench(<name> SOURCES ... [LINK libs...]): a benchmark program in <build>/bench.
function(mox_add_bench name)
  cmake_parse_arguments(A "" "" "SOURCES;LINK" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  _kelvara_common(${name})
  target_link_libraries(${name} PRIVATE ${A_LINK})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
endfunction()
