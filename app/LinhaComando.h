#pragma once
#include <optional>

// The program's command line. Without a mode option the station window opens (nullopt: the caller opens it);
// otherwise the mode runs and its exit code comes back. --help lists every option, one a line; --version prints
// the version stored in the program file; an unknown option, a missing value or a wrong number of arguments is
// refused with exit code 2. The options are the table in LinhaComando.cpp: a new one is one row there.
std::optional<int> executarLinhaComando(int& argc, char* argv[]);
