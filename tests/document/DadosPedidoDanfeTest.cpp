// The order-row values the builder reads, from a row as the check screen hands it over.
#include "document/DadosPedidoDanfe.h"
#include "platform/db/Decimal.h"

#include <gtest/gtest.h>

// Column names come in upper, lower and mixed case, and values come as int, string, date-time,
// date, null and Decimal. daLinha must match names regardless of case and convert each value to
// its field's type.
TEST(DadosPedidoDanfe, FromARowOfAnyColumnTypesAndNameCase)
{
    const QVariantMap linha = {
        {"filial_np", 3},
        {"NUMNOTA_NP", "1234"},
        {"SerieNota_NP", "1"},
        {"EMISSAO_NS", QDateTime(QDate(2024, 5, 17), QTime(10, 0))},
        {"CHAVE_NFE_NS", "35240512345678000195550020000004211000004210"},
        {"NUM_PROTOC_NFE_NS", "135240000000001"},
        {"DTRECIBO_NFE_NS", QDate(2024, 5, 18)},
        {"REPRES_NS", 7},
        {"NOME_RE", "Ana"},
        {"PRAZO_NS", QVariant()},
        {"VALOR_NS", QVariant::fromValue(Decimal(9958, 2))},
    };
    const DadosPedidoDanfe p = DadosPedidoDanfe::daLinha(linha);
    EXPECT_EQ(p.filial, 3);
    EXPECT_EQ(p.numNota, "1234");
    EXPECT_EQ(p.serieNota, "1");
    EXPECT_EQ(p.emissao, QDateTime(QDate(2024, 5, 17), QTime(10, 0)));
    EXPECT_EQ(p.chaveNFe, "35240512345678000195550020000004211000004210");
    EXPECT_EQ(p.numProtocolo, "135240000000001");
    // A QDate column becomes a date-time at midnight.
    EXPECT_EQ(p.dataRecibo, QDateTime(QDate(2024, 5, 18), QTime(0, 0)));
    // An integer column read into a text field gives its digits.
    EXPECT_EQ(p.codRepresentante, "7");
    EXPECT_EQ(p.representante, "Ana");
    // A null QVariant reads as empty text.
    EXPECT_EQ(p.prazo, "");
    // Decimal(9958, 2) is expected to read as 99.58.
    EXPECT_DOUBLE_EQ(p.valor, 99.58);
}

TEST(DadosPedidoDanfe, MissingColumnsReadAsEmpty)
{
    // Only one column is given, and its text is not a number. Every other field keeps its default:
    // 0, empty text, an invalid date-time. The unparsable amount reads as 0.0.
    const DadosPedidoDanfe p = DadosPedidoDanfe::daLinha({{"VALOR_NS", "não é número"}});
    EXPECT_EQ(p.filial, 0);
    EXPECT_EQ(p.numNota, "");
    EXPECT_FALSE(p.emissao.isValid());
    EXPECT_FALSE(p.dataRecibo.isValid());
    EXPECT_EQ(p.valor, 0.0);
}
