/*
 * Strips, formats and validates CPF and CNPJ numbers. Every public entry first reduces the text to
 * its digits with desFormataCGCCPF and then picks a rule by digit count. Validation recomputes the
 * two check digits from the leading digits and compares them with the number. Formatting inserts
 * separators at fixed digit positions.
 */
#include "routines/CgcCpf.h"

#include <array>

namespace {

bool digito(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// Check digit of the CNPJ rule: weights 2..9 from the rightmost digit, starting again at 2 after 9.
int digitoCnpj(const QString& base)
{
    // Each digit is multiplied by a weight, starting at 2 for the rightmost digit.
    int soma = 0;
    int peso = 2;
    for (qsizetype i = base.size() - 1; i >= 0; --i) {
        soma += base[i].digitValue() * peso;
        peso = peso == 9 ? 2 : peso + 1;
    }
    // A remainder of 0 or 1 gives 11 or 10, which become 0: a sum of 100 leaves 1 and gives 0,
    // while a sum of 97 leaves 9 and gives 2.
    const int digitoVerificador = 11 - soma % 11;
    return digitoVerificador >= 10 ? 0 : digitoVerificador;
}

bool cnpjValido(const QString& d)
{
    if (d.size() != 14)
        return false;
    QString numero = d.left(12);
    // The second check digit is computed over the twelve digits plus the first one, so these two
    // lines must stay in this order.
    numero += QChar(u'0' + digitoCnpj(numero));
    numero += QChar(u'0' + digitoCnpj(numero));
    return numero == d;
}

bool cpfValido(const QString& d)
{
    if (d.size() != 11)
        return false;
    int primeiraSoma = 0;
    int segundaSoma = 0;
    // Worked case "11144477735": the first sum is 234, and 234 % 11 is 3; the second sum is 126,
    // and 126 % 11 is 5, which matches the final "35".
    for (int i = 1; i <= 9; ++i) {
        const int valor = d[i - 1].digitValue();
        primeiraSoma += valor * i;
        segundaSoma += valor * (10 - i);
    }
    int primeiro = primeiraSoma % 11;
    if (primeiro == 10) {
        primeiro = 0;
        segundaSoma += 9;
    }
    int segundo = segundaSoma % 11;
    if (segundo == 10)
        segundo = 0;
    return d[9].digitValue() == primeiro && d[10].digitValue() == segundo;
}

// Puts the separators after the given digit counts: {3, '.'} writes a '.' after the 3rd digit.
struct Separador {
    int depoisDe;
    char16_t caractere;
};

template <std::size_t N>
QString comSeparadores(const QString& digitos, const std::array<Separador, N>& separadores)
{
    QString resultado;
    resultado.reserve(digitos.size() + qsizetype(N));
    std::size_t proximo = 0;
    for (qsizetype i = 0; i < digitos.size(); ++i) {
        resultado += digitos[i];
        // Separators must be listed in increasing depoisDe order, because each is tested only
        // after the one before it has been written; the CPF table turns "12345678901" into
        // "123.456.789-01".
        if (proximo < N && separadores[proximo].depoisDe == i + 1)
            resultado += QChar(separadores[proximo++].caractere);
    }
    return resultado;
}

} // namespace

QString desFormataCGCCPF(const QString& texto)
{
    QString digitos;
    digitos.reserve(texto.size());
    for (QChar c : texto)
        if (digito(c))
            digitos += c;
    return digitos;
}

QString formataCGCCPF(const QString& texto)
{
    static constexpr std::array<Separador, 3> cpf{{{3, u'.'}, {6, u'.'}, {9, u'-'}}};
    static constexpr std::array<Separador, 4> cnpj{{{2, u'.'}, {5, u'.'}, {8, u'/'}, {12, u'-'}}};
    const QString d = desFormataCGCCPF(texto);
    if (d.size() == 11)
        return comSeparadores(d, cpf);
    if (d.size() == 14)
        return comSeparadores(d, cnpj);
    return d;
}

bool CgcCpfValido(const QString& texto)
{
    const QString d = desFormataCGCCPF(texto);
    // Fewer than 9 digits fails at once. 9 or 10 digits reach cpfValido, which rejects them for
    // not having 11, and 12 or 13 reach cnpjValido, which rejects them for not having 14.
    if (d.size() < 9)
        return false;
    if (d.size() > 11)
        return cnpjValido(d);
    return cpfValido(d);
}

extern "C" char* des(char* texto)
{
    if (!texto)
        return texto;
    // Digits are copied forward within the same buffer; the write position never passes the read
    // position, so no character is overwritten before it is read.
    char* destino = texto;
    for (const char* origem = texto; *origem; ++origem)
        if (*origem >= '0' && *origem <= '9')
            *destino++ = *origem;
    *destino = '\0';
    return texto;
}
