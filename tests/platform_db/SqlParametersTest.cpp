#include "platform/db/SqlParameters.h"

#include <gtest/gtest.h>

namespace {

struct Case {
    const char* sql;
    const char* text;
    QStringList positions;
};

TEST(DbSqlParameters, ReplacesNamesOutsideLiteralsAndComments)
{
    const Case cases[] = {
        {"select * from T where A = :A and B = :b", "select * from T where A = ? and B = ?", {"A", "b"}},
        {"insert into T values (:N, :N * 10, :n)", "insert into T values (?, ? * 10, ?)", {"N", "N", "n"}},
        {"select cast('now' as timestamp) from T where X=:X", "select cast('now' as timestamp) from T where X=?", {"X"}},
        {"select ':A', 'it''s :B', \":C\" from T", "select ':A', 'it''s :B', \":C\" from T", {}},
        {"select 1 -- :A\nfrom T where :B=1", "select 1 -- :A\nfrom T where ?=1", {"B"}},
        {"select /* :A ' */ 1 from T where X = :COD_1$", "select /* :A ' */ 1 from T where X = ?", {"COD_1$"}},
        {"select A::B, X : Y from T", "select A::B, X : Y from T", {}},
        {"where X = :ÇÃO", "where X = ?", {"ÇÃO"}},
        {"select 'unterminated :A", "select 'unterminated :A", {}},
        {"select :A||:B", "select ?||?", {"A", "B"}},
        // A block's parameters are those of its header; in its body the names are its variables.
        {"execute block (PED varchar(8) = :PED, \"AS\" int = :AS) returns (N int) as declare X int; begin\n"
         "select count(*) from T where P = :PED into :N; end",
         "execute block (PED varchar(8) = ?, \"AS\" int = ?) returns (N int) as declare X int; begin\n"
         "select count(*) from T where P = :PED into :N; end",
         {"PED", "AS"}},
        {"EXECUTE /* as */ Block AS begin select :A from T into :B; end",
         "EXECUTE /* as */ Block AS begin select :A from T into :B; end", {}},
        {"select A as B from T where X = :X", "select A as B from T where X = ?", {"X"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        const SqlParameters p = parseSqlParameters(QString::fromUtf8(c.sql));
        EXPECT_EQ(p.text, QString::fromUtf8(c.text));
        QStringList expected;
        for (const QString& name : c.positions)
            expected.append(name);
        EXPECT_EQ(p.positions, expected);
    }
}

TEST(DbSqlParameters, LiteralSqlDoublesQuotesAndRunsFollowTheEngine)
{
    EXPECT_EQ(literalSql(u"O'Brien"), "'O''Brien'");
    EXPECT_EQ(literalSql(u"''"), "''''''");
    EXPECT_EQ(literalSql(u""), "''");

    QStringList runs;
    percorrerSql(u"select 'a''b', \"c'd\" -- e'f\nfrom /* g' */ T", [&](TrechoSql tipo, qsizetype inicio, qsizetype fim) {
        runs << QString::number(int(tipo)) + u':' + QString::number(inicio) + u'-' + QString::number(fim);
    });
    EXPECT_EQ(runs, QStringList({"0:0-7", "1:7-13", "0:13-15", "2:15-20", "0:20-21", "3:21-27", "0:27-33", "3:33-41",
                                 "0:41-43"}));
}

} // namespace
