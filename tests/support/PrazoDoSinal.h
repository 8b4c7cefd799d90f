#pragma once

// How long a test lets a program take to end after SIGTERM or SIGINT. The program's own goal is 2 s. In the sanitizer
// build the leak check also runs as the process exits (0.2 s alone, near 0.9 s on a loaded 2-core machine, more on a
// slower one): time of the sanitizer, not a wait of the program, so that build gets 8 s more.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VARNEK_TESTE_COM_ASAN
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(VARNEK_TESTE_COM_ASAN)
inline constexpr int prazoDoSinalMs = 10000;
#else
inline constexpr int prazoDoSinalMs = 2000;
#endif
