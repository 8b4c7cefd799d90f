#pragma once
#include <QString>

class QTextStream;

// varnek --resumo-turno [DATA]: each workstation's shift of that day (today without one; DATA as aaaa-mm-dd or
// dd/mm/aaaa) from the scan journals of the installation. Returns the exit code.
int resumoTurnoMain(const QString& data, QTextStream& out, QTextStream& err);
