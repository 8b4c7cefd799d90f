#pragma once
#include <QString>
#include <QStringList>

// The statements of an isql-style script, in order, without their terminators. The terminator is ';' until
// "SET TERM x ;" changes it (for procedure and trigger bodies); terminators inside quotes and comments don't count.
// Lines that only steer isql (SET TERM, SET SQL DIALECT, SET NAMES, SET AUTODDL, COMMIT, CREATE DATABASE, CONNECT)
// are dropped: the database exists already and each statement commits by itself.
QStringList splitSqlScript(const QString& script);

class Attachment;

// Runs every statement of the script on the attachment; a failing statement stops the run with a DbError that
// quotes it.
void runSqlScript(Attachment& attachment, const QString& script);
// The same for a script file (UTF-8).
void runSqlScriptFile(Attachment& attachment, const QString& path);
