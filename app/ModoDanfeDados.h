#pragma once

#include <QString>
#include <QTextStream>

// "varnek --danfe-dados XML": builds the DANFE records from one XML file, without a database (the order-row values
// and settings empty), and prints them in UTF-8: each header field as NAME=value in record order, then each item
// field as ITENS[n].NAME=value and each additional-information line as DADOS_ADICIONAIS[n].INFORMACAO=value
// (n from 1), values as stored with \\ for a backslash, \n for a line feed and \r for a carriage return, so each
// field stays on its own line. A refusal or an unreadable file prints its message on err.
// Returns the process exit code: 0 when built, 1 otherwise.
int danfeDadosMain(const QString& xmlPath, QTextStream& out, QTextStream& err);
