#pragma once

#include <QString>
#include <QTextStream>

// "varnek --danfe-dados XML": builds the DANFE records from one XML file, without a database (the order-row values
// and settings empty), and prints them in UTF-8 as textoRegistrosDanfe writes them. A refusal or an unreadable file
// prints its message on err.
// Returns the process exit code: 0 when built, 1 otherwise.
int danfeDadosMain(const QString& xmlPath, QTextStream& out, QTextStream& err);
