/*
 * Cuts a template text into literal runs and bracketed expressions, and rewrites single-quoted
 * string literals into the script's own quoting. interpretar() walks the text once: at each "[" it
 * asks fechamento() for the matching "]", which counts nesting and skips quoted strings. When
 * there is no match, the "[" stays literal text. literaisParaScript() is independent of the
 * parsing: it works on one expression's text.
 */
#include "reports/TextoExpressoes.h"

#include <QJsonDocument>
#include <QJsonArray>

namespace {

// The position of the "]" that closes the "[" at `abre`, or -1.
qsizetype fechamento(const QString& texto, qsizetype abre)
{
    // Depth starts at 0 and the "[" at `abre` itself brings it to 1, so the first "]" back at
    // depth 0 is the match: in "[x[1]]" that is the last character.
    int profundidade = 0;
    // The quote character currently open, or null outside any string; single, double and back
    // quotes all open one.
    QChar aspas;
    for (qsizetype i = abre; i < texto.size(); ++i) {
        const QChar c = texto[i];
        if (!aspas.isNull()) {
            // Inside a string a backslash skips the next character, so an escaped quote does not
            // close the string.
            if (c == u'\\')
                ++i;
            else if (c == aspas)
                aspas = QChar();
            // Nothing inside a string counts as a bracket.
            continue;
        }
        if (c == u'\'' || c == u'"' || c == u'`')
            aspas = c;
        else if (c == u'[')
            ++profundidade;
        else if (c == u']' && --profundidade == 0)
            return i;
    }
    // Reached on an unclosed "[" or an unterminated string.
    return -1;
}

} // namespace

TextoExpressoes TextoExpressoes::interpretar(const QString& texto)
{
    TextoExpressoes r;
    QString literal;
    qsizetype i = 0;
    while (i < texto.size()) {
        // Only a "[" with a match starts an expression; anything else, including a "[" without its
        // "]", is appended to the current literal one character at a time.
        const qsizetype fim = texto[i] == u'[' ? fechamento(texto, i) : -1;
        if (fim < 0) {
            literal += texto[i++];
            continue;
        }
        if (!literal.isEmpty())
            r.partes.append({false, std::exchange(literal, QString())});
        // The text between the brackets, trimmed: "[ a ]" gives the expression "a", and "[]" gives
        // an empty expression part.
        r.partes.append({true, texto.mid(i + 1, fim - i - 1).trimmed()});
        i = fim + 1;
    }
    // Trailing literal text; an empty input gives no parts at all, which constante() reports as
    // true.
    if (!literal.isEmpty())
        r.partes.append({false, literal});
    return r;
}

bool TextoExpressoes::constante() const
{
    for (const Parte& p : partes)
        if (p.expressao)
            return false;
    return true;
}

QString literaisParaScript(const QString& expressao)
{
    QString r;
    qsizetype i = 0;
    while (i < expressao.size()) {
        // Everything outside single quotes is copied unchanged, double quotes included.
        if (expressao[i] != u'\'') {
            r += expressao[i++];
            continue;
        }
        QString literal;
        ++i;
        while (i < expressao.size()) {
            if (expressao[i] == u'\'') {
                // A doubled quote inside the string is one quote character: 'D''Ávila' gives the
                // literal D'Ávila.
                if (i + 1 < expressao.size() && expressao[i + 1] == u'\'') {
                    literal += u'\'';
                    i += 2;
                    continue;
                }
                // The closing quote ends the literal; a string never closed takes everything to
                // the end of the expression.
                ++i;
                break;
            }
            literal += expressao[i++];
        }
        // A JSON string is a valid script string literal, every character escaped as needed.
        const QByteArray json = QJsonDocument(QJsonArray{literal}).toJson(QJsonDocument::Compact);
        // The one-element JSON array is ["..."]; cutting its first and last characters leaves the
        // double-quoted string, so 'a''b' becomes "a'b".
        r += QString::fromUtf8(json.mid(1, json.size() - 2));
    }
    return r;
}
