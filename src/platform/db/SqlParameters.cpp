/*
 * percorrerSql splits SQL text into runs of code, quoted literals, quoted identifiers and
 * comments. parseSqlParameters walks those runs, copies the non-code runs unchanged, and rewrites
 * code runs by replacing each ":NAME" with '?' and recording the name. startOfBlockBody uses the
 * same walk to find where an EXECUTE BLOCK body begins, and the rewrite stops there, so the
 * block's own variables stay in the text. literalSql quotes text the way the walker reads literals
 * back.
 */
#include "platform/db/SqlParameters.h"

#include <algorithm>

namespace {

bool isNameChar(QChar c)
{
    // Any Unicode letter or digit, '_' or '$' continues a name.
    return c.isLetterOrNumber() || c == u'_' || c == u'$';
}

// Index just past the quoted run that starts at `from` ('...' or "..."; a doubled quote stays inside).
qsizetype endOfQuoted(QStringView sql, qsizetype from)
{
    // Example: in 'it''s' the doubled quote is stepped over and the index past the final quote is
    // returned; an unclosed quote runs to the end of the text.
    const QChar quote = sql[from];
    qsizetype i = from + 1;
    while (i < sql.size()) {
        if (sql[i] == quote) {
            if (i + 1 < sql.size() && sql[i + 1] == quote) {
                i += 2;
                continue;
            }
            return i + 1;
        }
        ++i;
    }
    return sql.size();
}

qsizetype endOfLineComment(QStringView sql, qsizetype from)
{
    // The newline is not part of the comment; it stays in the following code run.
    const qsizetype eol = sql.indexOf(u'\n', from);
    return eol < 0 ? sql.size() : eol;
}

qsizetype endOfBlockComment(QStringView sql, qsizetype from)
{
    const qsizetype close = sql.indexOf(u"*/", from + 2);
    return close < 0 ? sql.size() : close + 2;
}

// Where the body of an EXECUTE BLOCK starts: just past the AS that ends its parameter lists (outside parentheses);
// -1 when the statement is not a block. In the body, ":NAME" is one of the block's own variables.
qsizetype startOfBlockBody(QStringView sql)
{
    qsizetype body = -1;
    int words = 0, depth = 0;
    bool block = true;
    // Only code runs count, so quoted text and comments between words never count as words or as
    // AS.
    percorrerSql(sql, [&](TrechoSql tipo, qsizetype inicio, qsizetype fim) {
        for (qsizetype i = inicio; tipo == TrechoSql::Codigo && block && body < 0 && i < fim;) {
            const QChar c = sql[i];
            if (!isNameChar(c)) {
                // Parentheses are tracked so an AS inside the parameter or RETURNS lists, as in a
                // CAST in a default, is not taken for the body's AS.
                depth += c == u'(' ? 1 : c == u')' ? -1 : 0;
                ++i;
                continue;
            }
            qsizetype end = i;
            while (end < fim && isNameChar(sql[end]))
                ++end;
            const QStringView word = sql.mid(i, end - i);
            // ":as" is a parameter named AS, not the keyword.
            const bool parameter = i > 0 && sql[i - 1] == u':';
            // The first two words must be EXECUTE and BLOCK; otherwise `block` turns false and the
            // loop stops scanning, so "select ..." gives -1.
            if (words == 0)
                block = word.compare(u"execute", Qt::CaseInsensitive) == 0;
            else if (words == 1)
                block = word.compare(u"block", Qt::CaseInsensitive) == 0;
            else if (depth == 0 && !parameter && word.compare(u"as", Qt::CaseInsensitive) == 0)
                body = end;
            ++words;
            i = end;
        }
    });
    return block ? body : -1;
}

} // namespace

void percorrerSql(QStringView sql, const std::function<void(TrechoSql, qsizetype, qsizetype)>& trecho)
{
    // Ordinary characters are not reported one by one; they gather from here until a special run
    // or the end flushes them.
    qsizetype codigo = 0;   // start of the code run in progress
    qsizetype i = 0;
    while (i < sql.size()) {
        const QChar c = sql[i];
        const QChar next = i + 1 < sql.size() ? sql[i + 1] : QChar();
        TrechoSql tipo = TrechoSql::Codigo;
        qsizetype end = i + 1;
        if (c == u'\'') {
            tipo = TrechoSql::Literal;
            end = endOfQuoted(sql, i);
        } else if (c == u'"') {
            tipo = TrechoSql::Identificador;
            end = endOfQuoted(sql, i);
        } else if (c == u'-' && next == u'-') {
            tipo = TrechoSql::Comentario;
            end = endOfLineComment(sql, i);
        } else if (c == u'/' && next == u'*') {
            tipo = TrechoSql::Comentario;
            end = endOfBlockComment(sql, i);
        }
        if (tipo != TrechoSql::Codigo) {
            // The pending code run is flushed before the special run, and only when it is not
            // empty.
            if (codigo < i)
                trecho(TrechoSql::Codigo, codigo, i);
            trecho(tipo, i, end);
            codigo = end;
        }
        i = end;
    }
    if (codigo < sql.size())
        trecho(TrechoSql::Codigo, codigo, sql.size());
}

QString literalSql(QStringView texto)
{
    QString literal = QStringLiteral("'");
    literal.reserve(texto.size() + 2);
    for (const QChar c : texto) {
        // Each quote is doubled: O'Neil becomes 'O''Neil'.
        if (c == u'\'')
            literal += c;
        literal += c;
    }
    return literal + u'\'';
}

SqlParameters parseSqlParameters(const QString& sql)
{
    SqlParameters result;
    result.text.reserve(sql.size());
    const qsizetype body = startOfBlockBody(sql);
    percorrerSql(sql, [&](TrechoSql tipo, qsizetype inicio, qsizetype todo) {
        // Only [inicio, fim) is scanned for parameters; the rest is copied as is. Non-code runs
        // scan nothing. A code run past the body start scans nothing, and one that crosses it is
        // cut there: with body 40, the run [30, 60) scans 30 to 40 and copies 40 to 60 unchanged.
        const qsizetype fim = tipo != TrechoSql::Codigo ? inicio : body < 0 ? todo : std::clamp(body, inicio, todo);
        qsizetype i = inicio;
        while (i < fim) {
            const QChar c = sql[i];
            // `next` is bounded by fim so a name never reaches into the block body.
            const QChar next = i + 1 < fim ? sql[i + 1] : QChar();
            qsizetype end = i + 1;
            // Both colons of "::" are copied together, so the second never starts a parameter.
            if (c == u':' && next == u':') {
                end = i + 2;
            } else if (c == u':' && isNameChar(next)) {
                while (end < fim && isNameChar(sql[end]))
                    ++end;
                // The name is recorded as written, without the colon; a colon followed by no name
                // character is copied as plain text.
                result.positions.append(sql.mid(i + 1, end - i - 1));
                result.text.append(u'?');
                i = end;
                continue;
            }
            result.text.append(QStringView(sql).mid(i, end - i));
            i = end;
        }
        result.text.append(QStringView(sql).mid(fim, todo - fim));
    });
    return result;
}
