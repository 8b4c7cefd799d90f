#include "document/FormataNumeroXml.h"

#include <QLocale>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {

struct Mascara {
    int inteirosMinimos = 0;   // integer digits always shown
    int decimaisMinimos = 0;   // decimals always shown
    int decimais = 0;          // decimals at most (the rounding place)
    bool agrupa = false;
};

Mascara leMascara(const QString& mascara)
{
    Mascara m;
    const qsizetype ponto = mascara.indexOf(u'.');
    const QStringView inteira = ponto < 0 ? QStringView(mascara) : QStringView(mascara).left(ponto);
    const QStringView decimal = ponto < 0 ? QStringView() : QStringView(mascara).mid(ponto + 1);

    bool obrigatorio = false;   // from the first "0" on, every integer placeholder is shown
    for (QChar c : inteira) {
        if (c == u',')
            m.agrupa = true;
        else if (c == u'0' || c == u'#') {
            obrigatorio = obrigatorio || c == u'0';
            if (obrigatorio)
                ++m.inteirosMinimos;
        }
    }
    for (QChar c : decimal) {
        if (c == u'0' || c == u'#') {
            ++m.decimais;
            if (c == u'0')
                m.decimaisMinimos = m.decimais;
        }
    }
    return m;
}

double leNumero(const QString& texto)
{
    QLocale c = QLocale::c();
    c.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    const double valor = c.toDouble(texto.trimmed(), &ok);
    return ok && std::isfinite(valor) ? valor : 0.0;
}

// The shortest plain decimal form that reads back as the same double: what the XML text said, without binary noise.
void digitosDecimais(double valor, QString& inteiros, QString& fracao)
{
    char buffer[400];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(valor), std::chars_format::fixed);
    const QString texto = QString::fromLatin1(buffer, r.ptr - buffer);
    const qsizetype ponto = texto.indexOf(u'.');
    inteiros = ponto < 0 ? texto : texto.left(ponto);
    fracao = ponto < 0 ? QString() : texto.mid(ponto + 1);
}

// Adds one unit at the last position of a digit string; returns true when it carries out of the first digit.
bool somaUm(QString& digitos)
{
    for (qsizetype i = digitos.size() - 1; i >= 0; --i) {
        if (digitos[i] == u'9') {
            digitos[i] = u'0';
        } else {
            digitos[i] = QChar(digitos[i].unicode() + 1);
            return false;
        }
    }
    return true;
}

QString agrupaMilhares(const QString& inteiros)
{
    QString saida;
    saida.reserve(inteiros.size() + inteiros.size() / 3);
    for (qsizetype i = 0; i < inteiros.size(); ++i) {
        if (i > 0 && (inteiros.size() - i) % 3 == 0)
            saida += u'.';
        saida += inteiros[i];
    }
    return saida;
}

} // namespace

QString formataNumeroXml(const QString& mascara, const QString& texto)
{
    const Mascara m = leMascara(mascara);
    const double valor = leNumero(texto);

    QString inteiros, fracao;
    digitosDecimais(valor, inteiros, fracao);

    // Round half away from zero at the mask's last decimal place.
    const bool sobe = fracao.size() > m.decimais && fracao[m.decimais] >= u'5';
    fracao = fracao.left(m.decimais).leftJustified(m.decimais, u'0');
    if (sobe && somaUm(fracao) && somaUm(inteiros))
        inteiros.prepend(u'1');

    while (fracao.size() > m.decimaisMinimos && fracao.endsWith(u'0'))
        fracao.chop(1);

    qsizetype zeros = 0;
    while (zeros < inteiros.size() && inteiros[zeros] == u'0')
        ++zeros;
    inteiros.remove(0, zeros);
    if (inteiros.size() < m.inteirosMinimos)
        inteiros = inteiros.rightJustified(m.inteirosMinimos, u'0');

    // A value that rounds to zero prints without a sign.
    const auto naoZero = [](QChar c) { return c != u'0'; };
    const bool negativo = valor < 0
        && (std::any_of(inteiros.begin(), inteiros.end(), naoZero) || std::any_of(fracao.begin(), fracao.end(), naoZero));

    QString saida;
    if (negativo)
        saida += u'-';
    saida += m.agrupa ? agrupaMilhares(inteiros) : inteiros;
    if (!fracao.isEmpty())
        saida += u',' + fracao;
    return saida;
}
