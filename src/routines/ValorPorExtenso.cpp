/*
 * Writes a non-negative amount in Portuguese words. The double is first turned into a string of
 * digits already rounded to the cent. That string is cut from the right into a two-digit cents
 * group and six three-digit groups, each held as hundreds, tens and units. The groups are then
 * read from the highest one present down to the cents: each adds its number words and, unless it
 * is zero, its group name, with " e" and " de" joiners chosen by looking at the neighbouring
 * groups.
 */
#include "routines/ValorPorExtenso.h"

#include <QLocale>

#include <array>
#include <cmath>

namespace {

using Palavras = std::array<const char16_t*, 10>;

// Index 0 is never read, because each table is indexed by a digit only after that digit was
// checked to be non-zero.
constexpr Palavras unidades{nullptr, u"Um", u"Dois", u"Três", u"Quatro", u"Cinco", u"Seis", u"Sete", u"Oito", u"Nove"};
constexpr Palavras dezenas{nullptr, u"Dez", u"Vinte", u"Trinta", u"Quarenta", u"Cinquenta", u"Sessenta", u"Setenta",
                           u"Oitenta", u"Noventa"};
constexpr Palavras centenas{nullptr, u"Cento", u"Duzentos", u"Trezentos", u"Quatrocentos", u"Quinhentos",
                            u"Seiscentos", u"Setecentos", u"Oitocentos", u"Novecentos"};
// Indexed by the units digit when the tens digit is 1, so index 1 is eleven; ten itself comes from
// dezenas.
constexpr Palavras dezAdezenove{nullptr, u"Onze", u"Doze", u"Treze", u"Quatorze", u"Quinze", u"Dezesseis",
                                u"Dezessete", u"Dezoito", u"Dezenove"};

struct NomeGrupo {
    const char16_t* plural;
    const char16_t* singular;
};

// Group 0 holds the cents, group 1 the units, then thousands, millions, ... quadrillions.
constexpr std::array<NomeGrupo, 7> nomesGrupos{{{u"Centavos", u"Centavo"},
                                                {u"Reais", u"Real"},
                                                {u"Mil", u"Mil"},
                                                {u"Milhões", u"Milhão"},
                                                {u"Bilhões", u"Bilhão"},
                                                {u"Trilhões", u"Trilhão"},
                                                {u"Quatrilhões", u"Quatrilhão"}}};

// Eighteen: six integer groups of three digits, from the units up to the quadrillions.
constexpr int digitosInteirosMaximos = 3 * (int(nomesGrupos.size()) - 1);

struct Grupo {
    int centena = 0;
    int dezena = 0;
    int unidade = 0;

    bool zerado() const { return centena == 0 && dezena == 0 && unidade == 0; }
    bool singular() const { return centena == 0 && dezena == 0 && unidade == 1; }
    // A group such as 200 or 100; the group above it is then followed by " e", giving " Um Mil e
    // Duzentos".
    bool centenaExata() const { return centena != 0 && dezena == 0 && unidade == 0; }
};

// The amount's digits rounded half away from zero to the cent: the integer digits (at least one) followed by two
// decimals. The shortest text that reads back as the same double is rounded, so 1,005 becomes 1,01 as it was written.
QString digitosEmCentavos(double valor)
{
    QString texto = QString::number(valor, 'f', QLocale::FloatingPointShortest);
    qsizetype ponto = texto.indexOf(u'.');
    if (ponto < 0) {
        ponto = texto.size();
        texto += u'.';
    }
    texto += u"000";
    // Only the third decimal decides, and since the amount is never negative here, rounding up is
    // away from zero. Example: "1.005" padded to "1.005000" has '5' there, so the digits "100"
    // become "101".
    const bool arredondaParaCima = texto[ponto + 3] >= u'5';
    QString digitos = texto.left(ponto) + texto.mid(ponto + 1, 2);
    // Carries the added one leftwards: a run of nines turns to zeros and, past the first digit, a
    // new leading 1 appears. So 9,995 gives "999" and then "1000".
    for (qsizetype i = digitos.size() - 1; arredondaParaCima && i >= 0; --i) {
        if (digitos[i] == u'9') {
            digitos[i] = u'0';
            if (i == 0)
                digitos.prepend(u'1');
        } else {
            digitos[i] = QChar(digitos[i].unicode() + 1);
            break;
        }
    }
    return digitos;
}

QString valorComoTexto(double valor)
{
    return QString::number(valor, 'f', 2).replace(u'.', u',');
}

} // namespace

