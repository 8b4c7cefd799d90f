#pragma once
#include <QString>
#include <QStringList>

// SQL scripts as isql reads them: statements end at the terminator (';' unless "SET TERM x ;" changes it),
// which counts only outside quotes and comments.
QStringList separarComandos(const QString& script);

// Creates a new database at `caminho` (embedded path or "host:/path") and runs the script on it.
// Throws DbError on the first failing statement, naming it.
void criarBancoComScript(const QString& caminho, const QString& usuario, const QString& senha, const QString& script);

// Runs the script's statements, as written (no parameters), on an existing database.
void executarScript(const QString& caminho, const QString& usuario, const QString& senha, const QString& script);
