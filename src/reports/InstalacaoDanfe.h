#pragma once
#include <QString>
#include <QTextStream>

class Connection;

// The DANFE template's file name in REPORTS (NOMEARQUIVO_RP).
extern const QString kArquivoModeloDanfe;

// Stores the built-in DANFE template in REPORTS as a standard report of the check screen. A row of the same file
// name for that screen gets the template again and keeps its code; otherwise a new row takes the next code of
// COD_REPORTS. Returns the code. Database errors go to the caller.
int instalarModeloDanfe(Connection& conexao);

// "varnek --instalar-danfe BANCO": the same on the database at that path (a plain path opens it embedded,
// "host:/path" goes to a server; user and password from ISC_USER and ISC_PASSWORD, else SYSDBA / masterkey).
// Tells the code on `out`; returns the process exit code.
int instalarDanfeMain(const QString& banco, QTextStream& out, QTextStream& err);
