# Adds each sub-folder of DIR that holds a CMakeLists.txt, in name order.
function(varnek_add_areas dir)
  file(GLOB children RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}/${dir} ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*)
  list(SORT children)
  foreach(child ${children})
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/${child}/CMakeLists.txt)
      add_subdirectory(${dir}/${child})
    endif()
  endforeach()
endfunction()

# varnek_test(NAME SOURCES... LIBS...): a GoogleTest executable registered with CTest.
# Tests run with the offscreen Qt platform unless a test sets its own.
find_package(GTest REQUIRED)
include(GoogleTest)
function(varnek_test name)
  cmake_parse_arguments(T "" "TIMEOUT" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main Qt6::Core)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 300)
  endif()
  gtest_discover_tests(${name}
    DISCOVERY_TIMEOUT 60
    PROPERTIES TIMEOUT ${T_TIMEOUT} LABELS "${T_LABELS}"
               ENVIRONMENT "QT_QPA_PLATFORM=offscreen;VARNEK_SOURCE_DIR=${PROJECT_SOURCE_DIR};VARNEK_BUILD_DIR=${CMAKE_BINARY_DIR};VARNEK_SAMPLES_DIR=${PROJECT_SOURCE_DIR}/../shared/nfe-samples")
endfunction()
