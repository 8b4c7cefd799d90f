// The print conversions of the DANFE header (number masks, XML dates, the access key, freight) and its layout.
#include "document/FormataNumeroXml.h"
#include "document/LayoutDanfe.h"
#include "document/TextosDanfe.h"

#include <gtest/gtest.h>

namespace {

// One row of the mask table: a pattern from the print layout, the number as the XML wrote it, and
// the text to print, with a period grouping thousands and a comma before the decimals, so "1234.5"
// under "###,###,##0.00" gives "1.234,50".
struct CasoMascara {
    const char* mascara;
    const char* texto;
    const char* esperado;
};

// After the point, each '0' is a digit always printed and each '#' one printed only when it is not
// a trailing zero. So "0.00########" keeps at least two decimals: 18.9000000000 gives "18,90",
// while 10.1234567890 gives "10,123456789" with its last zero gone. A value rounded to zero loses
// its minus sign ("-0.001" gives "0,00"). The forced digits before the point set a minimum width,
// not a maximum: "00" pads 7 to "07" but prints 123 whole.
const CasoMascara casosMascara[] = {
    {"###,###,##0.00", "1234.5", "1.234,50"},
    {"###,###,##0.000", "12.75", "12,750"},
    {"###,###,##0.####", "3.0000", "3"},
    {"###,###,##0.####", "2.5", "2,5"},
    {"###,###,##0.####", "1000", "1.000"},
    {"###,###,##0.00########", "10.1234567890", "10,123456789"},
    {"###,###,##0.00########", "18.9000000000", "18,90"},
    {"###,###,##0.00", "238643.07", "238.643,07"},
    {"###,###,##0.00", "12345678.9", "12.345.678,90"},
    // Missing or unreadable values count as zero; the XML never groups digits, so a comma makes it unreadable.
    {"###,###,##0.00", "", "0,00"},
    {"###,###,##0.000", "", "0,000"},
    {"###,###,##0.####", "", "0"},
    {"###,###,##0.00", "abc", "0,00"},
    {"###,###,##0.00", "1,5", "0,00"},
    {"###,###,##0.00", "inf", "0,00"},
    {"###,###,##0.00", " 5.5 ", "5,50"},
    // Rounding is half away from zero on the decimal the XML wrote, not on its binary approximation.
    {"###,###,##0.00", "2.675", "2,68"},
    {"###,###,##0.00", "1.005", "1,01"},
    {"###,###,##0.00", "999999.995", "1.000.000,00"},
    {"###,###,##0.00", "-1234567.891", "-1.234.567,89"},
    {"###,###,##0.00", "-0.001", "0,00"},
    {"###,###,##0.####", "0.00004", "0"},
    {"###,###,##0.####", "0.00005", "0,0001"},
    {"00", "7", "07"},
    {"00", "123", "123"},
};

} // namespace

// Each row goes through formataNumeroXml. The streamed mask and quoted text name the failing row,
// and the quotes make the spaces of " 5.5 " visible.
TEST(FormataNumeroXml, MasksAsPrinted)
{
    for (const CasoMascara& c : casosMascara)
        EXPECT_EQ(formataNumeroXml(c.mascara, c.texto), QString::fromUtf8(c.esperado))
            << c.mascara << " / \"" << c.texto << '"';
}

// dataXml accepts only the exact yyyy-MM-dd form. An unpadded month or day, an empty text, or a
// date followed by a time all give an empty result rather than a partial one.
TEST(TextosDanfe, XmlDates)
{
    EXPECT_EQ(dataXml("2013-02-05"), "05/02/2013");
    EXPECT_EQ(dataXml("2013-2-5"), "");
    EXPECT_EQ(dataXml(""), "");
    EXPECT_EQ(dataXml("2013-02-05T10:00:00"), "");

    // The offset "-03:00" is dropped, not applied: the printed time is the one written, the same
    // as without an offset.
    EXPECT_EQ(dataHoraXml("2024-05-17T14:03:22-03:00"), "17/05/2024 14:03:22");
    EXPECT_EQ(dataHoraXml("2024-05-17T14:03:22"), "17/05/2024 14:03:22");
    EXPECT_EQ(dataHoraXml("2024-05-17"), "2024-05-17");   // shorter than 12 characters: as it came
    EXPECT_EQ(dataHoraXml(""), "");
}

TEST(TextosDanfe, ReceiptDateOfTheOrderRow)
{
    // Seconds are dropped, not rounded: 14:36:36 prints as 14:36.
    EXPECT_EQ(dataHoraProtocolo(QDateTime(QDate(2021, 2, 4), QTime(14, 36, 36))), "04/02/2021 14:36");
    EXPECT_EQ(dataHoraProtocolo(QDateTime(QDate(2024, 12, 1), QTime(7, 5))), "01/12/2024 07:05");
    // A null QDateTime does not print empty; it gives this fixed date at midnight.
    EXPECT_EQ(dataHoraProtocolo(QDateTime()), "30/12/1899 00:00");
}

