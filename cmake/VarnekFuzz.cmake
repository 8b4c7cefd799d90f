# libFuzzer targets: their sources are compiled again by clang with the fuzzer and the address sanitizer, whatever
# compiler builds the rest, and CTest runs each for a bounded number of inputs over its seed corpus. They belong to
# the test suite, so configuring fails on a machine without the fuzzing compiler instead of leaving them out.
set(varnek_fuzz_needs "The fuzz targets need clang++ with libFuzzer and the address sanitizer (Debian packages clang and libclang-rt-14-dev; scripts/setup installs them)")
if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  set(VARNEK_FUZZ_CXX ${CMAKE_CXX_COMPILER})
else()
  find_program(VARNEK_FUZZ_CXX NAMES clang++ clang++-14)
endif()
if(NOT VARNEK_FUZZ_CXX)
  message(FATAL_ERROR "${varnek_fuzz_needs}: clang++ was not found.")
endif()
if(NOT VARNEK_FUZZ_CXX_WORKS STREQUAL VARNEK_FUZZ_CXX)
  # A clang without the fuzzer runtime is only seen when it links: link an empty target once.
  set(probe ${CMAKE_BINARY_DIR}/CMakeFiles/varnek-fuzz-probe)
  file(WRITE ${probe}.cpp "#include <cstddef>\n#include <cstdint>\n"
                          "extern \"C\" int LLVMFuzzerTestOneInput(const uint8_t*, size_t) { return 0; }\n")
  execute_process(COMMAND ${VARNEK_FUZZ_CXX} -fsanitize=fuzzer,address ${probe}.cpp -o ${probe}
                  RESULT_VARIABLE probe_result OUTPUT_VARIABLE probe_output ERROR_VARIABLE probe_output TIMEOUT 120)
  if(NOT probe_result EQUAL 0)
    message(FATAL_ERROR "${varnek_fuzz_needs}: ${VARNEK_FUZZ_CXX} cannot link a libFuzzer program:\n${probe_output}")
  endif()
  set(VARNEK_FUZZ_CXX_WORKS ${VARNEK_FUZZ_CXX} CACHE INTERNAL "the fuzzing compiler that linked a libFuzzer program")
endif()
pkg_check_modules(VARNEK_FUZZ_QT6CORE REQUIRED Qt6Core)
# scripts/fuzz builds the target "fuzz" (every fuzz target) and runs what tests/fuzz-alvos.tsv of the build folder
# lists: one line per target with its program, input size limit, dictionary and seed folders.
add_custom_target(fuzz)
set(VARNEK_FUZZ_LISTA ${CMAKE_BINARY_DIR}/tests/fuzz-alvos.tsv)
file(WRITE ${VARNEK_FUZZ_LISTA} "")

# varnek_fuzz_target(NAME SOURCES files... [INCLUDES folders...] [LIBS targets...] [LINK flags...] MAX_LEN n
#                    DICT file [SEEDS folders...] [TIMEOUT seconds]): build/tests/NAME and its CTest run, which replays the
# target's corpus (tests/fuzz/corpus/NAME, grown by scripts/fuzz) and the seeds, then tries new inputs. LIBS are
# linked as built by the main compiler. Each source is compiled on its own with the compiler's list of the headers it
# read (a depfile), so a change to any of them, or to a library, builds the target again.
function(varnek_fuzz_target name)
  cmake_parse_arguments(F "" "MAX_LEN;DICT;TIMEOUT" "SOURCES;INCLUDES;LIBS;LINK;SEEDS" ${ARGN})
  set(archives)
  foreach(library ${F_LIBS})
    list(APPEND archives $<TARGET_FILE:${library}>)
  endforeach()
  set(program ${CMAKE_BINARY_DIR}/tests/${name})
  # In the sanitizer configuration the linked archives carry UndefinedBehaviorSanitizer too.
  set(sanitizers -fsanitize=fuzzer,address)
  if(VARNEK_SANITIZERS)
    set(sanitizers -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all)
  endif()
  set(includes -I${PROJECT_SOURCE_DIR}/src)
  foreach(folder ${F_INCLUDES})
    list(APPEND includes -I${folder})
  endforeach()
  set(objects)
  set(index 0)
  foreach(source ${F_SOURCES})
    get_filename_component(base ${source} NAME_WE)
    math(EXPR index "${index} + 1")
    set(object ${CMAKE_CURRENT_BINARY_DIR}/${name}.objetos/${index}-${base}.o)
    add_custom_command(OUTPUT ${object}
      COMMAND ${VARNEK_FUZZ_CXX} -std=c++20 -O1 -g -fPIC ${sanitizers} -fno-omit-frame-pointer
              ${VARNEK_FUZZ_QT6CORE_CFLAGS} ${includes} -MD -MF ${object}.d -c ${source} -o ${object}
      DEPENDS ${source}
      DEPFILE ${object}.d
      COMMENT "Compiling ${base} for the libFuzzer target ${name} with ${VARNEK_FUZZ_CXX}"
      VERBATIM)
    list(APPEND objects ${object})
  endforeach()
  add_custom_command(OUTPUT ${program}
    COMMAND ${VARNEK_FUZZ_CXX} ${sanitizers} ${objects} ${archives} ${F_LINK} ${VARNEK_FUZZ_QT6CORE_LDFLAGS} -o ${program}
    DEPENDS ${objects} ${F_LIBS}
    COMMENT "Linking the libFuzzer target ${name}"
    VERBATIM)
  add_custom_target(${name} ALL DEPENDS ${program})
  add_dependencies(fuzz ${name})
  string(JOIN " " sementes ${F_SEEDS})
  file(APPEND ${VARNEK_FUZZ_LISTA} "${name}\t${program}\t${F_MAX_LEN}\t${F_DICT}\t${sementes}\n")

  set(corpus ${CMAKE_CURRENT_BINARY_DIR}/${name}-corpus)
  file(MAKE_DIRECTORY ${corpus})
  if(NOT F_TIMEOUT)
    set(F_TIMEOUT 180)
  endif()
  set(guardado ${PROJECT_SOURCE_DIR}/tests/fuzz/corpus/${name})
  if(NOT EXISTS ${guardado})
    set(guardado)
  endif()
  add_test(NAME ${name}
    COMMAND ${program} -runs=20000 -max_len=${F_MAX_LEN} -timeout=10 -rss_limit_mb=2048 -print_final_stats=1
            -dict=${F_DICT} ${corpus} ${guardado} ${F_SEEDS})
  # One frame of stack per allocation, as scripts/fuzz runs them: the suite's own unwinding of whole stacks on every
  # allocation (fast_unwind_on_malloc=0) made the allocating targets fifteen times slower and let them reach their
  # time limit. Errors are found the same; run a failing input again by hand for whole stacks.
  set_tests_properties(${name} PROPERTIES TIMEOUT ${F_TIMEOUT} LABELS fuzz
    ENVIRONMENT_MODIFICATION "ASAN_OPTIONS=string_append::malloc_context_size=1")
endfunction()
