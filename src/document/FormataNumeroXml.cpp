#include "document/FormataNumeroXml.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <string_view>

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

// The XML's number form: optional sign, digits with "." as decimal point, optional exponent; blanks around it are
// ignored. Anything else, and infinities, read as 0.
double leNumero(const QString& texto)
{
    const QStringView t = QStringView(texto).trimmed();
    char ascii[64];
    if (t.isEmpty() || t.size() >= qsizetype(sizeof ascii))
        return 0.0;
    qsizetype n = 0;
    for (QChar c : t) {
        if (c.unicode() >= 128)
            return 0.0;
        ascii[n++] = char(c.unicode());
    }
    const char* inicio = ascii;
    if (*inicio == '+' && n > 1 && ascii[1] != '-')
        ++inicio;
    double valor = 0.0;
    const auto r = std::from_chars(inicio, ascii + n, valor, std::chars_format::general);
    return r.ec == std::errc() && r.ptr == ascii + n && std::isfinite(valor) ? valor : 0.0;
}

// The shortest plain decimal form that reads back as the same double: what the XML text said, without binary noise.
void digitosDecimais(double valor, std::string& inteiros, std::string& fracao)
{
    char buffer[400];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(valor), std::chars_format::fixed);
    const std::string_view texto(buffer, size_t(r.ptr - buffer));
    const size_t ponto = texto.find('.');
    inteiros = texto.substr(0, ponto);
    fracao = ponto == std::string_view::npos ? std::string() : std::string(texto.substr(ponto + 1));
}

// Adds one unit at the last position of a digit string; returns true when it carries out of the first digit.
bool somaUm(std::string& digitos)
{
    for (size_t i = digitos.size(); i-- > 0;) {
        if (digitos[i] == '9') {
            digitos[i] = '0';
        } else {
            ++digitos[i];
            return false;
        }
    }
    return true;
}

} // namespace

QString formataNumeroXml(const QString& mascara, const QString& texto)
{
    const Mascara m = leMascara(mascara);
    const double valor = leNumero(texto);

    std::string inteiros, fracao;
    digitosDecimais(valor, inteiros, fracao);

    // Round half away from zero at the mask's last decimal place.
    const bool sobe = fracao.size() > size_t(m.decimais) && fracao[size_t(m.decimais)] >= '5';
    fracao.resize(size_t(m.decimais), '0');
    if (sobe && somaUm(fracao) && somaUm(inteiros))
        inteiros.insert(inteiros.begin(), '1');

    while (fracao.size() > size_t(m.decimaisMinimos) && fracao.back() == '0')
        fracao.pop_back();

    inteiros.erase(0, std::min(inteiros.find_first_not_of('0'), inteiros.size()));
    if (inteiros.size() < size_t(m.inteirosMinimos))
        inteiros.insert(0, size_t(m.inteirosMinimos) - inteiros.size(), '0');

    // A value that rounds to zero prints without a sign.
    const bool negativo = valor < 0
        && (inteiros.find_first_not_of('0') != std::string::npos || fracao.find_first_not_of('0') != std::string::npos);

    std::string saida;
    saida.reserve(inteiros.size() * 4 / 3 + fracao.size() + 3);
    if (negativo)
        saida += '-';
    for (size_t i = 0; i < inteiros.size(); ++i) {
        if (m.agrupa && i > 0 && (inteiros.size() - i) % 3 == 0)
            saida += '.';
        saida += inteiros[i];
    }
    if (!fracao.empty())
        saida.append(1, ',').append(fracao);
    return QString::fromLatin1(saida.data(), qsizetype(saida.size()));
}
