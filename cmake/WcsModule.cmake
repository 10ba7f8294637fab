# Helpers shared by the host library, the modules, tests and benchmarks.

# Build speed (docs/build.md). Every target of the project goes through
# wcs_lean_target: sources compile in unity batches, so the headers they share
# are parsed once per batch instead of once per file, and the standard, host
# and test-framework headers come precompiled. One precompiled header serves
# all libraries and one all test suites, since their flags match.
option(WCS_UNITY_BUILD "Compile each target's sources in unity batches" ON)
option(WCS_PRECOMPILE_HEADERS "Precompile the standard, host and GoogleTest headers" ON)
set(WCS_UNITY_BATCH_SIZE 16 CACHE STRING "Sources per unity batch")
# The project's own code builds free of warnings (-Wall -Wextra): a new one
# fails the build of its target. Only the project's targets get it; system
# headers (Qt, Boost, GoogleTest ...) are outside it, as their warnings are.
# The clang build of the fuzz target warns otherwise and leaves it off.
if(WCS_FUZZ)
  option(WCS_WERROR "Treat warnings in the project's own code as errors" OFF)
else()
  option(WCS_WERROR "Treat warnings in the project's own code as errors" ON)
endif()

# ccache reuses objects compiled with a precompiled header only with this
# sloppiness; paths below the source folder are hashed relative to it, so
# clones in other folders share the cache.
foreach(_lang C CXX)
  if(CMAKE_${_lang}_COMPILER_LAUNCHER MATCHES "ccache$")
    set(CMAKE_${_lang}_COMPILER_LAUNCHER env CCACHE_SLOPPINESS=pch_defines,time_macros
        CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} ${CMAKE_${_lang}_COMPILER_LAUNCHER})
  endif()
endforeach()

# Headers that most sources include, directly or through the host's headers.
set(WCS_PCH_HEADERS
  <algorithm> <array> <cmath> <cstdint> <cstdio> <cstdlib> <cstring> <cwctype>
  <filesystem> <fstream> <functional> <map> <memory> <optional> <set> <string>
  <string_view> <unordered_map> <utility> <vector>
  ${PROJECT_SOURCE_DIR}/host/base/RxClass.h
  ${PROJECT_SOURCE_DIR}/host/database/BlockTableRecord.h
  ${PROJECT_SOURCE_DIR}/host/database/Database.h
  ${PROJECT_SOURCE_DIR}/host/database/Entity.h
  ${PROJECT_SOURCE_DIR}/host/database/ObjectGuard.h
  ${PROJECT_SOURCE_DIR}/host/database/entities/Line.h
  ${PROJECT_SOURCE_DIR}/host/filer/DwgFiler.h
  ${PROJECT_SOURCE_DIR}/host/filer/DxfFiler.h
  ${PROJECT_SOURCE_DIR}/host/geometry/Matrix3d.h
  ${PROJECT_SOURCE_DIR}/host/platform/CodePage.h
  ${PROJECT_SOURCE_DIR}/host/platform/CommandLineOutput.h
  ${PROJECT_SOURCE_DIR}/host/platform/Format.h
  ${PROJECT_SOURCE_DIR}/host/platform/Path.h
  ${PROJECT_SOURCE_DIR}/host/platform/TextCase.h)
set(WCS_TEST_PCH_HEADERS ${WCS_PCH_HEADERS} <gtest/gtest.h> <gmock/gmock.h>)

