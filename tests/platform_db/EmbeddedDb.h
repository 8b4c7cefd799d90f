#pragma once
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "support/TempDatabase.h"

#include <QVariantMap>
#include <gtest/gtest.h>

// A fresh embedded database with the test tables, and a connection to it that has not attached yet.
class EmbeddedDb : public ::testing::Test
{
protected:
    EmbeddedDb() { database.configure(connection); }

    static QString testSchema() { return TempDatabase::sourceFile(QStringLiteral("tests/platform_db/test_schema.sql")); }

    // A query on `c` (default: the fixture's connection) with its parameters set.
    Query prepared(const QString& sql, const QVariantMap& params = {}, Connection* c = nullptr)
    {
        Query q(c ? c : &connection);
        q.setSql(sql);
        for (auto it = params.begin(); it != params.end(); ++it)
            q.setParam(it.key(), it.value());
        return q;
    }

    // Runs a statement; gives the rows it changed.
    int exec(const QString& sql, const QVariantMap& params = {}, Connection* c = nullptr)
    {
        return prepared(sql, params, c).execSql();
    }

    // An open query, positioned on its first row.
    Query select(const QString& sql, const QVariantMap& params = {}, Connection* c = nullptr)
    {
        Query q = prepared(sql, params, c);
        q.open();
        return q;
    }

    TempDatabase database{testSchema()};
    Connection connection;
};