// Digits go in groups of four, joined by single spaces, and the last group may be shorter. So 44
// digits make 11 groups plus 10 spaces, 54 characters, and "123456" becomes "1234 56".
TEST(TextosDanfe, AccessKeyGroups)
{
    const QString chave = "35210258716523000119550000000573661346317847";
    const QString agrupada = "3521 0258 7165 2300 0119 5500 0000 0573 6613 4631 7847";
    EXPECT_EQ(agrupaChave(chave), agrupada);
    EXPECT_EQ(agrupaChave(chave).size(), 54);
    EXPECT_EQ(agrupaChave("123456"), "1234 56");
    EXPECT_EQ(agrupaChave(""), "");

    // formataChaveNFe groups only the first 44 characters, so two extra digits change nothing. A
    // shorter text comes back unchanged, not grouped.
    EXPECT_EQ(formataChaveNFe(chave), agrupada);
    EXPECT_EQ(formataChaveNFe(chave + "99"), agrupada);
    EXPECT_EQ(formataChaveNFe("123456"), "123456");
}

// tipoFrete gives "1" only for modFrete "0" and "2" for every other row, even an unknown or empty
// code. descricaoFrete writes the code and its label. For code 1 the label depends on tpNF: "1"
// gives Destinatario and "0" gives Remetente. An unknown code prints alone, and an empty one
// prints nothing.
TEST(TextosDanfe, Freight)
{
    const struct {
        const char* modFrete;
        const char* tpNF;
        const char* tipo;
        const char* descricao;
    } casos[] = {
        {"0", "1", "1", "0 - Emitente"},
        {"1", "1", "2", "1 - Destinatario"},
        {"1", "0", "2", "1 - Remetente"},
        {"2", "1", "2", "2 - Terceiros"},
        {"3", "1", "2", "3 - Transp. Prop. por conta Remetente"},
        {"4", "1", "2", "4 - Transp. Prop. por conta Destinatário"},
        {"9", "1", "2", "9 - Sem Frete"},
        {"7", "1", "2", "7"},
        {"", "1", "2", ""},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(tipoFrete(c.modFrete), c.tipo) << c.modFrete;
        EXPECT_EQ(descricaoFrete(c.modFrete, c.tpNF), QString::fromUtf8(c.descricao)) << c.modFrete << '/' << c.tpNF;
    }
}

// Each ColunaItem enumerator is used as an index into camposItensXml, so the enum order must match
// the field list. A field added to one without the other breaks the size check or a name.
TEST(LayoutDanfe, ItemColumnsFollowTheLayout)
{
    const QList<FieldDef> campos = camposItensXml();
    const std::pair<ColunaItem, const char*> colunas[] = {
        {ItemCodigo, "CODIGO"},   {ItemDescricao, "DESCRICAO"},
        {ItemClasFiscal, "CLASFISCAL"}, {ItemCst, "CST"},
        {ItemUn, "UN"},           {ItemQtde, "QTDE"},
        {ItemPrecoUnit, "PRECOUNIT"}, {ItemPrecoTot, "PRECOTOT"},
        {ItemAliqIcms, "ALIQICMS"}, {ItemAliqIpi, "ALIQIPI"},
        {ItemValorIpi, "VALORIPI"}, {ItemPercDescto, "PERCDESCTO"},
        {ItemCfop, "CFOP"},       {ItemNcm, "NCM"},
        {ItemBaseIcms, "BASEICMS"}, {ItemValorIcms, "VALORICMS"},
        {ItemInfAdic, "INFADIC"}, {ItemMensagemConting, "MENSAGEM_CONTING"},
        {ItemVrDescto, "VRDESCTO"}, {ItemItem, "ITEM"},
    };
    ASSERT_EQ(campos.size(), int(std::size(colunas)));
    for (const auto& [coluna, nome] : colunas)
        EXPECT_EQ(campos[coluna].name, nome);
}

// The record's positions are fixed. Index 110 is the nested data set of the items and the last
// one, 149, is a blob, so moving any field shifts every checked index after it.
TEST(LayoutDanfe, HeaderRecordHas150FieldsInOrder)
{
    const QList<FieldDef> campos = camposDados();
    ASSERT_EQ(campos.size(), 150);
    EXPECT_EQ(campos[0].name, "ENT_SAI_NOVO");
    EXPECT_EQ(campos[20].name, "NUMDUP1");
    EXPECT_EQ(campos[43].name, "VALORDUP8");
    EXPECT_EQ(campos[44].name, "BASECALCICMS");
    EXPECT_EQ(campos[75].name, "DESC_CF1");
    EXPECT_EQ(campos[101].name, "DADOSAD1");
    EXPECT_EQ(campos[110].name, "ITENS");
    EXPECT_EQ(campos[110].type, FieldType::DataSet);
    EXPECT_EQ(campos[128].name, "DADOS_ADICIONAIS");
    EXPECT_EQ(campos[133].name, "AGRUPAMENTO");
    EXPECT_EQ(campos[149].name, "ETIQUETA_LOGIST_ZPL");
    EXPECT_EQ(campos[149].type, FieldType::Blob);
    EXPECT_EQ(campos[5].size, 11);     // CFOP: a third operation code is cut
    EXPECT_EQ(campos[117].size, 40);   // EMIT_NOME
}
