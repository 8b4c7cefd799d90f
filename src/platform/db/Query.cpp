/*
 * Query keeps the SQL text, its parsed form from parseSqlParameters, the bound values keyed by
 * upper-case name, and a detached snapshot of result rows with a cursor. setParam stores a value
 * under the key knownParam returns, so setSql must come first: a name the current text lacks
 * throws. Every run goes through boundValues, which lists one value per '?' in position order, and
 * then through Connection::run or runAll. open and setResult fill fields and rows and leave the
 * cursor on row 0; close empties them; value reads the row under the cursor.
 */
#include "platform/db/Query.h"

#include "platform/db/Connection.h"
#include "platform/db/DbError.h"

namespace {

QString keyOf(const QString& name)
{
    // Upper-casing makes ":cod" and ":COD" one slot, so setParam("Cod") binds both.
    return name.toUpper();
}

} // namespace

Query::Query(Connection* connection)
    : m_connection(connection)
{
}

void Query::setSql(const QString& text)
{
    // The old result belongs to the old text, so it is dropped before the text changes.
    close();
    m_sql = text;
    m_parsed = parseSqlParameters(text);
    // Only values whose name still occurs survive: with COD and NOME bound, new text using only
    // ":COD" keeps COD and forgets NOME.
    QHash<QString, QVariant> kept;
    for (const QString& name : std::as_const(m_parsed.positions)) {
        const QString key = keyOf(name);
        if (m_values.contains(key))
            kept.insert(key, m_values.value(key));
    }
    m_values = kept;
}

void Query::setSql(const QStringList& lines)
{
    setSql(lines.join(u'\n'));
}

QStringList Query::paramNames() const
{
    QStringList names;
    QSet<QString> seen;
    // The set holds keys, so ":cod ... :COD" is listed once, in the spelling of its first
    // occurrence.
    for (const QString& name : m_parsed.positions)
        if (!seen.contains(keyOf(name))) {
            seen.insert(keyOf(name));
            names.append(name);
        }
    return names;
}

QString Query::knownParam(const QString& name) const
{
    const QString key = keyOf(name);
    for (const QString& p : m_parsed.positions)
        if (keyOf(p) == key)
            return key;
    throw DbError(QStringLiteral("Parâmetro \"%1\" não existe na instrução").arg(name));
}

void Query::setParam(const QString& name, const QVariant& v)
{
    m_values.insert(knownParam(name), v);
}

QVariant Query::param(const QString& name) const
{
    return m_values.value(knownParam(name));
}

QVariantList Query::boundValues() const
{
    QVariantList values;
    for (const QString& name : m_parsed.positions) {
        // Each occurrence takes the value of its name, so a name used twice sends its value twice;
        // the first unbound occurrence throws before anything runs.
        const auto it = m_values.constFind(keyOf(name));
        if (it == m_values.constEnd())
            throw DbError(QStringLiteral("Parâmetro \"%1\" sem valor").arg(name));
        values.append(*it);
    }
    return values;
}

Connection& Query::requireConnection() const
{
    if (!m_connection)
        throw DbError(QStringLiteral("Instrução sem conexão com o banco de dados"));
    return *m_connection;
}

BoundStatement Query::bound(StatementMode mode) const
{
    return {m_parsed.text, m_parsed.positions, boundValues(), mode};
}

void Query::execAll(const QList<const Query*>& statements, const std::function<void(int, const StatementResult&)>& check)
{
    if (statements.isEmpty())
        return;
    QVector<BoundStatement> bound;
    for (const Query* q : statements) {
        // Pointers are compared because runAll runs on the first statement's connection only.
        if (q->connection() != statements.first()->connection())
            throw DbError(QStringLiteral("Instruções de uma mesma transação em conexões diferentes"));
        // Binding happens here for every statement, so a missing value throws before any statement
        // reaches the database; each statement keeps its own row-count setting.
        bound.append(q->bound(q->executeMode()));
    }
    // The wrapper lets `check` be empty; a DbError thrown from it propagates out of runAll.
    statements.first()->requireConnection().runAll(bound, [&](int index, const StatementResult& result) {
        if (check)
            check(index, result);
    });
}

void Query::open()
{
    close();
    StatementResult result =
        requireConnection().run(m_parsed.text, m_parsed.positions, boundValues(), StatementMode::Query);
    m_fields = std::move(result.fields);
    m_rows = std::move(result.rows);
    m_current = 0;
    m_open = true;
}

void Query::setResult(QList<FieldDef> fields, QVector<QVector<QVariant>> rows)
{
    close();
    m_fields = std::move(fields);
    m_rows = std::move(rows);
    m_open = true;
}

int Query::execSql()
{
    close();
    const StatementResult result =
        requireConnection().run(m_parsed.text, m_parsed.positions, boundValues(), executeMode());
    // rowsAffected is 64-bit and is narrowed to int here.
    return int(result.rowsAffected);
}

void Query::close()
{
    m_fields.clear();
    m_rows.clear();
    m_current = 0;
    m_open = false;
}

int Query::fieldIndex(const QString& name) const
{
    for (int i = 0; i < m_fields.size(); ++i)
        if (m_fields[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

void Query::next()
{
    // next stops at eof, so m_current never passes recordCount and value past the end reads as
    // null.
    if (!eof())
        ++m_current;
}

QVariant Query::value(const QString& name) const
{
    const int column = fieldIndex(name);
    if (column < 0)
        throw DbError(QStringLiteral("Campo \"%1\" não encontrado").arg(name));
    return value(column);
}

QVariant Query::value(int column) const
{
    // The column is checked even at eof, so a bad index throws on an empty result too.
    if (column < 0 || column >= m_fields.size())
        throw DbError(QStringLiteral("Coluna %1 não existe no resultado").arg(column));
    return eof() ? QVariant() : m_rows[m_current][column];
}

QVariantMap Query::currentRow() const
{
    QVariantMap row;
    // The map is keyed by name, so two columns with the same name keep only the later value, while
    // fieldIndex finds the earlier.
    for (int i = 0; i < m_fields.size(); ++i)
        row.insert(m_fields[i].name, value(i));
    return row;
}

bool Query::isNull(const QString& name) const
{
    // Null means an invalid QVariant, which value also returns past the last row; an unknown name
    // throws rather than reporting null.
    return !value(name).isValid();
}
