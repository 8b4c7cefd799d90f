# varnek_test(NAME SOURCES... LIBS... [LABELS...] [TIMEOUT s] [RUN_SERIAL] [FIXTURES...]): a GoogleTest executable
# registered with CTest; FIXTURES names the CTest fixtures (servers started by a setup test) its tests need.
# Tests run with the offscreen Qt platform and know the source, build and sample folders (TestEnvironment.cpp).
find_package(GTest REQUIRED)
include(GoogleTest)
function(varnek_test name)
  cmake_parse_arguments(T "RUN_SERIAL" "TIMEOUT" "SOURCES;LIBS;LABELS;FIXTURES" ${ARGN})
  add_executable(${name} ${T_SOURCES} ${PROJECT_SOURCE_DIR}/cmake/TestEnvironment.cpp)
  target_compile_definitions(${name} PRIVATE VARNEK_TEST_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
                                             VARNEK_TEST_BUILD_DIR="${CMAKE_BINARY_DIR}")
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main Qt6::Core)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 300)
  endif()
  set(props TIMEOUT ${T_TIMEOUT})
  if(T_LABELS)
    list(APPEND props LABELS "${T_LABELS}")
  endif()
  if(T_FIXTURES)
    list(APPEND props FIXTURES_REQUIRED "${T_FIXTURES}")
  endif()
  # Tests that time real keystrokes run alone: a busy neighbour delays the keys they measure.
  if(T_RUN_SERIAL)
    list(APPEND props RUN_SERIAL TRUE)
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ${props})
endfunction()
