#pragma once
#include <QString>

class QTextStream;

// varnek --painel [ENDERECO:PORTA]: serves the supervisor's panel of this installation (default 127.0.0.1:8088)
// until Ctrl+C or SIGTERM. An address other than this machine's own (loopback) is refused without a token in
// Parametros.ini ([PAINEL] TOKEN=). Exit code 0 when asked to end, 1 when it could not start, 2 for a bad address.
int painelMain(const QString& endereco, QTextStream& out, QTextStream& err);
