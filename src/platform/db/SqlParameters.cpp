#include "platform/db/SqlParameters.h"

namespace {

bool isNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'$';
}

// Index just past the quoted run that starts at `from` ('...' or "..."; a doubled quote stays inside).
qsizetype endOfQuoted(const QString& sql, qsizetype from)
{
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

qsizetype endOfLineComment(const QString& sql, qsizetype from)
{
    const qsizetype eol = sql.indexOf(u'\n', from);
    return eol < 0 ? sql.size() : eol;
}

qsizetype endOfBlockComment(const QString& sql, qsizetype from)
{
    const qsizetype close = sql.indexOf(QStringLiteral("*/"), from + 2);
    return close < 0 ? sql.size() : close + 2;
}

} // namespace

SqlParameters parseSqlParameters(const QString& sql)
{
    SqlParameters result;
    result.text.reserve(sql.size());
    qsizetype i = 0;
    while (i < sql.size()) {
        const QChar c = sql[i];
        const QChar next = i + 1 < sql.size() ? sql[i + 1] : QChar();
        qsizetype end = i + 1;
        if (c == u'\'' || c == u'"')
            end = endOfQuoted(sql, i);
        else if (c == u'-' && next == u'-')
            end = endOfLineComment(sql, i);
        else if (c == u'/' && next == u'*')
            end = endOfBlockComment(sql, i);
        else if (c == u':' && next == u':')
            end = i + 2;
        else if (c == u':' && isNameChar(next)) {
            end = i + 1;
            while (end < sql.size() && isNameChar(sql[end]))
                ++end;
            result.positions.append(sql.mid(i + 1, end - i - 1));
            result.text.append(u'?');
            i = end;
            continue;
        }
        result.text.append(QStringView(sql).mid(i, end - i));
        i = end;
    }
    return result;
}
