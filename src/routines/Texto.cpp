#include "routines/Texto.h"

#include "platform/text/Win1252.h"

namespace {

// Delphi-style trim: spaces and every control character (code 32 and below) at both ends.
QString apara(const QString& texto)
{
    qsizetype inicio = 0;
    qsizetype fim = texto.size();
    while (inicio < fim && texto[inicio].unicode() <= u' ')
        ++inicio;
    while (fim > inicio && texto[fim - 1].unicode() <= u' ')
        --fim;
    return texto.mid(inicio, fim - inicio);
}

struct Troca {
    char16_t de;
    const char16_t* para;
};

// In this order; "°" goes before the letters and "º" after them, as the folding was always done.
constexpr Troca trocasAcentos[] = {
    {u'°', u"o"},
    {u'á', u"a"}, {u'â', u"a"}, {u'ã', u"a"}, {u'à', u"a"},
    {u'Á', u"A"}, {u'Â', u"A"}, {u'Ã', u"A"}, {u'À', u"A"},
    {u'é', u"e"}, {u'ê', u"e"},
    {u'É', u"E"}, {u'Ê', u"E"},
    {u'í', u"i"},
    {u'Í', u"I"},
    {u'ó', u"o"}, {u'õ', u"o"}, {u'ô', u"o"},
    {u'Ó', u"O"}, {u'Õ', u"O"}, {u'Ô', u"O"},
    {u'ú', u"u"}, {u'ü', u"u"},
    {u'Ú', u"U"}, {u'Ü', u"U"},
    {u'ç', u"c"},
    {u'Ç', u"C"},
    {u'º', u"o"},
    {u'ª', u"a"},
    {u'§', u"Par."},
    {u'´', u""},
};

// First pass of limpaTexto: a carriage return becomes a space unless a space was just kept, other control
// characters go, and a space right after a kept space goes.
QString juntaEspacos(const QString& texto)
{
    QString resultado;
    resultado.reserve(texto.size());
    QChar ultimo = u' ';
    for (QChar c : texto) {
        if (c == u'\r') {
            if (ultimo == u' ')
                continue;
            c = u' ';
        } else if (c.unicode() < u' ' || (c == u' ' && ultimo == u' ')) {
            continue;
        }
        resultado += c;
        ultimo = c;
    }
    return resultado;
}

} // namespace

QString completaZeros(const QString& texto, int tamanho)
{
    if (texto.size() >= tamanho)
        return texto;
    return QString(tamanho - texto.size(), u'0') + texto;
}

QString removeAcentos(const QString& texto)
{
    QString resultado = texto;
    // Straight from the table: a text without accents allocates nothing.
    for (const Troca& troca : trocasAcentos) {
        const QChar de(troca.de);
        const QStringView para(troca.para);
        resultado.replace(&de, 1, para.data(), para.size());
    }
    return resultado;
}

QString limpaTexto(const QString& texto)
{
    QByteArray oitoBits = toWin1252(removeAcentos(juntaEspacos(texto)));
    for (char& c : oitoBits)
        if (static_cast<unsigned char>(c) >= 127)
            c = ' ';
    return QString::fromLatin1(oitoBits);
}

QString removeEspacosDuplos(const QString& texto)
{
    const QString aparado = apara(texto);
    QString resultado;
    resultado.reserve(aparado.size());
    for (QChar c : aparado)
        if (c != u' ' || resultado.isEmpty() || resultado.back() != u' ')
            resultado += c;
    return resultado;
}

void separaTexto(const QString& texto, QChar separador, QStringList& lista)
{
    qsizetype inicio = 0;
    while (inicio < texto.size()) {
        qsizetype fim = texto.indexOf(separador, inicio);
        if (fim < 0)
            fim = texto.size();
        const QString parte = apara(texto.mid(inicio, fim - inicio));
        if (!parte.isEmpty())
            lista.append(parte);
        inicio = fim + 1;
    }
}

void filtraTeclaNumerica(QChar& tecla, bool aceitaVirgula)
{
    const bool aceita = tecla == QChar(8) || (tecla >= u'0' && tecla <= u'9') || (aceitaVirgula && tecla == u',');
    if (!aceita)
        tecla = QChar(0);
}
