# orv_add_test(<name> <label> <sources...>): one test executable whose cases carry the CTest label
# of the namespace they test. Its main (tests/support/TestMain.cpp) sets the headless defaults:
# offscreen video, null sound, a private data folder, ORV_BIN_DIR and ORV_SOURCE_DIR.
function(orv_add_test name label)
  add_executable(${name} ${ARGN})
  target_link_libraries(${name} PRIVATE orv_engine orv_test_support GTest::gtest GTest::gmock)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  gtest_discover_tests(${name}
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/tests
    DISCOVERY_TIMEOUT 60
    PROPERTIES LABELS ${label})
endfunction()

# orv_add_bench(<name> <sources...>): a Google Benchmark executable under build/bench.
function(orv_add_bench name)
  add_executable(${name} ${ARGN})
  target_link_libraries(${name} PRIVATE orv_engine benchmark::benchmark benchmark::benchmark_main)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
endfunction()