# kind: LIBRARY (the host library, modules, static libraries), TEST
# (GoogleTest suites) or PROGRAM (programs and benchmarks: batches only, they
# are few files each).
function(wcs_lean_target target kind)
  if(WCS_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  if(WCS_UNITY_BUILD)
    set_target_properties(${target} PROPERTIES
      UNITY_BUILD ON
      UNITY_BUILD_BATCH_SIZE ${WCS_UNITY_BATCH_SIZE})
    # GCC warns when a type of an included file uses the anonymous namespace
    # (a fixture of a test, a field of a private struct); in a batch every
    # source is an included file.
    target_compile_options(${target} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
  endif()
  if(NOT WCS_PRECOMPILE_HEADERS OR kind STREQUAL "PROGRAM")
    return()
  endif()
  if(kind STREQUAL "LIBRARY")
    if(NOT TARGET wcs_library_pch)
      _wcs_pch_holder(wcs_library_pch PIC ${WCS_PCH_HEADERS})
    endif()
    set_target_properties(${target} PROPERTIES PRECOMPILE_HEADERS_REUSE_FROM wcs_library_pch)
  elseif(kind STREQUAL "TEST")
    if(NOT TARGET wcs_test_pch)
      _wcs_pch_holder(wcs_test_pch PIE ${WCS_TEST_PCH_HEADERS})
      target_link_libraries(wcs_test_pch PRIVATE GTest::gtest GTest::gmock)
    endif()
    set_target_properties(${target} PROPERTIES PRECOMPILE_HEADERS_REUSE_FROM wcs_test_pch)
  else()
    message(FATAL_ERROR "wcs_lean_target: unknown kind ${kind}")
  endif()
  # A precompiled header that no longer fits the target's flags is skipped
  # silently, and the build slows down; say so instead.
  target_compile_options(${target} PRIVATE -Winvalid-pch)
endfunction()

# An object library that only makes a precompiled header for other targets,
# compiled as their sources are: position-independent code for libraries
# (PIC), position-independent executable code for executables (PIE). It
# defines no macros of its own: GCC refuses a precompiled header made with a
# macro that the user lacks (such as a library's <name>_EXPORTS).
function(_wcs_pch_holder name code)
  set(_src ${CMAKE_BINARY_DIR}/${name}.cpp)
  file(CONFIGURE OUTPUT ${_src} CONTENT "// Holder of a shared precompiled header.\n")
  add_library(${name} OBJECT ${_src})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  if(code STREQUAL "PIE")
    set_target_properties(${name} PROPERTIES POSITION_INDEPENDENT_CODE OFF)
    target_compile_options(${name} PRIVATE ${CMAKE_CXX_COMPILE_OPTIONS_PIE})
  endif()
  target_precompile_headers(${name} PRIVATE ${ARGN})
  # The precompiled header records the absolute paths of the headers it holds;
  # taken from the cache of a clone in another folder, it would bring that
  # clone's headers along and every batch would define the host twice. It is
  # two compilations per build, so it is never cached.
  set_target_properties(${name} PROPERTIES CXX_COMPILER_LAUNCHER "")
endfunction()

# Sources of a folder tree; new files are picked up at build time, so parallel
# work on separate folders never edits the same list.
function(wcs_glob_sources out)
  file(GLOB_RECURSE _srcs CONFIGURE_DEPENDS ${ARGN})
  set(${out} ${_srcs} PARENT_SCOPE)
endfunction()

# What the staged application folder holds finds the libraries of the build
# only through its own place ($ORIGIN, or a folder below it), never through
# the build folder's absolute path, which CMake adds to a build's search
# path by default: a copy of the folder (tests and benchmarks make them)
# would load a library from there if someone else could put one there (a
# build under /tmp since removed).
function(wcs_origin_only name rpath)
  set_target_properties(${name} PROPERTIES
    BUILD_WITH_INSTALL_RPATH ON
    INSTALL_RPATH "${rpath}")
endfunction()

# A deliverable module: a shared library named exactly as the deliverable
# (no "lib" prefix), loaded by the host from the release folder, finding its
# sibling libraries through $ORIGIN and nowhere else (wcs_origin_only).
function(wcs_add_module name)
  add_library(${name} SHARED ${ARGN})
  set_target_properties(${name} PROPERTIES PREFIX "")
  wcs_origin_only(${name} "$ORIGIN")
  target_link_libraries(${name} PRIVATE cadhost_core)
  wcs_lean_target(${name} LIBRARY)
endfunction()

# A GoogleTest suite; each test case becomes one CTest test.
function(wcs_add_test_suite name)
  add_executable(${name} ${ARGN})
  target_link_libraries(${name} PRIVATE GTest::gtest GTest::gtest_main GTest::gmock)
  wcs_lean_target(${name} TEST)
  set_target_properties(${name} PROPERTIES
    RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests
    BUILD_RPATH "${WCS_RELEASE_DIR}")
  # Each test runs in a temporary folder of its own (TMPDIR, with the host's
  # registry in it): what a test writes into the temporary folder (the
  # automatic-save folder among it) is never the user's, and copies of one
  # test never meet. A runner the folder gave (the desktop's virtual X
  # server) runs inside it.
  get_target_property(_runner ${name} CROSSCOMPILING_EMULATOR)
  if(NOT _runner)
    set(_runner "")
  endif()
  set_target_properties(${name} PROPERTIES CROSSCOMPILING_EMULATOR
    "${PROJECT_SOURCE_DIR}/tests/own-temp-folder.sh;${name};${_runner}")
  # A test's CTest name is its own name: the suite, the test and the
  # instance's name or number, never a printed parameter. A parameter without
  # a printer prints as its bytes, pointers included, which change from run
  # to run; a typed test reads Suite.Test<N> for the suite's N-th type.
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST NO_PRETTY_VALUES NO_PRETTY_TYPES
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  # The environment goes on after discovery: a list given through the
  # discovery's PROPERTIES loses all but its first entry.
  set(_env "WCS_SOURCE_DIR=${CMAKE_SOURCE_DIR};WCS_BINARY_DIR=${CMAKE_BINARY_DIR};WCS_APP_DIR=${WCS_APP_DIR}")
  file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/${name}_env.cmake
"foreach(_t IN LISTS ${name}_TESTS)
  set_tests_properties(\"\${_t}\" PROPERTIES ENVIRONMENT \"${_env}\")
endforeach()
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${CMAKE_CURRENT_BINARY_DIR}/${name}_env.cmake)
endfunction()
