#pragma once
#include <QString>
#include <QTextStream>

// "varnek --instalar-danfe BANCO": the built-in DANFE template stored in REPORTS of the database at that path
// (reports/InstalacaoDanfe.h; a plain path opens it embedded, "host:/path" goes to a server; user and password from
// ISC_USER and ISC_PASSWORD, else SYSDBA / masterkey). Tells the code on `out`; returns the process exit code.
int instalarDanfeMain(const QString& banco, QTextStream& out, QTextStream& err);
