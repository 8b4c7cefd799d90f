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
};

// Everything a statement gave back, detached from the database.
struct StatementResult {
    QList<FieldDef> fields;
    QVector<QVector<QVariant>> rows;
    qint64 rowsAffected = 0;
};

// A statement ready to run: `sql` has one '?' per value; `names` name each '?' for error messages.
struct BoundStatement {
    QString sql;
    QStringList names;
    QVariantList values;
    StatementMode mode = StatementMode::Execute;
};