EValorPorExtenso::EValorPorExtenso(const QString& mensagem)
    : std::invalid_argument(mensagem.toStdString())
{
}

QString EValorPorExtenso::message() const
{
    return QString::fromUtf8(what());
}

QString ValorPorExtenso(const QString& modo, double valor)
{
    if (!std::isfinite(valor))
        throw EValorPorExtenso(QStringLiteral("Valor inválido para escrever por extenso"));
    if (valor < 0)
        throw EValorPorExtenso(QStringLiteral("Valor negativo não pode ser escrito por extenso: %1").arg(valorComoTexto(valor)));

    // Adding 0.0 turns -0.0, which passed the negative check, into +0.0, so no minus sign reaches
    // the digits.
    const QString digitos = digitosEmCentavos(valor + 0.0);
    const qsizetype digitosInteiros = digitos.size() - 2;
    if (digitosInteiros > digitosInteirosMaximos)
        throw EValorPorExtenso(QStringLiteral("Valor grande demais para ser escrito por extenso: %1").arg(valorComoTexto(valor)));

    // Distribute the digits from the right: the two decimals form group 0, then three integer digits per group.
    std::array<Grupo, nomesGrupos.size()> grupos{};
    // Positions count from the right; those beyond the number's left end read as 0, so groups
    // above the top one stay zero.
    auto digito = [&](qsizetype posicaoDaDireita) {
        const qsizetype i = digitos.size() - 1 - posicaoDaDireita;
        return i >= 0 ? digitos[i].digitValue() : 0;
    };
    grupos[0].dezena = digito(1);
    grupos[0].unidade = digito(0);
    for (std::size_t g = 1; g < grupos.size(); ++g) {
        const qsizetype base = 2 + 3 * qsizetype(g - 1);
        grupos[g] = {digito(base + 2), digito(base + 1), digito(base)};
    }
    // The highest group holding integer digits: four digits give group 2, and one digit (the
    // amount 0 included) gives group 1.
    const int grupoDoTopo = int(1 + (digitosInteiros - 1) / 3);

    const bool moeda = modo == u"M";
    QString resultado;
    auto temConteudo = [&] { return !resultado.trimmed().isEmpty(); };
    // Tens and units get " e" before them once anything visible is written ("Cento e Dez", "Vinte
    // e Um"); hundreds never do, so two groups are joined by " e" only through the exact-hundred
    // rule below. Trimming makes the bare spaces left by unnamed groups count as nothing.
    auto acrescentaPalavra = [&](const char16_t* palavra, bool ehCentena) {
        if (!ehCentena && temConteudo())
            resultado += u" e";
        resultado += u' ';
        resultado += QStringView(palavra);
    };

    for (int g = grupoDoTopo; g >= 0; --g) {
        const Grupo& grupo = grupos[std::size_t(g)];

        if (grupo.centena != 0)
            acrescentaPalavra(grupo.centena == 1 && grupo.dezena == 0 && grupo.unidade == 0 ? u"Cem" : centenas[std::size_t(grupo.centena)], true);
        if (grupo.dezena == 1 && grupo.unidade != 0) {
            acrescentaPalavra(dezAdezenove[std::size_t(grupo.unidade)], false);
        } else {
            if (grupo.dezena != 0)
                acrescentaPalavra(dezenas[std::size_t(grupo.dezena)], false);
            if (grupo.unidade != 0)
                acrescentaPalavra(unidades[std::size_t(grupo.unidade)], false);
        }

        // A zero group writes no name, except the units group, which carries "Reais" even when
        // zero. In " Um Milhão de Reais" the units and thousands groups are both zero, so " de" is
        // added before that name.
        if (grupo.zerado() && g != 1)
            continue;
        if (g == 1 && grupo.zerado() && grupos[2].zerado())
            resultado += u" de";
        resultado += u' ';
        // Without the currency mode the units and cents names are left out but the space before
        // them stays; thousands and above are always named.
        if (moeda || g >= 2) {
            const NomeGrupo& nome = nomesGrupos[std::size_t(g)];
            resultado += QStringView(grupo.singular() ? nome.singular : nome.plural);
        }
        if (g >= 2 && grupos[std::size_t(g - 1)].centenaExata())
            resultado += u" e";
    }
    return resultado;
}
