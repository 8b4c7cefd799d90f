/*
 * Exercises Query against a fresh embedded database with the test tables, one per test, since the
 * EmbeddedDb fixture builds its TempDatabase and connection anew for each case. Most cases go
 * through the fixture's prepared, exec and select helpers, which build a Query on the fixture's
 * connection (or another one passed in), bind a map of parameters and then run or open it. The
 * checks cover how named parameters are found and bound, exact decimals, dates and times, blobs,
 * Windows-1252 text, field descriptions, navigation over fetched rows, row counts and commits,
 * execute blocks, refused transaction commands, engine errors and the all-or-nothing behaviour of
 * Query::execAll.
 */
#include "EmbeddedDb.h"
#include "DecimalPrinter.h"

#include "platform/db/DbError.h"

#include <QDateTime>

namespace {

// Parses a decimal literal for the tests; it dereferences the parse result unchecked, so callers
// pass only text that parses.
Decimal dec(const char* text)
{
    return *Decimal::parse(QString::fromLatin1(text));
}

// Wraps the parsed Decimal in a QVariant so it binds as an exact decimal, not as text or a double.
QVariant decVar(const char* text)
{
    return QVariant::fromValue(dec(text));
}

// --- parameters ---------------------------------------------------------------------------------------------------

TEST_F(EmbeddedDb, RepeatedParameterIsBoundAtEveryOccurrence)
{
    // Built by hand rather than through prepared, so the parameter list can be checked before any
    // value is set.
    Query insert(&connection);
    insert.setSql("insert into ITEM (ID, GRANDE, NOME) values (:N, :N * 10, 'item ' || :n)");
    // :N, :N and :n are one parameter: names match without regard to case and each name is listed
    // once.
    EXPECT_EQ(insert.paramNames(), QStringList{"N"});
    // Setting "n" fills "N", and the single value is bound at all three places, so the row gets ID
    // 7, GRANDE 70 and NOME "item 7".
    insert.setParam("n", 7);
    EXPECT_EQ(insert.param("N"), 7);
    EXPECT_EQ(insert.execSql(), 1);

    // :Id and :ID are bound from the one map entry "ID"; GRANDE = 7 * 10 = 70 keeps the row.
    Query q = select("select GRANDE, NOME from ITEM where ID = :Id and GRANDE = :ID * 10", {{"ID", 7}});
    ASSERT_EQ(q.recordCount(), 1);
    // GRANDE comes back as a 64-bit integer, hence the comparison with 70LL.
    EXPECT_EQ(q.value("GRANDE"), 70LL);
    EXPECT_EQ(q.value("NOME"), "item 7");
}

TEST_F(EmbeddedDb, ColonsInLiteralsAndCommentsAreNotParameters)
{
    Query q(&connection);
    // Colons inside quoted literals (including one with a doubled quote), a block comment and a
    // line comment are not parameters; only :UM after "=" is.
    q.setSql({"select cast('now' as timestamp) as AGORA, ':X' as LIT, 'it''s :Y' as L2 /* :Z */",
              "from RDB$DATABASE where 1 = :UM -- :W"});
    EXPECT_EQ(q.paramNames(), QStringList{"UM"});
    q.setParam("UM", 1);
    q.open();
    ASSERT_EQ(q.recordCount(), 1);
    // cast('now' as timestamp) proves the engine evaluated the statement; only its validity can be
    // checked.
    EXPECT_TRUE(q.value("AGORA").toDateTime().isValid());
    EXPECT_EQ(q.value("LIT"), ":X");
    EXPECT_EQ(q.value("L2"), "it's :Y");
}

TEST_F(EmbeddedDb, ParameterMistakesAreReportedBeforeRunning)
{
    Query q(&connection);
    q.setSql("insert into ITEM (ID, NOME) values (:ID, :NOME)");
    // Naming a parameter the statement lacks fails at once, not when the statement runs.
    EXPECT_THROW(q.setParam("OUTRO", 1), DbError);
    q.setParam("ID", 1);
    // With :NOME never set, execSql must throw before running, and its message must name the
    // missing parameter.
    try {
        q.execSql();
        FAIL() << "a parameter without value ran";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.message().contains("NOME")) << e.what();
    }
    q.setParam("NOME", QVariant());   // an explicit null is a value
    EXPECT_EQ(q.execSql(), 1);
    EXPECT_TRUE(select("select NOME from ITEM where ID = 1").isNull("NOME"));

