/*
 * Tests the CPF/CNPJ routines: stripping text down to ASCII digits, formatting by digit count,
 * check-digit validation, and `des`, the in-place C-string variant. Validation is checked three
 * ways: against fixed cases, against an independent computation of CPF check digits over
 * pseudo-random bases, and against known published numbers. `des` is expected to compact the
 * digits to the front of the buffer it is given and return that same pointer.
 */
#include "routines/CgcCpf.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(CgcCpf, DesFormataGuardaSoOsDigitos)
{
    // Every non-digit is removed, letters and spaces included, so an input with no digits yields
    // an empty string.
    const std::pair<const char*, const char*> casos[] = {
        {"11.222.333/0001-81", "11222333000181"},
        {"123.456.789-09", "12345678909"},
        {" CPF: 1a2b3 ", "123"},
        {"", ""},
        {"./- ", ""},
    };
    for (const auto& [texto, esperado] : casos)
        EXPECT_EQ(desFormataCGCCPF(QString::fromUtf8(texto)), QString::fromUtf8(esperado)) << texto;
    // Digits of other scripts are formatting too: only "0"-"9" count.
    EXPECT_EQ(desFormataCGCCPF(QString::fromUtf8("١٢3")), QStringLiteral("3"));
}

TEST(CgcCpf, FormataPelaQuantidadeDeDigitos)
{
    const std::pair<const char*, const char*> casos[] = {
        {"12345678909", "123.456.789-09"},
        {"123.456.789-09", "123.456.789-09"},
        {"11222333000181", "11.222.333/0001-81"},
        {"11.222.333/0001-81", "11.222.333/0001-81"},
        {"  112.223.330.001-81 ", "11.222.333/0001-81"},
        {"12345", "12345"},
        {"12.345", "12345"},
        {"123456789012", "123456789012"},
        {"", ""},
    };
    for (const auto& [texto, esperado] : casos)
        EXPECT_EQ(formataCGCCPF(QString::fromUtf8(texto)), QString::fromUtf8(esperado)) << texto;
}

TEST(CgcCpf, Validacao)
{
    // A number is valid only when it strips to 11 or 14 digits and both check digits match;
    // lengths 8, 9, 10, 12, 13 and 15 are all rejected.
    const std::pair<const char*, bool> casos[] = {
        {"111.444.777-35", true},
        {"11144477735", true},
        {"123.456.789-09", true},
        {"11.222.333/0001-81", true},
        {"11222333000181", true},
        // Repeated digits pass whenever their check digits fit: the rule has no other test.
        {"00000000000", true},
        {"11111111111", true},
        {"99999999999", true},
        {"00000000000000", true},
        {"111.444.777-36", false},
        {"111.444.777-53", false},
        {"11.222.333/0001-82", false},
        {"11.222.333/0001-18", false},
        {"12345678", false},
        {"123456789", false},
        {"1234567890", false},
        {"123456789012", false},
        {"1122233300018", false},
        {"112223330001810", false},
        {"", false},
        {"abc", false},
    };
    for (const auto& [texto, valido] : casos)
        EXPECT_EQ(CgcCpfValido(QString::fromUtf8(texto)), valido) << texto;
}

// Cross-check against the textbook form of the CPF check digits (weights 10..2, then 11..2 over the first check
// digit too), which reaches the same digits by another road, including bases whose first remainder is 10.
TEST(CgcCpf, CpfConfereComOCalculoDosLivros)
{
    // Weighted sum whose weights start at pesoInicial and drop by one per digit; a remainder below
    // 2 gives 0, otherwise 11 minus the remainder. For example, remainder 10 gives 1 and remainder
    // 1 gives 0.
    auto digitoLivro = [](const QString& digitos, int pesoInicial) {
        int soma = 0;
        for (qsizetype i = 0; i < digitos.size(); ++i)
            soma += digitos[i].digitValue() * (pesoInicial - int(i));
        const int resto = soma % 11;
        return resto < 2 ? 0 : 11 - resto;
    };
    // A fixed seed keeps the run repeatable; each step is a linear congruential update that wraps
    // modulo 2^32 in unsigned arithmetic.
    quint32 semente = 12345;
    int comPrimeiroZero = 0;
    for (int n = 0; n < 3000; ++n) {
        semente = semente * 1103515245u + 12345u;
        // The base is nine digits, zero-padded, so a value of 12345 becomes "000012345".
        const QString base = QStringLiteral("%1").arg(semente % 1000000000u, 9, 10, QLatin1Char('0'));
        const int primeiro = digitoLivro(base, 10);
        const int segundo = digitoLivro(base + QChar(u'0' + primeiro), 11);
        comPrimeiroZero += primeiro == 0;
        const QString cpf = base + QChar(u'0' + primeiro) + QChar(u'0' + segundo);
        ASSERT_TRUE(CgcCpfValido(cpf)) << qPrintable(cpf);
        // Changing either check digit by one, modulo 10, must invalidate the number, so each check
        // digit is verified on its own.
        ASSERT_FALSE(CgcCpfValido(base + QChar(u'0' + primeiro) + QChar(u'0' + (segundo + 1) % 10))) << qPrintable(cpf);
        ASSERT_FALSE(CgcCpfValido(base + QChar(u'0' + (primeiro + 1) % 10) + QChar(u'0' + segundo))) << qPrintable(cpf);
    }
    // The first check digit is 0 when the remainder is 0 or 1, about 2 in 11 bases (roughly 545 of
    // 3000), so this proves that branch was exercised.
    EXPECT_GT(comPrimeiroZero, 100);
}

TEST(CgcCpf, NumerosPublicados)
{
    for (const char* numero : {"529.982.247-25", "00.000.000/0001-91", "33.000.167/0001-01", "60.701.190/0001-04"})
        EXPECT_TRUE(CgcCpfValido(QString::fromUtf8(numero))) << numero;
}

TEST(CgcCpf, DesReescreveNoProprioBuffer)
{
    // `des` writes the kept digits and a new terminator into the buffer itself.
    char buffer[] = "123.456-7";
    EXPECT_EQ(des(buffer), buffer);
    EXPECT_STREQ(buffer, "1234567");
    EXPECT_EQ(std::strlen(buffer), 7u);

    char semDigitos[] = "a.b-c";
    EXPECT_EQ(des(semDigitos), semDigitos);
    EXPECT_STREQ(semDigitos, "");

    // Bytes with the high bit set are negative as signed char and must be dropped, not mistaken
    // for digits.
    char acentuado[] = "\xC1" "1\xE7" "2";   // Windows-1252 bytes around the digits
    EXPECT_STREQ(des(acentuado), "12");

    // A null pointer comes back as null.
    EXPECT_EQ(des(nullptr), nullptr);
}

} // namespace
