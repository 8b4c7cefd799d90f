# The sanitizer configuration (scripts/build --sanitizadores, folder build-asan): everything, fuzz targets included,
# is compiled by one clang with AddressSanitizer and UndefinedBehaviorSanitizer, so the archives the fuzz targets link
# and the programs the tests start agree. Undefined behaviour ends the program at its first report; leaks are
# checked at exit (ASan's default on Linux; scripts/test names the suppressions of third-party libraries).
if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  message(FATAL_ERROR "VARNEK_SANITIZERS needs clang (CMAKE_C_COMPILER=clang, CMAKE_CXX_COMPILER=clang++)")
endif()
set(VARNEK_SANITIZER_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
# -O1: the suite runs several times faster than unoptimised code, and the reports keep their lines.
add_compile_options(-O1 ${VARNEK_SANITIZER_FLAGS})
add_link_options(${VARNEK_SANITIZER_FLAGS})