    // Replacing the SQL keeps the values of names that are still present (NOME, set to null above)
    // and drops names that are gone (ID), so asking for ID throws.
    q.setSql("update ITEM set NOME = :NOME where ID = :CHAVE");   // :NOME keeps its value, :ID is gone
    EXPECT_EQ(q.paramNames(), (QStringList{"NOME", "CHAVE"}));
    EXPECT_FALSE(q.param("NOME").isValid());
    EXPECT_THROW(q.param("ID"), DbError);
}

TEST_F(EmbeddedDb, TooLongTextIsRefusedNotCut)
{
    exec("insert into ITEM (ID, NOME) values (1, 'abc')");
    // The too-long text is refused both where it would be stored and where it is only compared, so
    // the check is on the parameter, not on the write.
    for (const char* sql : {"update ITEM set NOME = :P where ID = 1", "select ID from ITEM where NOME = :P"}) {
        SCOPED_TRACE(sql);
        try {
            // 61 characters against NOME's 60: the engine must refuse with its truncation error
            // instead of the value being shortened.
            prepared(sql, {{"P", QString(61, u'x')}}).execSql();
            FAIL() << "a text longer than NOME's 60 characters was accepted";
        } catch (const DbError& e) {
            EXPECT_TRUE(e.message().contains("string right truncation")) << e.what();
        }
    }
    // Exactly 60 characters is the largest text accepted and reads back unchanged.
    EXPECT_EQ(exec("update ITEM set NOME = :P where ID = 1", {{"P", QString(60, u'x')}}), 1);
    EXPECT_EQ(select("select NOME from ITEM where ID = 1").value("NOME"), QString(60, u'x'));
}

// --- exact decimals -------------------------------------------------------------------------------------------------

TEST_F(EmbeddedDb, DecimalsAreStoredAndSummedExactly)
{
    // 0.1 and 0.2 go in as Decimal; as binary doubles their sum would not equal 0.3 exactly.
    exec("insert into ITEM (ID, VALOR) values (1, :V)", {{"V", decVar("0.1")}});
    exec("insert into ITEM (ID, VALOR) values (2, :V)", {{"V", decVar("0.2")}});
    Query q = select("select sum(VALOR) as TOTAL, (select count(*) from ITEM where VALOR = 0.1) as EXATOS from ITEM");
    ASSERT_EQ(q.value("TOTAL").typeId(), qMetaTypeId<Decimal>());
    // VALOR keeps four decimal places, so 0.1 + 0.2 reads back as "0.3000", and the sum's type is
    // Decimal rather than a double.
    EXPECT_EQ(q.value("TOTAL").value<Decimal>().toString(), "0.3000");
    EXPECT_EQ(q.value("EXATOS"), 1LL);
    // The having clause proves the engine itself sees the stored sum as exactly 0.3.
    EXPECT_EQ(select("select count(*) as N from ITEM having sum(VALOR) = 0.3").value("N"), 2LL);
}

TEST_F(EmbeddedDb, Numeric18_4KeepsEveryDigitAtTheExtremes)
{
    // The values include the limits of NUMERIC(18,4) held in a 64-bit integer at scale 4
    // (922337203685477.5807 and -922337203685477.5808), the smallest steps and zero at full scale.
    const char* values[] = {"99999999999999.9999", "-99999999999999.9999", "922337203685477.5807",
                            "-922337203685477.5808", "0.0001", "-0.0001", "0.0000", "12345678901234.5678"};
    int id = 0;
    // IDs are numbered in the order of the list, so ordering by ID lines the rows up with the
    // values for the loop below.
    for (const char* v : values)
        exec("insert into ITEM (ID, VALOR) values (:ID, :V)", {{"ID", ++id}, {"V", decVar(v)}});
    Query q = select("select VALOR, cast(VALOR as varchar(30)) as TEXTO from ITEM order by ID");
    ASSERT_EQ(q.recordCount(), id);
    for (const char* v : values) {
        SCOPED_TRACE(v);
        EXPECT_EQ(q.value("VALOR").value<Decimal>().toString(), QString::fromLatin1(v));
        // Casting to varchar inside the engine checks what was stored, independent of how Query
        // converts the value it reads.
        EXPECT_EQ(q.value("TEXTO"), QString::fromLatin1(v));   // what the engine itself stored
        q.next();
    }
}

