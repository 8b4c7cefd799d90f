#pragma once
#include <QString>

// The program was asked to end (SIGINT, SIGTERM). The signal handler only raises the flag; long work that keeps the
// event loop waiting (a report being laid out, a template's script) looks at it and stops, so the program ends within
// moments instead of when that work is done.
void solicitarEncerramento() noexcept;   // async-signal-safe
bool encerramentoSolicitado() noexcept;
void limparEncerramento() noexcept;      // a new run of the event loop: nothing asked yet

// Why work stopped half-way when the program was asked to end (a report being laid out, a label being sent).
inline QString mensagemEncerramento() { return QStringLiteral("impressão interrompida: o programa está sendo encerrado"); }
