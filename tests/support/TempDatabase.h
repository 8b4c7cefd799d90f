#pragma once
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

class Connection;

// A new database file for the embedded engine, in a temporary folder of its own that goes away with the object.
// Created like the ERP's database (page size 8192, dialect 3, default character set WIN1252), then filled by the
// given script file or script text. Failures throw DbError.
class TempDatabase
{
public:
    TempDatabase();   // empty database
    explicit TempDatabase(const QString& scriptPath);

    // The project's schema, db/schema.sql of the source tree.
    static QString schemaScript();
    // A file of the source tree (VARNEK_SOURCE_DIR, else where this was built from), by its relative path.
    static QString sourceFile(const QString& relativePath);

    const QString& path() const { return m_path; }
    // Parameter lines for a connection to this database.
    QStringList connectionParams() const;
    void configure(Connection& connection) const;

    void runScriptFile(const QString& scriptPath) const;
    void runScript(const QString& script) const;

private:
    QTemporaryDir m_dir;
    QString m_path;
};