TEST_F(EmbeddedDb, NarrowNumericsAndOtherInputsStayExact)
{
    // VALOR is given once as text and once as an int; the engine converts both to the column's
    // scale.
    exec("insert into ITEM (ID, PRECO, PESO, VALOR) values (1, :PRECO, :PESO, :VALOR)",
         {{"PRECO", decVar("9999999.99")}, {"PESO", decVar("-99.99")}, {"VALOR", "12.34"}});
    exec("insert into ITEM (ID, PRECO, VALOR) values (2, :PRECO, :VALOR)",
         {{"PRECO", decVar("0.125")}, {"VALOR", 3}});
    Query q = select("select PRECO, PESO, VALOR from ITEM order by ID");
    EXPECT_EQ(q.value("PRECO").value<Decimal>().toString(), "9999999.99");
    EXPECT_EQ(q.value("PESO").value<Decimal>().toString(), "-99.99");
    EXPECT_EQ(q.value("VALOR").value<Decimal>().toString(), "12.3400");   // text converted by the engine
    q.next();
    // PRECO keeps two decimals, so 0.125 is stored as 0.13 by the engine's rounding, not by Query.
    EXPECT_EQ(q.value("PRECO").value<Decimal>().toString(), "0.13");     // the engine rounds to the column
    EXPECT_EQ(q.value("VALOR").value<Decimal>().toString(), "3.0000");
}

// --- dates and times ------------------------------------------------------------------------------------------------

TEST_F(EmbeddedDb, TimestampsKeepTheirMilliseconds)
{
    // Each moment carries milliseconds except the last, which is the engine's first day at
    // midnight.
    const QDateTime moments[] = {
        QDateTime(QDate(2024, 2, 29), QTime(23, 59, 59, 999)),
        QDateTime(QDate(1900, 1, 1), QTime(0, 0, 0, 1)),
        QDateTime(QDate(2099, 12, 31), QTime(12, 34, 56, 789)),
        QDateTime(QDate(1858, 11, 17), QTime(0, 0)),   // the engine's day zero
    };
    int id = 0;
    // DIA and HORA receive the date and time parts of the same moment, so each column type is
    // checked against one source.
    for (const QDateTime& m : moments)
        exec("insert into ITEM (ID, MOMENTO, DIA, HORA) values (:ID, :M, :D, :H)",
             {{"ID", ++id}, {"M", m}, {"D", m.date()}, {"H", m.time()}});
    Query q = select("select MOMENTO, DIA, HORA, extract(millisecond from MOMENTO) as MS from ITEM order by ID");
    for (const QDateTime& m : moments) {
        SCOPED_TRACE(m.toString(Qt::ISODateWithMs).toStdString());
        EXPECT_EQ(q.value("MOMENTO").toDateTime(), m);
        EXPECT_EQ(q.value("DIA").toDate(), m.date());
        EXPECT_EQ(q.value("HORA").toTime(), m.time());
        // extract(millisecond ...) is compared as a double, since the engine's value need not be
        // an integer type.
        EXPECT_EQ(q.value("MS").toDouble(), m.time().msec());
        q.next();
    }
}

TEST_F(EmbeddedDb, InvalidDatesAndTimesAreStoredAsNull)
{
    // Default-constructed (invalid) Qt date, time and datetime values are bound as SQL null.
    exec("insert into ITEM (ID, MOMENTO, DIA, HORA) values (1, :M, :D, :H)",
         {{"M", QDateTime()}, {"D", QDate()}, {"H", QTime()}});
    Query q = select("select MOMENTO, DIA, HORA from ITEM");
    EXPECT_TRUE(q.isNull("MOMENTO"));
    EXPECT_TRUE(q.isNull("DIA"));
    EXPECT_TRUE(q.isNull("HORA"));
}

