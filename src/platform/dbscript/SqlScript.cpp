/*
 * splitSqlScript walks the script token by token with skipToken, so a terminator inside quotes or
 * comments never ends a statement. Statements keep their comments as written; withoutComments
 * gives a plain form used only to classify them: SET TERM changes the terminator, isql-only
 * commands and empty pieces are dropped, everything else is returned. runSqlScript executes the
 * statements in order with a lock timeout and stops at the first failure, adding the statement's
 * text to the error; runSqlScriptFile reads the script from a UTF-8 file.
 */
#include "platform/dbscript/SqlScript.h"

#include "platform/db/Attachment.h"
#include "platform/db/DbError.h"

#include <QFile>
#include <QRegularExpression>

namespace {

bool startsWithAt(const QString& text, qsizetype at, const QString& what)
{
    // The comparison ignores case, so a letter terminator matches in any case.
    return QStringView(text).mid(at).startsWith(what, Qt::CaseInsensitive);
}

// Index just past a quoted run, a comment, or the single character at `at`.
qsizetype skipToken(const QString& text, qsizetype at)
{
    const QChar c = text[at];
    if (c == u'\'' || c == u'"') {
        qsizetype i = at + 1;
        while (i < text.size()) {
            if (text[i] == c) {
                // A doubled quote stays inside the run, as in 'it''s'.
                if (i + 1 < text.size() && text[i + 1] == c) {
                    i += 2;
                    continue;
                }
                return i + 1;
            }
            ++i;
        }
        return text.size();
    }
    if (startsWithAt(text, at, QStringLiteral("--"))) {
        const qsizetype eol = text.indexOf(u'\n', at);
        // The newline is left outside the comment.
        return eol < 0 ? text.size() : eol;
    }
    if (startsWithAt(text, at, QStringLiteral("/*"))) {
        const qsizetype end = text.indexOf(QStringLiteral("*/"), at + 2);
        return end < 0 ? text.size() : end + 2;
    }
    return at + 1;
}

// The statement without comments, for recognising isql's own commands.
QString withoutComments(const QString& statement)
{
    QString plain;
    for (qsizetype i = 0; i < statement.size();) {
        const qsizetype next = skipToken(statement, i);
        const bool comment = startsWithAt(statement, i, QStringLiteral("--")) || startsWithAt(statement, i, QStringLiteral("/*"));
        plain += comment ? QStringLiteral(" ") : statement.mid(i, next - i);
        i = next;
    }
    // simplified() collapses whitespace, so the patterns need only match single spaces.
    return plain.simplified();
}

bool isIsqlCommand(const QString& plain)
{
    // COMMIT is dropped only as a whole statement, optionally with WORK; the other commands match
    // as a leading word, so "SET NAMES ..." or "CONNECT ..." is dropped whatever follows.
    static const QRegularExpression command(
        QStringLiteral("^(SET\\s+(SQL\\s+DIALECT|NAMES|AUTODDL|ECHO|BAIL|LIST|WARNINGS|HEADING|STATS|PLAN)\\b"
                       "|COMMIT(\\s+WORK)?$|CREATE\\s+(DATABASE|SCHEMA)\\b|CONNECT\\b)"),
        QRegularExpression::CaseInsensitiveOption);
    return command.match(plain).hasMatch();
}

} // namespace

QStringList splitSqlScript(const QString& script)
{
    // It matches the plain form, so a SET TERM preceded by a comment is still recognised.
    static const QRegularExpression setTerm(QStringLiteral("^SET\\s+TERM\\s+(\\S+)$"),
                                            QRegularExpression::CaseInsensitiveOption);
    QStringList statements;
    QString terminator = QStringLiteral(";");
    qsizetype start = 0;
    // The loop runs to i == size so the text after the last terminator is handled too, with
    // nothing to skip.
    for (qsizetype i = 0; i <= script.size();) {
        const bool atEnd = i == script.size();
        // The terminator is checked only where a token starts, never inside a quoted run or
        // comment.
        if (!atEnd && !startsWithAt(script, i, terminator)) {
            i = skipToken(script, i);
            continue;
        }
        const qsizetype matched = atEnd ? 0 : terminator.size();
        // Example: in "SET TERM ^ ;" the statement ends at the old ';', and from then on '^' ends
        // statements.
        const QString statement = script.mid(start, i - start).trimmed();
        const QString plain = withoutComments(statement);
        const auto term = setTerm.match(plain);
        if (term.hasMatch())
            terminator = term.captured(1);
        else if (!plain.isEmpty() && !isIsqlCommand(plain))
            statements.append(statement);
        if (atEnd)
            break;
        // The terminator is stepped over and the next statement starts right after it.
        i += matched;
        start = i;
    }
    return statements;
}

void runSqlScript(Attachment& attachment, const QString& script)
{
    // Each statement waits at most 15 seconds for a lock.
    constexpr int lockTimeoutSeconds = 15;
    for (const QString& statement : splitSqlScript(script)) {
        try {
            attachment.execute(statement, lockTimeoutSeconds);
        } catch (const DbError& e) {
            throw DbError(QStringLiteral("%1\nNa instrução do script:\n%2").arg(e.message(), statement));
        }
    }
}

void runSqlScriptFile(Attachment& attachment, const QString& path)
{
    QFile file(path);
    // Any failure to open the file is reported as the script not being found.
    if (!file.open(QIODevice::ReadOnly))
        throw DbError(QStringLiteral("Script SQL não encontrado: %1").arg(path));
    runSqlScript(attachment, QString::fromUtf8(file.readAll()));
}
