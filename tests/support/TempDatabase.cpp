/*
 * Creates an embedded database file in a temporary folder and fills it with scripts, every access
 * using the one login built by loginFor; configure points a Connection at the same file with
 * matching parameters.
 */
#include "support/TempDatabase.h"

#include "platform/db/Attachment.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/dbscript/SqlScript.h"

namespace {

// The final 3 is the SQL dialect, matching SQLDialect=3 in connectionParams.
DatabaseLogin loginFor(const QString& path)
{
    return DatabaseLogin{path, QStringLiteral("SYSDBA"), QStringLiteral("masterkey"), 3};
}

} // namespace

TempDatabase::TempDatabase()
{
    // The folder is checked before anything is created in it.
    if (!m_dir.isValid())
        throw DbError(QStringLiteral("Não foi possível criar a pasta temporária do banco: %1").arg(m_dir.errorString()));
    m_path = m_dir.filePath(QStringLiteral("varnek.fdb"));
    Attachment::create(loginFor(m_path), false);
}

// The delegated constructor finishes first, so when the script throws, the destructor still
// removes the folder and its database.
TempDatabase::TempDatabase(const QString& scriptPath)
    : TempDatabase()
{
    runScriptFile(scriptPath);
}

QString TempDatabase::schemaScript()
{
    return sourceFile(QStringLiteral("db/schema.sql"));
}

QString TempDatabase::sourceFile(const QString& relativePath)
{
    // The environment variable overrides the source path fixed at build time.
    const QString root = qEnvironmentVariable("VARNEK_SOURCE_DIR", QStringLiteral(VARNEK_SOURCE_DIR_DEFAULT));
    return root + u'/' + relativePath;
}

QStringList TempDatabase::connectionParams() const
{
    const DatabaseLogin login = loginFor(m_path);
    return {QStringLiteral("Database=") + login.database, QStringLiteral("User_Name=") + login.user,
            QStringLiteral("Password=") + login.password, QStringLiteral("SQLDialect=3")};
}

void TempDatabase::configure(Connection& connection) const
{
    connection.close();
    connection.settings().params = connectionParams();
}

void TempDatabase::runScriptFile(const QString& scriptPath) const
{
    // Each call makes a fresh attachment with the same login.
    runSqlScriptFile(*Attachment::attach(loginFor(m_path)), scriptPath);
}

void TempDatabase::runScript(const QString& script) const
{
    runSqlScript(*Attachment::attach(loginFor(m_path)), script);
}