TEST_F(EmbeddedDb, TimestampLiteralsReadBackExactly)
{
    // These literals are parsed by the engine alone, so the check covers reading back, not
    // binding.
    Query q = select("select cast('2024-05-06 07:08:09.123' as timestamp) as T, cast('2024-05-06' as date) as D, "
                     "cast('07:08:09.4560' as time) as H from RDB$DATABASE");
    EXPECT_EQ(q.value("T").toDateTime(), QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9, 123)));
    EXPECT_EQ(q.value("D").toDate(), QDate(2024, 5, 6));
    // ".4560" is in ten-thousandths of a second; read into QTime it becomes 456 milliseconds.
    EXPECT_EQ(q.value("H").toTime(), QTime(7, 8, 9, 456));
}

// --- blobs ------------------------------------------------------------------------------------------------------------

TEST_F(EmbeddedDb, TextAndBinaryBlobsRoundTripWhole)
{
    QString text;
    // Each line appends its running length, so the text is not one repeated pattern, and it stops
    // at 100000 characters or more.
    while (text.size() < 100000)
        text += QStringLiteral("Conferência de ação nº %1 — €;\n").arg(text.size());
    QByteArray binary;
    // 300 runs through every byte value, 76800 bytes in all, including zero bytes and bytes above
    // 127.
    for (int i = 0; i < 300 * 256; ++i)
        binary.append(char(i % 256));
    exec("insert into ITEM (ID, TEXTO, NOTA, DADOS) values (1, :T, :U, :B)",
         {{"T", text}, {"U", QStringLiteral("nota em UTF-8: ção €")}, {"B", binary}});
    // An empty string and a null QVariant take separate paths: the first must stay a non-null
    // empty text, the second a null blob.
    exec("insert into ITEM (ID, TEXTO, DADOS) values (2, :T, :B)", {{"T", QString("")}, {"B", QVariant()}});

    Query q = select("select TEXTO, NOTA, DADOS, octet_length(TEXTO) as BYTES from ITEM order by ID");
    EXPECT_EQ(q.fields()[0].type, FieldType::Memo);
    EXPECT_EQ(q.fields()[1].type, FieldType::Memo);
    EXPECT_EQ(q.fields()[2].type, FieldType::Blob);
    EXPECT_EQ(q.value("TEXTO").toString(), text);
    // One byte per character only because every character of the text is in Windows-1252.
    EXPECT_EQ(q.value("BYTES"), qlonglong(text.size()));   // one byte per character: stored as Windows-1252
    EXPECT_EQ(q.value("NOTA").toString(), QStringLiteral("nota em UTF-8: ção €"));
    EXPECT_EQ(q.value("DADOS").toByteArray(), binary);
    q.next();
    EXPECT_FALSE(q.isNull("TEXTO"));
    EXPECT_EQ(q.value("TEXTO").toString(), "");
    EXPECT_TRUE(q.isNull("DADOS"));
}

// --- Windows-1252 text -------------------------------------------------------------------------------------------------

