#pragma once
#include <QString>
#include <QTextStream>

// "varnek --instalar-danfe BANCO [--ativar]": the built-in DANFE template stored in REPORTS of the database at that
// path (reports/InstalacaoDanfe.h; a plain path opens it embedded, "host:/path" goes to a server; user and password
// from ISC_USER and ISC_PASSWORD, else SYSDBA / masterkey). With `ativar` the check screen's document report is
// pointed at it. Tells the code (and the value replaced) on `out`; returns the process exit code.
int instalarDanfeMain(const QString& banco, bool ativar, QTextStream& out, QTextStream& err);
