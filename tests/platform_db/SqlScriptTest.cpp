#include "platform/dbscript/SqlScript.h"

#include <gtest/gtest.h>

namespace {

TEST(DbSqlScript, SplitsOnTheCurrentTerminatorOutsideQuotesAndComments)
{
    const QString script = QStringLiteral(
        "SET SQL DIALECT 3;\n"
        "CREATE DATABASE 'x.fdb';\n"
        "-- a comment; with a semicolon\n"
        "CREATE TABLE A (X VARCHAR(10) DEFAULT ';');\n"
        "/* block; comment */ INSERT INTO A VALUES ('it''s; fine');\n"
        "SET TERM ^ ;\n"
        "CREATE PROCEDURE P AS\nDECLARE N INTEGER;\nBEGIN\n  N = 1;\nEND^\n"
        "SET TERM ; ^\n"
        "COMMIT WORK;\n"
        "SET GENERATOR G TO 5;\n"
        "commit;\n"
        "  ;\n"
        "UPDATE A SET X = 'z'");
    const QStringList statements = splitSqlScript(script);
    ASSERT_EQ(statements.size(), 5) << statements.join(u"\n|\n").toStdString();
    EXPECT_EQ(statements[0], "-- a comment; with a semicolon\nCREATE TABLE A (X VARCHAR(10) DEFAULT ';')");
    EXPECT_EQ(statements[1], "/* block; comment */ INSERT INTO A VALUES ('it''s; fine')");
    EXPECT_EQ(statements[2], "CREATE PROCEDURE P AS\nDECLARE N INTEGER;\nBEGIN\n  N = 1;\nEND");
    EXPECT_EQ(statements[3], "SET GENERATOR G TO 5");   // real SQL, not an isql command
    EXPECT_EQ(statements[4], "UPDATE A SET X = 'z'");
}

} // namespace