TEST_F(EmbeddedDb, AccentsAndEuroRoundTripAsWindows1252)
{
    // sent is what is bound, stored what must read back, and firstCode the byte the engine reports
    // for the first stored character.
    struct Case { QString sent; QString stored; int firstCode; };
    const Case cases[] = {
        {QStringLiteral("ção"), QStringLiteral("ção"), 0xE7},
        {QStringLiteral("ÁÉÍ"), QStringLiteral("ÁÉÍ"), 0xC1},
        {QStringLiteral("€"), QStringLiteral("€"), 0x80},
        {QStringLiteral("Œ“…”"), QStringLiteral("Œ“…”"), 0x8C},
        {QStringLiteral("中文"), QStringLiteral("??"), '?'},   // outside the code page, as the ERP stores it
    };
    int id = 0;
    for (const Case& c : cases)
        exec("insert into ITEM (ID, NOME, APELIDO, CODIGO) values (:ID, :S, :S, :S)", {{"ID", ++id}, {"S", c.sent}});
    Query q = select("select NOME, APELIDO, CODIGO, octet_length(NOME) as BYTES, ascii_val(NOME) as CODE "
                     "from ITEM order by ID");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sent.toStdString());
        EXPECT_EQ(q.value("NOME").toString(), c.stored);
        EXPECT_EQ(q.value("APELIDO").toString(), c.stored);   // UTF-8 column, converted by the engine
        EXPECT_EQ(q.value("CODIGO").toString(), c.stored);    // CHAR(10), padding removed
        // The byte length equals the character count because NOME stores one byte per character.
        EXPECT_EQ(q.value("BYTES"), qlonglong(c.stored.size()));
        EXPECT_EQ(q.value("CODE").toInt(), c.firstCode);
        q.next();
    }
    // A literal in the statement text travels the same way.
    exec("insert into ITEM (ID, NOME) values (100, 'Ação € Ñ')");
    EXPECT_EQ(select("select count(*) as N from ITEM where NOME = :S", {{"S", QStringLiteral("Ação € Ñ")}}).value("N"), 1LL);
}

// --- results --------------------------------------------------------------------------------------------------------

TEST_F(EmbeddedDb, ResultColumnsDescribeTheirFields)
{
    exec("insert into ITEM (ID, NOME, CODIGO, ATIVO, QTD) values (1, 'a', 'AB', true, 1.5)");
    // NOME is selected under the alias DESCRICAO, and TOTAL is a window count, so it is computed
    // and never null.
    Query q = select("select ID, NOME as DESCRICAO, CODIGO, APELIDO, VALOR, PRECO, PESO, QTD, GRANDE, ATIVO, DIA, HORA, "
                     "MOMENTO, TEXTO, DADOS, count(*) over () as TOTAL from ITEM");
    struct Expected { const char* name; FieldType type; int size, precision, scale; bool required; };
    const Expected expected[] = {
        {"ID", FieldType::Integer, 0, 0, 0, true},
        {"DESCRICAO", FieldType::String, 60, 0, 0, false},
        {"CODIGO", FieldType::String, 10, 0, 0, false},
        {"APELIDO", FieldType::String, 20, 0, 0, false},
        {"VALOR", FieldType::Decimal, 0, 18, 4, false},
        {"PRECO", FieldType::Decimal, 0, 9, 2, false},
        {"PESO", FieldType::Decimal, 0, 4, 2, false},
        {"QTD", FieldType::Float, 0, 0, 0, false},
        {"GRANDE", FieldType::LargeInt, 0, 0, 0, false},
        {"ATIVO", FieldType::Boolean, 0, 0, 0, false},
        {"DIA", FieldType::Date, 0, 0, 0, false},
        {"HORA", FieldType::Time, 0, 0, 0, false},
        {"MOMENTO", FieldType::DateTime, 0, 0, 0, false},
        {"TEXTO", FieldType::Memo, 0, 0, 0, false},
        {"DADOS", FieldType::Blob, 0, 0, 0, false},
        {"TOTAL", FieldType::LargeInt, 0, 0, 0, true},
    };
    ASSERT_EQ(q.fields().size(), std::size(expected));
    for (int i = 0; i < q.fields().size(); ++i) {
        const FieldDef& f = q.fields()[i];
        const Expected& e = expected[i];
        SCOPED_TRACE(e.name);
        EXPECT_EQ(f.name, e.name);
        EXPECT_EQ(f.type, e.type);
        // Size is checked only for strings; for the other types the expected size is not compared.
        if (e.type == FieldType::String)
            EXPECT_EQ(f.size, e.size);
        EXPECT_EQ(f.precision, e.precision);
        EXPECT_EQ(f.scale, e.scale);
        EXPECT_EQ(f.required, e.required);
    }
    // fieldIndex matches without regard to case but only by the result's name, so the source name
    // NOME is not found.
    EXPECT_EQ(q.fieldIndex("descricao"), 1);
    EXPECT_EQ(q.fieldIndex("NOME"), -1);
    EXPECT_EQ(q.value("ID"), 1);
    EXPECT_EQ(q.value("CODIGO"), "AB");
    EXPECT_EQ(q.value("ATIVO"), true);
    EXPECT_EQ(q.value("QTD"), 1.5);
    EXPECT_TRUE(q.isNull("VALOR"));
    // Unknown names and out-of-range indexes throw instead of giving an empty value.
    EXPECT_THROW(q.value("NOME"), DbError);
    EXPECT_THROW(q.value(99), DbError);
}

