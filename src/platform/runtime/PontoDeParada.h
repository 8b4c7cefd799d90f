#pragma once

// Fault injection for the crash tests and the shift soak: when the environment variable VARNEK_PARAR_EM names this
// point, the process stops itself there (SIGSTOP), so that a test can kill it (SIGKILL) exactly between two steps
// that must survive a crash, or break its network there before letting it go on (SIGCONT). Without the variable
// nothing happens. The variable is read once, at the first call.
void pontoDeParada(const char* nome);
// Whether a stop point was asked for: the program then installs the seams that reach into lower layers (the
// completion's commit, platform/db/CommitSeam.h).
bool pontosDeParadaPedidos();
