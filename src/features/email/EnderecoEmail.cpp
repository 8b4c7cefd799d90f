/*
 * Checks one e-mail address in a fixed order and reports only the first problem found, as an
 * operator's text. problemaEnderecoEmail scans the whole address for characters before it looks at
 * its form. So an address with both a line break and no '@' is reported for the line break. The
 * form check splits at the single '@' and hands each side to parteLocalValida and dominioValido.
 * enderecoVisivel builds the refusal text and also the description in descricaoControle, so a
 * control character is written the same way in both.
 */
#include "EnderecoEmail.h"

#include <QList>

namespace {

bool controle(char16_t c)
{
    // Control here means C0 (below 0x20, which includes tab, CR and LF), DEL with C1 (0x7f to
    // 0x9f), and the Unicode line and paragraph separators.
    return c < 0x20 || (c >= 0x7f && c <= 0x9f) || c == 0x2028 || c == 0x2029;
}

bool quebraDeLinha(char16_t c)
{
    // 0x85 is NEL, the C1 next-line character; U+2028 and U+2029 are also control characters, but
    // they are named here as line breaks.
    return c == u'\r' || c == u'\n' || c == 0x85 || c == 0x2028 || c == 0x2029;
}

// What the operator is told about the control character found: a line break and a tab by their names, any other
// by its code as the address shows it.
QString descricaoControle(char16_t c)
{
    if (quebraDeLinha(c))
        return QStringLiteral("contém caracteres de controle (quebra de linha)");
    if (c == u'\t')
        return QStringLiteral("contém caracteres de controle (tabulação)");
    // For 0x01 the text reads "contém caracteres de controle (\x01)".
    return QStringLiteral("contém caracteres de controle (%1)").arg(enderecoVisivel(QString(QChar(c))));
}

// RFC 5322 atext, and any character outside ASCII (RFC 6531).
bool caractereLocal(QChar c)
{
    const char16_t u = c.unicode();
    // Above ASCII only letters, digits and combining marks pass, so symbols and punctuation
    // outside ASCII are refused.
    if (u > 0x7f)
        return c.isLetterOrNumber() || c.isMark();
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9')
           || QStringView(u"!#$%&'*+/=?^_`{|}~-").contains(c);
}

bool caractereDominio(QChar c)
{
    const char16_t u = c.unicode();
    if (u > 0x7f)
        return c.isLetterOrNumber() || c.isMark();
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '-';
}

bool parteLocalValida(QStringView local)
{
    // Dots are checked here and skipped in the loop below: ".ana", "ana." and "a..b" fail, and so
    // does a part of 65 characters.
    if (local.isEmpty() || local.size() > 64 || local.startsWith(u'.') || local.endsWith(u'.') || local.contains(u".."))
        return false;
    for (const QChar c : local)
        if (c != u'.' && !caractereLocal(c))
            return false;
    return true;
}

bool dominioValido(QStringView dominio)
{
    const auto rotulos = dominio.split(u'.');
    // "localhost" has one label and fails here; "x.com." passes this test but fails below on its
    // empty last label.
    if (rotulos.size() < 2)
        return false;
    for (const QStringView rotulo : rotulos) {
        if (rotulo.isEmpty() || rotulo.size() > 63 || rotulo.startsWith(u'-') || rotulo.endsWith(u'-'))
            return false;
        for (const QChar c : rotulo)
            if (!caractereDominio(c))
                return false;
    }
    return true;
}

} // namespace

QString problemaEnderecoEmail(const QString& endereco)
{
    if (endereco.isEmpty())
        return QStringLiteral("endereço vazio");
    // A line break anywhere is named first: it is what would add commands to the conversation with the server.
    for (const QChar c : endereco)
        if (quebraDeLinha(c.unicode()))
            return descricaoControle(c.unicode());
    for (const QChar c : endereco)
        if (controle(c.unicode()))
            return descricaoControle(c.unicode());
    for (const QChar c : endereco)
        if (c.isSpace())
            return QStringLiteral("contém espaços");
    // The '@' count catches "a@b@c"; a comma or semicolon is a list separator even without a
    // second '@'.
    if (endereco.count(u'@') > 1 || endereco.contains(u',') || endereco.contains(u';'))
        return QStringLiteral("contém mais de um endereço");
    if (endereco.size() > kMaiorEnderecoEmail)
        return QStringLiteral("passa de %1 caracteres").arg(kMaiorEnderecoEmail);
    const qsizetype arroba = endereco.indexOf(u'@');
    if (arroba < 0 || !parteLocalValida(QStringView(endereco).left(arroba))
        || !dominioValido(QStringView(endereco).mid(arroba + 1)))
        return QStringLiteral("não tem a forma nome@domínio");
    return {};
}

bool precisaSmtpUtf8(const QString& endereco)
{
    for (const QChar c : endereco)
        if (c.unicode() > 0x7f)
            return true;
    return false;
}

QString enderecoVisivel(const QString& endereco)
{
    QString saida;
    // Escapes make the text longer, so the result can pass 100 characters; the ellipsis U+2026
    // marks only that the input was cut.
    for (const QChar c : QStringView(endereco).left(100)) {
        const char16_t u = c.unicode();
        if (u == u'\r')
            saida += QLatin1String("\\r");
        else if (u == u'\n')
            saida += QLatin1String("\\n");
        else if (u == u'\t')
            saida += QLatin1String("\\t");
        else if (controle(u))
            saida += QStringLiteral("\\x%1").arg(int(u), 2, 16, QLatin1Char('0'));
        else
            saida += c;
    }
    if (endereco.size() > 100)
        saida += QChar(0x2026);
    return saida;
}

QString recusaEnderecoEmail(const QString& endereco, const QString& motivo)
{
    return QStringLiteral("Endereço de e-mail inválido \"%1\": %2.").arg(enderecoVisivel(endereco), motivo);
}
