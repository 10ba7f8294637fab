# Helpers shared by the host library, the modules, tests and benchmarks.

# Sources of a folder tree; new files are picked up at build time, so parallel
# work on separate folders never edits the same list.
function(wcs_glob_sources out)
  file(GLOB_RECURSE _srcs CONFIGURE_DEPENDS ${ARGN})
  set(${out} ${_srcs} PARENT_SCOPE)
endfunction()

# A deliverable module: a shared library named exactly as the deliverable
# (no "lib" prefix), loaded by the host from the release folder, finding its
# sibling libraries through $ORIGIN.
function(wcs_add_module name)
  add_library(${name} SHARED ${ARGN})
  set_target_properties(${name} PROPERTIES
    PREFIX ""
    BUILD_RPATH "$ORIGIN"
    INSTALL_RPATH "$ORIGIN")
  target_link_libraries(${name} PRIVATE cadhost_core)
endfunction()

# A GoogleTest suite; each test case becomes one CTest test.
function(wcs_add_test_suite name)
  add_executable(${name} ${ARGN})
  target_link_libraries(${name} PRIVATE GTest::gtest GTest::gtest_main GTest::gmock)
  set_target_properties(${name} PROPERTIES
    RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests
    BUILD_RPATH "${WCS_RELEASE_DIR}")
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  # The environment goes on after discovery: a list given through the
  # discovery's PROPERTIES loses all but its first entry. Each test gets a
  # registry store of its own, so tests running side by side never see each
  # other's keys.
  set(_env "WCS_SOURCE_DIR=${CMAKE_SOURCE_DIR};WCS_BINARY_DIR=${CMAKE_BINARY_DIR};WCS_APP_DIR=${WCS_APP_DIR}")
  file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/${name}_env.cmake
"foreach(_t IN LISTS ${name}_TESTS)
  string(MAKE_C_IDENTIFIER \"\${_t}\" _id)
  set_tests_properties(\"\${_t}\" PROPERTIES ENVIRONMENT
    \"${_env};CADHOST_REGISTRY=${CMAKE_BINARY_DIR}/tests/registry/\${_id}\")
endforeach()
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${CMAKE_CURRENT_BINARY_DIR}/${name}_env.cmake)
endfunction()
