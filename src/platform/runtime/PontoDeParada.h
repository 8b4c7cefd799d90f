#pragma once

// Fault injection for the crash tests and the shift soak: when the environment variable VARNEK_PARAR_EM names this
// point, the process stops itself there (SIGSTOP), so that a test can kill it (SIGKILL) exactly between two steps
// that must survive a crash, or break its network there before letting it go on (SIGCONT). Without the variable
// nothing happens.
void pontoDeParada(const char* nome);
