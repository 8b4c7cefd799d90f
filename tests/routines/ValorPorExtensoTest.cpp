/*
 * Tests the spelling of an amount in Portuguese words. Mode "M" adds Real/Reais and Centavo(s),
 * while any other mode leaves those words out but keeps the spaces around them. The table pins the
 * exact output, including the leading space. Further tests cover cent rounding, groups up to
 * quatrilhões, the exact comparison of the mode, and the EValorPorExtenso thrown for negative,
 * oversized and non-finite amounts.
 */
#include "routines/ValorPorExtenso.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// One row holds the amount and the expected text in currency mode and in plain mode.
struct Linha {
    double valor;
    const char* moeda;
    const char* simples;
};

// The whole results table, spaces included.
const Linha tabela[] = {
    {0.00, " de Reais", " de "},
    {0.50, " de Reais e Cinquenta Centavos", " de  e Cinquenta "},
    {1.00, " Um Real", " Um "},
    {1.01, " Um Real e Um Centavo", " Um  e Um "},
    {15.50, " Quinze Reais e Cinquenta Centavos", " Quinze  e Cinquenta "},
    {21.00, " Vinte e Um Reais", " Vinte e Um "},
    {100.00, " Cem Reais", " Cem "},
    {115.00, " Cento e Quinze Reais", " Cento e Quinze "},
    {1000.00, " Um Mil Reais", " Um Mil "},
    {1001.00, " Um Mil e Um Real", " Um Mil e Um "},
    {1200.00, " Um Mil e Duzentos Reais", " Um Mil e Duzentos "},
    {1234.56, " Um Mil Duzentos e Trinta e Quatro Reais e Cinquenta e Seis Centavos",
     " Um Mil Duzentos e Trinta e Quatro  e Cinquenta e Seis "},
    {1000000.00, " Um Milhão de Reais", " Um Milhão de "},
    {1200000.00, " Um Milhão e Duzentos Mil Reais", " Um Milhão e Duzentos Mil "},
    {2500000.75, " Dois Milhões e Quinhentos Mil Reais e Setenta e Cinco Centavos",
     " Dois Milhões e Quinhentos Mil  e Setenta e Cinco "},
    {2000000500.00, " Dois Bilhões Quinhentos Reais", " Dois Bilhões Quinhentos "},
};

// Each row is checked in both modes. SCOPED_TRACE tags any failure with the amount.
TEST(ValorPorExtenso, TabelaNosDoisModos)
{
    for (const Linha& linha : tabela) {
        SCOPED_TRACE(linha.valor);
        EXPECT_EQ(ValorPorExtenso(QStringLiteral("M"), linha.valor), QString::fromUtf8(linha.moeda));
        // With an empty mode, 0.50 gives " de  e Cinquenta ": "Reais" and "Centavos" disappear,
        // but their spaces stay.
        EXPECT_EQ(ValorPorExtenso(QString(), linha.valor), QString::fromUtf8(linha.simples));
    }
}

TEST(ValorPorExtenso, CasosDeBorda)
{
    // Covers the "e" between groups (1001000 gives "Um Milhão e Um Mil") and cent rounding half
    // away from zero. For example, 1.005 becomes one cent, 0.125 becomes thirteen cents, and 0.995
    // carries into a whole Real. Negative zero reads as zero.
    const std::pair<double, const char*> casos[] = {
        {101, " Cento e Um Reais"},
        {1100, " Um Mil e Cem Reais"},
        {1234, " Um Mil Duzentos e Trinta e Quatro Reais"},
        {110, " Cento e Dez Reais"},
        {19.19, " Dezenove Reais e Dezenove Centavos"},
        {0.01, " de Reais e Um Centavo"},
        {0.10, " de Reais e Dez Centavos"},
        {3.14, " Três Reais e Quatorze Centavos"},
        {1000001, " Um Milhão e Um Real"},
        {2000000, " Dois Milhões de Reais"},
        {1001000, " Um Milhão e Um Mil Reais"},
        {1100000, " Um Milhão e Cem Mil Reais"},
        {999999999.99, " Novecentos e Noventa e Nove Milhões Novecentos e Noventa e Nove Mil Novecentos e Noventa e Nove "
                       "Reais e Noventa e Nove Centavos"},
        // Rounded to the cent, half away from zero, from the amount as written.
        {1.005, " Um Real e Um Centavo"},
        {0.125, " de Reais e Treze Centavos"},
        {0.994, " de Reais e Noventa e Nove Centavos"},
        {0.995, " Um Real"},
        {-0.0, " de Reais"},
    };
    for (const auto& [valor, esperado] : casos) {
        SCOPED_TRACE(valor);
        EXPECT_EQ(ValorPorExtenso(QStringLiteral("M"), valor), QString::fromUtf8(esperado));
    }
}