TEST_F(EmbeddedDb, NavigationOverASnapshot)
{
    for (int id = 1; id <= 3; ++id)
        exec("insert into ITEM (ID) values (:ID)", {{"ID", id}});
    Query q = select("select ID from ITEM order by ID");
    // The three rows were fetched when select opened, so deleting them afterwards does not change
    // what q walks through.
    exec("delete from ITEM");   // the open result is a snapshot
    QList<int> seen;
    for (q.first(); !q.eof(); q.next())
        seen.append(q.value("ID").toInt());
    EXPECT_EQ(seen, (QList<int>{1, 2, 3}));
    // After next moves past the last row, value gives an invalid QVariant instead of throwing.
    EXPECT_FALSE(q.value("ID").isValid());   // past the last row
    q.first();
    EXPECT_EQ(q.value(0), 1);
    // Opening again reruns the statement, which now sees the empty table.
    q.open();
    EXPECT_TRUE(q.isEmpty());
    EXPECT_TRUE(q.eof());
    q.close();
    EXPECT_FALSE(q.isOpen());
    // close drops the field descriptions together with the rows.
    EXPECT_TRUE(q.fields().isEmpty());
}

// --- statements -----------------------------------------------------------------------------------------------------

TEST_F(EmbeddedDb, ExecSqlCountsChangedRowsAndCommitsEach)
{
    // One insert-select adds three rows, so the count is the engine's total for the statement.
    EXPECT_EQ(exec("insert into ITEM (ID, NOME) select 1, 'a' from RDB$DATABASE union all select 2, 'b' from RDB$DATABASE "
                   "union all select 3, 'b' from RDB$DATABASE"),
              3);
    // Two rows have NOME 'b', so the update reports 2.
    EXPECT_EQ(exec("update ITEM set NOME = 'c' where NOME = :N", {{"N", "b"}}), 2);
    Connection other;
    // A second connection to the same database only sees rows that were committed, which proves
    // each execSql commits its own work.
    database.configure(other);
    EXPECT_EQ(select("select count(*) as N from ITEM where NOME = 'c'", {}, &other).value("N"), 2LL);   // committed
    EXPECT_EQ(exec("delete from ITEM"), 3);
    // DDL reports 0 changed rows, and the table is usable at once by the next statement.
    EXPECT_EQ(exec("create table VAZIA (X integer)"), 0);
    EXPECT_EQ(exec("insert into VAZIA values (1)"), 1);   // the DDL was committed by itself
    Query semContagem(&connection);
    semContagem.setSql("delete from VAZIA");
    // With counting turned off, execSql reports -1 rather than a count; the other connection's
    // zero below shows the delete still ran and committed.
    semContagem.setCountRows(false);
    EXPECT_EQ(semContagem.execSql(), -1);
    EXPECT_EQ(select("select count(*) as N from VAZIA", {}, &other).value("N"), 0LL);
}

TEST_F(EmbeddedDb, OpenRefusesStatementsWithoutColumnsAndRunsNothing)
{
    exec("insert into ITEM (ID, NOME) values (1, 'a')");
    Query q(&connection);
    q.setSql("update ITEM set NOME = 'b'");
    // open requires a statement that returns columns; it throws before running the update, so NOME
    // stays 'a'.
    EXPECT_THROW(q.open(), DbError);
    EXPECT_FALSE(q.isOpen());
    EXPECT_EQ(select("select NOME from ITEM").value("NOME"), "a");
}

