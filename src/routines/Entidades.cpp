#include "routines/Entidades.h"

#include "platform/text/Win1252.h"

#include <utility>

namespace {

using Troca = std::pair<const char16_t*, const char16_t*>;

// Applied in this order, each over the whole text: a reference produced by one step is decoded by a later one.
constexpr Troca trocasNomeadas[] = {
    {u"&amp;", u"&"},
    {u"#X26;", u""},
    {u"&#xD", u""},
    {u"&lt;", u"<"},
    {u"&gt;", u">"},
    {u"&quot;", u"\""},
    {u"&#39;", u"'"},
    {u"&aacute;", u"á"},
    {u"&Aacute;", u"Á"},
    {u"&acirc;", u"â"},
    {u"&Acirc;", u"Â"},
    {u"&atilde;", u"ã"},
    {u"&Atilde;", u"Ã"},
    {u"&agrave;", u"à"},
    {u"&Agrave;", u"À"},
    {u"&eacute;", u"é"},
    {u"&Eacute;", u"É"},
    {u"&ecirc;", u"ê"},
    {u"&Ecirc;", u"Ê"},
    {u"&iacute;", u"í"},
    {u"&Iacute;", u"Í"},
    {u"&oacute;", u"ó"},
    {u"&Oacute;", u"Ó"},
    {u"&otilde;", u"õ"},
    {u"&Otilde;", u"Õ"},
    {u"&ocirc;", u"ô"},
    {u"&Ocirc;", u"Ô"},
    {u"&uacute;", u"ú"},
    {u"&Uacute;", u"Ú"},
    {u"&uuml;", u"ü"},
    {u"&Uuml;", u"Ü"},
    {u"&ccedil;", u"ç"},
    {u"&Ccedil;", u"Ç"},
    {u"<br />", u""},
};

constexpr qsizetype digitosMaximos = 4;

bool digito(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// Decimal references, first occurrence first. Each decoded token is replaced everywhere at once; the text shrinks
// with every replacement (a token has at least three characters and becomes at most one), and an "&#" without a
// digit after it is stepped over, so the loop always ends.
void decodificaNumericas(QString& texto)
{
    qsizetype desde = 0;
    for (;;) {
        const qsizetype inicio = texto.indexOf(u"&#", desde);
        if (inicio < 0)
            return;
        const qsizetype posDigitos = inicio + 2;
        if (posDigitos >= texto.size() || !digito(texto[posDigitos])) {
            desde = posDigitos;
            continue;
        }
        qsizetype fim = posDigitos;
        int numero = 0;
        while (fim < texto.size() && fim - posDigitos < digitosMaximos && digito(texto[fim]))
            numero = numero * 10 + texto[fim++].digitValue();
        // The character that ends the digits belongs to the token, unless four digits already ended it.
        if (fim < texto.size() && fim - posDigitos < digitosMaximos)
            ++fim;
        const QString token = texto.mid(inicio, fim - inicio);
        const QString caractere = numero >= 1 && numero <= 255 ? fromWin1252(QByteArray(1, char(numero))) : QString();
        texto.replace(token, caractere);
        // A replacement can complete an "&#" that starts up to two characters before the token (text "&#&#51;5;"
        // becomes "&#35;"); everything earlier is unchanged and was already stepped over.
        desde = qMax<qsizetype>(0, inicio - 2);
    }
}

} // namespace

QString decodificaEntidades(const QString& texto)
{
    QString resultado = texto;
    // Straight from the table: a text without references allocates nothing.
    for (const auto& [de, para] : trocasNomeadas) {
        const QStringView antes(de), depois(para);
        resultado.replace(antes.data(), antes.size(), depois.data(), depois.size());
    }
    decodificaNumericas(resultado);
    return resultado;
}