TEST(ValorPorExtenso, GruposAltosUsamSingularEPlural)
{
    // Round amounts of one in a group use the singular with "de Reais". Larger counts use the
    // plural, as in Três Trilhões.
    EXPECT_EQ(ValorPorExtenso(QStringLiteral("M"), 1e9), QString::fromUtf8(" Um Bilhão de Reais"));
    EXPECT_EQ(ValorPorExtenso(QStringLiteral("M"), 1e12), QString::fromUtf8(" Um Trilhão de Reais"));
    EXPECT_EQ(ValorPorExtenso(QStringLiteral("M"), 3e12), QString::fromUtf8(" Três Trilhões de Reais"));
    EXPECT_EQ(ValorPorExtenso(QStringLiteral("M"), 1e15), QString::fromUtf8(" Um Quatrilhão de Reais"));
    EXPECT_EQ(ValorPorExtenso(QStringLiteral("M"), 2e17), QString::fromUtf8(" Duzentos Quatrilhões de Reais"));
    // The largest amount of the seven groups: eighteen integer digits.
    EXPECT_EQ(ValorPorExtenso(QString(), 9e17), QString::fromUtf8(" Novecentos Quatrilhões de "));
}

TEST(ValorPorExtenso, ModoComparadoExatamente)
{
    // The mode must be exactly "M": a lowercase m or "M " with a trailing space falls to plain
    // mode.
    EXPECT_EQ(ValorPorExtenso(QStringLiteral("m"), 1.0), QStringLiteral(" Um "));
    EXPECT_EQ(ValorPorExtenso(QStringLiteral("M "), 1.0), QStringLiteral(" Um "));
    EXPECT_EQ(ValorPorExtenso(QStringLiteral("X"), 2.0), QStringLiteral(" Dois "));
}

TEST(ValorPorExtenso, RecusaValoresQueNaoCabem)
{
    // Rejects any negative amount down to one cent, anything from 1e18 up, an amount that rounds
    // up to 1e18, infinity and NaN.
    const double recusados[] = {-0.01, -1.0, -1234.56, 1e18, 999999999999999999.995, 1e300,
                                std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()};
    for (double valor : recusados) {
        SCOPED_TRACE(valor);
        EXPECT_THROW(ValorPorExtenso(QStringLiteral("M"), valor), EValorPorExtenso);
    }
    try {
        ValorPorExtenso(QStringLiteral("M"), -5.5);
        FAIL();
    } catch (const EValorPorExtenso& e) {
        // The message shows the amount with a comma as the decimal separator and two decimal
        // places.
        EXPECT_EQ(e.message(), QString::fromUtf8("Valor negativo não pode ser escrito por extenso: -5,50"));
    }
    try {
        // Plain mode is refused in the same way; only the start of the message is fixed.
        ValorPorExtenso(QString(), 1e18);
        FAIL();
    } catch (const EValorPorExtenso& e) {
        EXPECT_TRUE(e.message().startsWith(QString::fromUtf8("Valor grande demais para ser escrito por extenso"))) << e.what();
    }
}

} // namespace
