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
# Tests run with the offscreen Qt platform and know the source, build and sample folders (TestEnvironment.cpp).
find_package(GTest REQUIRED)
include(GoogleTest)
function(varnek_test name)
  cmake_parse_arguments(T "" "TIMEOUT" "SOURCES;LIBS;LABELS" ${ARGN})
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
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ${props})
endfunction()

# varnek_fuzz_test(NAME SOURCES... [DEPENDS...] [LIBS...] [LINK...] [ARGS...] [SEEDS...]): a libFuzzer program
# compiled by clang++ with the address sanitizer from SOURCES, linked with the built static LIBS and the LINK flags,
# and a CTest test (label fuzz) running it with ARGS on a corpus in the build folder and the SEEDS folders.
function(varnek_fuzz_test name)
  cmake_parse_arguments(F "" "" "SOURCES;DEPENDS;LIBS;LINK;ARGS;SEEDS" ${ARGN})
  if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    set(clangxx ${CMAKE_CXX_COMPILER})
  else()
    find_program(VARNEK_CLANGXX NAMES clang++ clang++-14)
    set(clangxx ${VARNEK_CLANGXX})
  endif()
  pkg_check_modules(VARNEK_FUZZ_QT6CORE Qt6Core)
  if(NOT clangxx OR NOT VARNEK_FUZZ_QT6CORE_FOUND)
    message(STATUS "${name}: clang++ or Qt6Core pkg-config not found; the fuzz test is not built")
    return()
  endif()
  set(arquivos)
  foreach(biblioteca ${F_LIBS})
    list(APPEND arquivos $<TARGET_FILE:${biblioteca}>)
  endforeach()
  set(programa ${CMAKE_BINARY_DIR}/tests/${name})
  add_custom_command(OUTPUT ${programa}
    COMMAND ${clangxx} -std=c++20 -O1 -g -fPIC -fsanitize=fuzzer,address -fno-omit-frame-pointer
            ${VARNEK_FUZZ_QT6CORE_CFLAGS} -I${PROJECT_SOURCE_DIR}/src ${F_SOURCES} ${arquivos}
            ${F_LINK} ${VARNEK_FUZZ_QT6CORE_LDFLAGS} -o ${programa}
    DEPENDS ${F_SOURCES} ${F_DEPENDS} ${F_LIBS}
    COMMENT "Building the libFuzzer target ${name} with ${clangxx}"
    VERBATIM)
  add_custom_target(${name} ALL DEPENDS ${programa})
  set(corpus ${CMAKE_CURRENT_BINARY_DIR}/${name}-corpus)
  file(MAKE_DIRECTORY ${corpus})
  add_test(NAME ${name}
    COMMAND ${programa} -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 ${F_ARGS} ${corpus} ${F_SEEDS})
  set_tests_properties(${name} PROPERTIES TIMEOUT 240 LABELS fuzz)
endfunction()