TEST_F(EmbeddedDb, ProceduresAndReturningGiveTheirRow)
{
    // A selectable procedure's output reads like any result: given 21, R comes back as 42.
    EXPECT_EQ(select("select R from DOBRO(:N)", {{"N", 21}}).value("R"), 42);
    // An insert with returning can be opened; it gives its row and also performs the insert, as
    // the count of 1 shows.
    Query q = select("insert into ITEM (ID, NOME) values (5, 'x') returning ID, NOME");
    EXPECT_EQ(q.recordCount(), 1);
    EXPECT_EQ(q.value("NOME"), "x");
    EXPECT_EQ(select("select count(*) as N from ITEM").value("N"), 1LL);
}

// A block runs several statements in one request: its header's parameters are bound, its body's names are its own
// variables; it gives every row it suspends, and one run by execSql or execAll runs to its end all the same.
TEST_F(EmbeddedDb, BlocksBindTheirHeaderAndGiveTheirRows)
{
    exec("insert into ITEM (ID, NOME) values (1, 'a')");
    Query linhas(&connection);
    // Only :DE and :ATE in the header are parameters; :I, :ID and :NOME in the body are the
    // block's own variables and are left for the engine.
    linhas.setSql({"execute block (DE integer = :DE, ATE integer = :ATE) returns (TIPO char(1), ID integer, NOME varchar(60))",
                   "as",
                   "declare variable I integer;",
                   "begin",
                   "  TIPO = 'N';",
                   "  I = :DE;",
                   "  while (I <= :ATE) do begin ID = :I; suspend; I = I + 1; end",
                   "  TIPO = 'I';",
                   "  for select ID, NOME from ITEM where ID >= :DE into :ID, :NOME do suspend;",
                   "end"});
    EXPECT_EQ(linhas.paramNames(), (QStringList{"DE", "ATE"}));
    linhas.setParam("DE", 1);
    linhas.setParam("ATE", 3);
    linhas.open();
    // The while loop suspends IDs 1, 2 and 3 with TIPO 'N', then the for select suspends the one
    // ITEM row with TIPO 'I': four rows in all.
    ASSERT_EQ(linhas.recordCount(), 4);
    // rows() exposes the fetched rows directly: row 2, column 1 is the third ID, 3.
    EXPECT_EQ(linhas.rows().at(2).at(1), 3);
    // Three steps from the first row reach the fourth, the one from ITEM.
    linhas.next(), linhas.next(), linhas.next();
    EXPECT_EQ(linhas.value("TIPO"), "I");
    EXPECT_EQ(linhas.value("NOME"), "a");

    Query altera(&connection);
    altera.setSql({"execute block (NOME varchar(60) = :NOME) returns (ALTERADOS integer)",
                   "as",
                   "begin",
                   "  update ITEM set NOME = :NOME where NOME is distinct from :NOME;",
                   "  ALTERADOS = row_count;",
                   "  suspend;",
                   "end"});
    altera.setCountRows(false);
    altera.setParam("NOME", "b");
    QList<QVariant> alterados;
    // The first run changes 'a' to 'b' and reports 1; the second finds nothing distinct from 'b'
    // and reports 0, read from the row the block suspends.
    for (int vez = 0; vez < 2; ++vez)
        Query::execAll({&altera}, [&](int, const StatementResult& r) { alterados << r.rows.value(0).value(0); });
    EXPECT_EQ(alterados, (QList<QVariant>{1, 0}));
    EXPECT_EQ(select("select NOME from ITEM where ID = 1").value("NOME"), "b");
    // Without a row to give (no suspend), it still runs whole.
    Query semLinha(&connection);
    // There is no suspend, so the block has no row to give, yet execSql still runs its update.
    semLinha.setSql({"execute block (NOME varchar(60) = :NOME) returns (ALTERADOS integer) as begin",
                     "update ITEM set NOME = :NOME; ALTERADOS = row_count; end"});
    semLinha.setParam("NOME", "c");
    semLinha.execSql();
    EXPECT_EQ(select("select NOME from ITEM where ID = 1").value("NOME"), "c");

    // The rows of one block handed to another query, as if it had fetched them.
    Query parte(&connection);
    // mid(1, 1) takes only the ID field description; the two rows are given as if fetched, so the
    // query reads as open without running anything.
    parte.setResult(linhas.fields().mid(1, 1), {{7}, {8}});
    EXPECT_TRUE(parte.isOpen());
    EXPECT_EQ(parte.recordCount(), 2);
    EXPECT_EQ(parte.value("ID"), 7);
}

