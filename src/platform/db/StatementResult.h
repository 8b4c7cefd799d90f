#pragma once
#include "platform/FieldType.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

enum class StatementMode {
    Query,     // the statement must return columns; every row is fetched
    Execute,   // any statement; only the number of rows it changed is kept
    ExecuteUncounted,   // any statement, nothing kept: on a server one request fewer (the count is a question of its own)
};

// Everything a statement gave back, detached from the database.
struct StatementResult {
    QList<FieldDef> fields;
    QVector<QVector<QVariant>> rows;
    qint64 rowsAffected = 0;   // -1 when not asked for
};

// A statement ready to run: `sql` has one '?' per value; `names` name each '?' for error messages.
struct BoundStatement {
    QString sql;
    QStringList names;
    QVariantList values;
    StatementMode mode = StatementMode::Execute;
};
