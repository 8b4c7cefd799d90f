#pragma once
// Running statements:
//   Query q(&connection);
//   q.setSql({"select NOME_CL from CLIENTE", "where COD_CL = :COD"});
//   q.setParam("COD", 42);
//   q.open();                                   // runs, commits, keeps every row
//   for (q.first(); !q.eof(); q.next())
//       use(q.value("NOME_CL").toString());
//   Query u(&connection);
//   u.setSql("update CLIENTE set NOME_CL = :NOME where COD_CL = :COD");
//   u.setParam("NOME", "Ana"); u.setParam("COD", 42);
//   int changed = u.execSql();                  // committed by itself; failures throw DbError
#include "platform/FieldType.h"
#include "platform/db/SqlParameters.h"
#include "platform/db/StatementResult.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <QVector>
#include <functional>

class Connection;

// One SQL statement with ":NAME" parameters. Each run is a transaction of its own, committed when it succeeds; while a
// ReadTransaction of the connection lives, open() runs in its shared read-only transaction instead.
// The result is a detached snapshot of all rows; later changes in the database do not reach it.
class Query
{
public:
    explicit Query(Connection* connection = nullptr);

    void setConnection(Connection* c) { m_connection = c; }
    Connection* connection() const { return m_connection; }

    // Values of parameters whose name stays in the new text are kept.
    void setSql(const QString& text);
    void setSql(const QStringList& lines);   // lines joined with "\n"
    QString sql() const { return m_sql; }

    QStringList paramNames() const;                       // distinct ":NAME"s in order of first occurrence
    void setParam(const QString& name, const QVariant& v); // binds every occurrence (name case-insensitive)
    QVariant param(const QString& name) const;

    void open();     // runs a statement that returns columns; fetches all rows
    int execSql();   // runs any other statement; returns rows affected (-1 when not counted)
    // Off: execSql and execAll do not ask how many rows the statement changed, a request of its own on a server.
    void setCountRows(bool count) { m_countRows = count; }
    void close();
    // Runs the statements (no cursors) in order in ONE transaction on the first one's connection: all take effect, or
    // none when one fails. `check` sees what each gave back (the rows it changed, the row of an EXECUTE BLOCK's
    // RETURNS or an INSERT ... RETURNING) and may throw DbError to undo them all.
    static void execAll(const QList<const Query*>& statements,
                        const std::function<void(int index, const StatementResult& result)>& check = {});
    // Holds rows that came with another statement (a block that returns what several statements would, told apart
    // by a column) as if open() had fetched them.
    void setResult(QList<FieldDef> fields, QVector<QVector<QVariant>> rows);
    bool isOpen() const { return m_open; }

    const QList<FieldDef>& fields() const { return m_fields; }
    int fieldIndex(const QString& name) const;   // -1 absent, case-insensitive
    int recordCount() const { return int(m_rows.size()); }
    bool isEmpty() const { return m_rows.isEmpty(); }
    void first() { m_current = 0; }
    void next();
    bool eof() const { return m_current >= m_rows.size(); }

    // Current row; null past the last row. An unknown field throws DbError.
    QVariant value(const QString& name) const;
    QVariant value(int column) const;
    bool isNull(const QString& name) const;
    QVariantMap currentRow() const;   // column name -> value; nulls past the last row
    const QVector<QVector<QVariant>>& rows() const { return m_rows; }

private:
    BoundStatement bound(StatementMode mode) const;
    StatementMode executeMode() const { return m_countRows ? StatementMode::Execute : StatementMode::ExecuteUncounted; }
    QString knownParam(const QString& name) const;   // the key of a parameter of this text, or throws
    QVariantList boundValues() const;
    Connection& requireConnection() const;

    Connection* m_connection;
    bool m_countRows = true;
    QString m_sql;
    SqlParameters m_parsed;
    QHash<QString, QVariant> m_values;   // by upper-case name; only parameters given a value
    QList<FieldDef> m_fields;
    QVector<QVector<QVariant>> m_rows;
    qsizetype m_current = 0;
    bool m_open = false;
};