TEST_F(EmbeddedDb, TransactionCommandsAreRefused)
{
    // Transaction control belongs to Query and the connection; statements that would commit, roll
    // back or change the transaction are refused.
    for (const char* sql : {"commit", "rollback", "set transaction read committed"}) {
        SCOPED_TRACE(sql);
        EXPECT_THROW(exec(sql), DbError);
    }
    // A refused command leaves the connection usable for the next statement.
    EXPECT_EQ(exec("insert into ITEM (ID) values (1)"), 1);   // the connection is still fine
}

TEST_F(EmbeddedDb, EngineErrorsComeAsDbErrorWithTheEngineText)
{
    exec("insert into ITEM (ID) values (1)");
    try {
        // The second insert repeats primary key 1 to make the engine fail.
        exec("insert into ITEM (ID) values (1)");
        FAIL() << "duplicate key accepted";
    } catch (const DbError& e) {
        // A sentence of ours says what failed; the engine's English follows for support.
        EXPECT_TRUE(e.message().startsWith("O banco de dados não executou a instrução:\n")) << e.what();
        EXPECT_TRUE(e.message().contains("PRIMARY or UNIQUE KEY")) << e.what();
    }
    // A syntax error is reported the same way, and the count below shows neither failure left
    // anything behind.
    EXPECT_THROW(exec("select from nowhere"), DbError);
    EXPECT_EQ(select("select count(*) as N from ITEM").value("N"), 1LL);
}



// --- several statements in one transaction ------------------------------------------------------------------------

TEST_F(EmbeddedDb, ExecAllAppliesEveryStatementOrNone)
{
    exec("insert into ITEM (ID, NOME) values (1, 'um')");
    // The new name ends with a quote, which travels safely as a parameter value.
    const Query renomeia = prepared("update ITEM set NOME = :NOME where ID = 1", {{"NOME", "um'"}});
    const Query novo = prepared("insert into ITEM (ID, NOME) values (:ID, 'dois')", {{"ID", 2}});
    const Query repetido = prepared("insert into ITEM (ID, NOME) values (:ID, 'repetido')", {{"ID", 1}});

    // The third statement repeats key 1; the rename and the new row are undone with it, so NOME
    // stays "um" and one row remains.
    EXPECT_THROW(Query::execAll({&renomeia, &novo, &repetido}), DbError);   // the key violation undoes all three
    EXPECT_EQ(select("select NOME from ITEM where ID = 1").value("NOME"), "um");
    EXPECT_EQ(select("select count(*) as N from ITEM").value("N"), 1LL);

    const Query nenhum = prepared("delete from ITEM where ID = 99");
    // The callback sees each statement's result in turn; throwing from it rolls back everything
    // done so far, here the rename before the delete that matched no row.
    auto exigeLinha = [](int, const StatementResult& resultado) {
        if (resultado.rowsAffected == 0)
            throw DbError("nenhuma linha");
    };
    EXPECT_THROW(Query::execAll({&renomeia, &nenhum}, exigeLinha), DbError);
    EXPECT_EQ(select("select NOME from ITEM where ID = 1").value("NOME"), "um");

    // A statement whose count nobody needs is not asked for it; it runs all the same.
    Query novoSemContagem = prepared("insert into ITEM (ID, NOME) values (:ID, 'dois')", {{"ID", 2}});
    novoSemContagem.setCountRows(false);
    QList<qint64> vistas;
    // The callback receives 1 for the rename and -1 for the statement whose count was not asked
    // for; both commit together.
    Query::execAll({&renomeia, &novoSemContagem}, [&](int, const StatementResult& resultado) { vistas << resultado.rowsAffected; });
    EXPECT_EQ(vistas, QList<qint64>({1, -1}));
    EXPECT_EQ(select("select NOME from ITEM where ID = 1").value("NOME"), "um'");
    EXPECT_EQ(select("select count(*) as N from ITEM").value("N"), 2LL);
}

} // namespace
