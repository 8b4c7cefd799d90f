// Edge cases on small hand-written invoices: the older layout, a foreign recipient under the simplified regime,
// payment indicators, emission types, roots, pages.
#include "DanfeTeste.h"

#include "platform/dataset/RecordSet.h"

#include <gtest/gtest.h>

namespace {

// Production environment and emission type 1, the ide values under which the builder builds. Tests
// prepend this to their own ide text.
const QString producao = "<tpAmb>1</tpAmb><tpEmis>1</tpEmis>";

// Builds a fixture with an empty order row. A missing file fails the test in conteudo and builds
// from empty bytes.
DocumentoLido montaFixtura(const QString& nome, const ConfiguracaoDanfe& configuracao = {})
{
    return montaXml(conteudo(fixturaNFe(nome)), {}, configuracao);
}

} // namespace

TEST(FixturasDanfe, OlderLayoutWithSeparateDatesAndDelivery)
{
    // This fixture exercises the older layout: separate date and time fields, a delivery address,
    // a carrier identified by CPF, and a cash indicator with instalments.
    const DocumentoLido d = montaFixtura("nfe-layout-antigo.xml");
    ASSERT_EQ(d.resultado.situacao, SituacaoDanfe::Montado);   // emission type 6 prints like 1
    EXPECT_EQ(d["ENT_SAI"], "2");
    EXPECT_EQ(d["ENT_SAI_NOVO"], "0");
    // The invoice number is padded to nine digits and the series to three, with leading zeros.
    EXPECT_EQ(d["NUMNOTA"], "000001234");
    EXPECT_EQ(d["SERIE"], "001");
    EXPECT_EQ(d["EMISSAO"], "05/02/2013");
    EXPECT_EQ(d["DATASAIDA"], "06/02/2013");
    EXPECT_EQ(d["HORASAIDA"], "08:30:00");
    // The header holds more than one CFOP, joined by a slash.
    EXPECT_EQ(d["CFOP"], "5102/6102");
    EXPECT_EQ(d["INSCSUBST"], "555666777888");

    // The issuer's name is cut to 40 characters, and the receipt line uses the cut name.
    EXPECT_EQ(d["EMIT_NOME"], "Comercial Alvorada de Tecidos e Aviament");
    EXPECT_EQ(d["TXT_RECIBO"], "Recebemos de Comercial Alvorada de Tecidos e Aviament, os produtos constantes da "
                               "nota fiscal indicada ao lado.");
    EXPECT_EQ(d["EMIT_ENDER"], "Rua A, 10-Bloco B");
    EXPECT_EQ(d["EMIT_CNPJ"], "12.345.678/0001-95");

    // Despite the field name, a recipient CPF goes here, formatted with dots and a dash.
    EXPECT_EQ(d["DEST_CNPJ"], "123.456.789-09");
    EXPECT_EQ(d["DEST_ENDER"], "Rua das Flores, 120-Sala 3");
    EXPECT_EQ(d["DEST_INSC"], "ISENTO");

    // The delivery CNPJ is stored unformatted, unlike the issuer and recipient identifiers.
    EXPECT_EQ(d["DEST_ENT_CNPJ"], "98765432000198");
    EXPECT_EQ(d["DEST_ENT_ENDER"], "Avenida Central");
    EXPECT_EQ(d["DEST_ENT_NUMERO"], "500");
    EXPECT_EQ(d["DEST_ENT_COMPL"], "Galpao 2");
    EXPECT_EQ(d["DEST_ENT_BAIRRO"], "Distrito Industrial");
    EXPECT_EQ(d["DEST_ENT_CODMUN"], "3509502");
    EXPECT_EQ(d["DEST_ENT_CIDADE"], "Campinas");
    EXPECT_EQ(d["DEST_ENT_UF"], "SP");

    // Money fields are text with a comma and two decimals; the weights below keep three.
    EXPECT_EQ(d["BASEICMSSUBST"], "0,00");
    EXPECT_EQ(d["VALORFRETE"], "10,50");
    EXPECT_EQ(d["VALORDESP"], "2,00");
    EXPECT_EQ(d["VALORDESCONTO"], "1,50");
    EXPECT_EQ(d["VALOR_ICMS_DESON"], "0,00");   // missing amount
    EXPECT_EQ(d["VALORNOTA"], "99,58");
    EXPECT_EQ(d["PESOLIQ"], "12,500");
    EXPECT_EQ(d["PESOBRUTO"], "13,000");
    EXPECT_EQ(d["NUMEROVOL"], "1/3");

    // The older freight code and the newer labelled form are both stored; here TPFRETE 1 goes with
    // "0 - Emitente".
    EXPECT_EQ(d["TPFRETE"], "1");
    EXPECT_EQ(d["TPFRETE_NOVO"], "0 - Emitente");
    EXPECT_EQ(d["CNPJTRANSP"], "98765432100");   // a carrier's CPF comes before its CNPJ
    EXPECT_EQ(d["PLACA"], "ABC1234");
    EXPECT_EQ(d["UFPLACA"], "SP");
    EXPECT_EQ(d["TRANSP_ANTT"], "12345678");

    // Cash sale in the older indicator, with instalments: "A VISTA" as their due date.
    EXPECT_EQ(d["NUMDUP1"], "1234/1");
    // Due-date text is ten characters wide: three spaces before "A VISTA", and four before
    // "OUTROS" in the payment-indicator cases.
    EXPECT_EQ(d["VENCDUP1"], "   A VISTA");
    EXPECT_EQ(d["VALORDUP1"], "49,79");
    EXPECT_EQ(d["NUMDUP2"], "1234/2");
    EXPECT_EQ(d["VENCDUP2"], "   A VISTA");

    // An empty segment is kept as an empty line instead of being dropped.
    EXPECT_EQ(d.linhas, QStringList({"Lei 123", "Art. 4", "Pedido 55", "", "Obs"}));
    // Page 1 of 1 for three items and five lines under the default configuration.
    EXPECT_EQ(d["NUM_VIA"], "01/01");

    ASSERT_EQ(d.itens.size(), 3);
    EXPECT_EQ(d.itens[0]["UN"], "UNI");
    // Quantities keep only the decimals they need (2,5 and 3), while the unit price keeps nine.
    EXPECT_EQ(d.itens[0]["QTDE"], "2,5");
    EXPECT_EQ(d.itens[0]["PRECOUNIT"], "10,123456789");
    EXPECT_EQ(d.itens[0]["PRECOTOT"], "25,31");
    EXPECT_EQ(d.itens[0]["VRDESCTO"], "1,50");
    EXPECT_EQ(d.itens[0]["CST"], "200");
    EXPECT_EQ(d.itens[0]["ALIQIPI"], "5,00");
    EXPECT_EQ(d.itens[0]["VALORIPI"], "1,27");
    EXPECT_EQ(d.itens[0]["INFADIC"], "Cor azul");
    EXPECT_EQ(d.itens[1]["CST"], "020");
    EXPECT_EQ(d.itens[1]["QTDE"], "3");
    EXPECT_EQ(d.itens[1]["ALIQIPI"], "0,00");
    EXPECT_EQ(d.itens[1]["INFADIC"], "");
    EXPECT_EQ(d.itens[2]["CFOP"], "6102");
    // A thousands dot appears in this item's quantity, as in the amounts.
    EXPECT_EQ(d.itens[2]["QTDE"], "1.000");
    EXPECT_EQ(d.itens[2]["PRECOUNIT"], "0,05");
}

TEST(FixturasDanfe, CashInstalmentsKeepTheirDatesWhenTheParameterIsExactlyS)
{
    // Only the exact uppercase "S" keeps the real due dates on a cash sale; lowercase "s" counts
    // as any other value.
    ConfiguracaoDanfe s;
    s.gerarDupXmlAVista = "S";
    EXPECT_EQ(montaFixtura("nfe-layout-antigo.xml", s)["VENCDUP2"], "06/04/2013");
    ConfiguracaoDanfe minusculo;
    minusculo.gerarDupXmlAVista = "s";
    EXPECT_EQ(montaFixtura("nfe-layout-antigo.xml", minusculo)["VENCDUP2"], "   A VISTA");
}

TEST(FixturasDanfe, ForeignRecipientSimplifiedRegimeAndEntities)
{
    const DocumentoLido d = montaFixtura("nfe-estrangeiro-simples.xml");
    ASSERT_EQ(d.resultado.situacao, SituacaoDanfe::Montado);   // prefixed names, emission type 7
    EXPECT_EQ(d["NATOPER"], QString::fromUtf8("Exportação"));
    EXPECT_EQ(d["NUMNOTA"], "000000421");
    EXPECT_EQ(d["SERIE"], "002");
    // An empty dEmi has no content: the newer date-time is used.
    EXPECT_EQ(d["EMISSAO"], "17/05/2024 14:03:22");
    EXPECT_EQ(d["DATASAIDA"], "");
    EXPECT_EQ(d["HORASAIDA"], "");
    EXPECT_EQ(d["EMIT_CNPJ"], "111.444.777-35");   // issuer identified by CPF
    EXPECT_EQ(d["EMIT_NOME"], QString::fromUtf8("CAFÉ & CIA"));
    EXPECT_EQ(d["EMIT_ENDER"], QString::fromUtf8("Praça da Sé, 1"));
    EXPECT_EQ(d["EMIT_CIDADE"], QString::fromUtf8("São Paulo"));
    EXPECT_EQ(d["DEST_CNPJ"], "AB-123456");        // foreign id as written
    EXPECT_EQ(d["DEST_NOME"], QString::fromUtf8("João ?? Imports"));
    // Thousands are grouped with dots, and the comma is the decimal mark.
    EXPECT_EQ(d["VALORNOTA"], "12.345.678,90");
    EXPECT_EQ(d["BASECALCICMS"], "0,00");
    EXPECT_EQ(d["TPFRETE"], "2");
    EXPECT_EQ(d["TPFRETE_NOVO"], "9 - Sem Frete");

    // Ten instalments: the first eight are printed, with their dates (term sale).
    EXPECT_EQ(d["NUMDUP1"], "001");
    EXPECT_EQ(d["VENCDUP1"], "17/06/2024");
    EXPECT_EQ(d["VALORDUP1"], "1.000,00");
    EXPECT_EQ(d["NUMDUP7"], "007");
    EXPECT_EQ(d["VALORDUP7"], "1.234.567,89");   // an amount in the millions is not cut
    EXPECT_EQ(d["NUMDUP8"], "008");
    EXPECT_EQ(d["VENCDUP8"], "");                // a due date not in the 10-character form
    EXPECT_EQ(d["VALORDUP8"], "1.000,00");
    // Scans every header field for "009" or "010", so that no ninth or tenth instalment leaks into
    // any field, whatever its name.
    for (const auto& campo : d.cabecalho.keys())
        EXPECT_FALSE(d[campo].contains("009") || d[campo].contains("010")) << campo.toStdString();

    // The decoded "&#59;" splits like a ";"; a final ";" leaves an empty line.
    EXPECT_EQ(d.linhas, QStringList({"", "Embarque", "Porto de Santos", ""}));

    ASSERT_EQ(d.itens.size(), 2);
    EXPECT_EQ(d.itens[0]["CST"], "0102");
    // Decoded entities arrive as plain angle brackets.
    EXPECT_EQ(d.itens[0]["DESCRICAO"], QString::fromUtf8("Café torrado <500g>"));
    // The ";" inside an item's additional text is kept; only the invoice-level text is split into
    // DADOS_ADICIONAIS lines.
    EXPECT_EQ(d.itens[0]["INFADIC"], "Lote 7; safra 2024");
    EXPECT_EQ(d.itens[0]["ALIQICMS"], "0,00");
    EXPECT_EQ(d.itens[0]["QTDE"], "10");
    // No ICMS group at all: its fields stay empty, the rest of the item is built.
    EXPECT_EQ(d.itens[1]["CODIGO"], "X2");
    EXPECT_EQ(d.itens[1]["CST"], "");
    EXPECT_EQ(d.itens[1]["ALIQICMS"], "");
    EXPECT_EQ(d.itens[1]["BASEICMS"], "");
    EXPECT_EQ(d.itens[1]["VALORICMS"], "");
    EXPECT_EQ(d.itens[1]["ALIQIPI"], "0,00");
    EXPECT_EQ(d.itens[1]["PRECOTOT"], "0,00");
    // Even under emission type 7, the item's contingency-message flag is "N".
    EXPECT_EQ(d.itens[1]["MENSAGEM_CONTING"], "N");
}

TEST(FixturasDanfe, PaymentIndicatorsChooseTheDuplicates)
{
    // One instalment of 10 due 2024-06-01. The cases vary where the payment indicator sits: in ide
    // (the older place) or in pag/detPag (the newer one).
    const QString cobr = "<cobr><dup><nDup>1</nDup><dVenc>2024-06-01</dVenc><vDup>10</vDup></dup></cobr>";
    // An empty expected NUMDUP1 means no instalment was written, as in cash without billing. An
    // older indicator 2 beats a newer cash indicator and gives "OUTROS", while a newer indicator 2
    // gives the real date. Cash with billing still writes the instalment number.
    const struct {
        const char* caso;
        QString ide;
        QString corpo;
        const char* numDup1;
        const char* vencDup1;
    } casos[] = {
        {"no indicator at all", "", cobr, "", "    OUTROS"},
        {"older indicator 2", "<indPag>2</indPag>", cobr, "", "    OUTROS"},
        {"older cash, no billing", "<indPag>0</indPag>", "", "", "   A VISTA"},
        {"older cash, empty billing", "<indPag>0</indPag>", "<cobr/>", "", "   A VISTA"},
        {"older cash with billing", "<indPag>0</indPag>", cobr, "1", "   A VISTA"},
        {"older term", "<indPag>1</indPag>", cobr, "1", "01/06/2024"},
        {"newer cash, no billing", "", "<pag><detPag><indPag>0</indPag></detPag></pag>", "", "   A VISTA"},
        {"newer term", "", cobr + "<pag><detPag><indPag>1</indPag></detPag></pag>", "1", "01/06/2024"},
        {"older 2 wins over newer cash", "<indPag>2</indPag>", cobr + "<pag><detPag><indPag>0</indPag></detPag></pag>", "", "    OUTROS"},
        {"newer only, other code", "", cobr + "<pag><detPag><indPag>2</indPag></detPag></pag>", "1", "01/06/2024"},
    };
    for (const auto& c : casos) {
        // producao comes first, then the case's older indicator, all inside ide.
        const DocumentoLido d = montaXml(nfeMinima(producao + c.ide, c.corpo));
        ASSERT_EQ(d.resultado.situacao, SituacaoDanfe::Montado) << c.caso;
        EXPECT_EQ(d["NUMDUP1"], c.numDup1) << c.caso;
        EXPECT_EQ(d["VENCDUP1"], c.vencDup1) << c.caso;
    }
}

TEST(FixturasDanfe, EmissionTypes)
{
    // The order's number, not the XML's, appears in the refusal message.
    DadosPedidoDanfe pedido;
    pedido.numNota = "12345";
    const QString recusa = QString::fromUtf8("Arquivo XML da nota \"12345\" foi gerado para emissão em contingencia.");
    // Only "1", "6" and "7" build; empty text and " 1" with a leading space are refused, so tpEmis
    // is compared as exact text.
    const struct {
        const char* tpEmis;
        SituacaoDanfe situacao;
    } casos[] = {
        {"1", SituacaoDanfe::Montado},      {"6", SituacaoDanfe::Montado},      {"7", SituacaoDanfe::Montado},
        {"2", SituacaoDanfe::Contingencia}, {"3", SituacaoDanfe::Contingencia}, {"4", SituacaoDanfe::Contingencia},
        {"5", SituacaoDanfe::Contingencia}, {"9", SituacaoDanfe::Contingencia}, {"", SituacaoDanfe::Contingencia},
        {" 1", SituacaoDanfe::Contingencia},
    };
    for (const auto& c : casos) {
        const DocumentoLido d =
            montaXml(nfeMinima(QString("<tpAmb>1</tpAmb><tpEmis>%1</tpEmis>").arg(c.tpEmis), ""), pedido);
        EXPECT_EQ(d.resultado.situacao, c.situacao) << c.tpEmis;
        // A refused document leaves cdsDados empty, and only a refusal carries a message.
        EXPECT_EQ(d.registros, c.situacao == SituacaoDanfe::Montado ? 1 : 0) << c.tpEmis;
        EXPECT_EQ(d.resultado.mensagem, c.situacao == SituacaoDanfe::Montado ? QString() : recusa) << c.tpEmis;
    }
}

TEST(FixturasDanfe, EnvironmentOtherThanProductionStops)
{
    // "01" is refused like "2" and empty text, so tpAmb is compared as text, not as a number.
    for (const char* tpAmb : {"2", "", "01"}) {
        // tpEmis 4 alone would be refused as contingency, yet the result is AmbienteHomologacao,
        // so the environment is checked before the emission type.
        const DocumentoLido d = montaXml(nfeMinima(QString("<tpAmb>%1</tpAmb><tpEmis>4</tpEmis>").arg(tpAmb), ""));
        EXPECT_EQ(d.resultado.situacao, SituacaoDanfe::AmbienteHomologacao) << tpAmb;
        EXPECT_EQ(d.registros, 0);
    }
    // A document without an invoice element reads its environment as empty.
    EXPECT_EQ(montaXml("<NFe><outro/></NFe>").resultado.situacao, SituacaoDanfe::AmbienteHomologacao);
}

TEST(FixturasDanfe, RootMustBeNFeOrNfeProc)
{
    // Root names are compared exactly: lowercase nfe, an event document and NFeProc with a capital
    // F are all rejected.
    for (const char* xml : {"<nfe><infNFe/></nfe>", "<procEventoNFe/>", "<NFeProc><NFe/></NFeProc>"})
        EXPECT_THROW(montaXml(xml), EXmlNFe) << xml;
}

TEST(FixturasDanfe, NFeAndNfeProcRootsGiveTheSameRecords)
{
    const QByteArray proc = conteudo(amostraNFe("cancelada_55_new.xml"));
    // The bare NFe element of the same file, as the issuing side writes it before authorisation.
    const qsizetype inicio = proc.indexOf("<NFe ");
    const qsizetype fim = proc.indexOf("</NFe>") + 6;
    const QByteArray nfe = proc.mid(inicio, fim - inicio);
    const DocumentoLido a = montaXml(proc);
    const DocumentoLido b = montaXml(nfe);
    ASSERT_EQ(a.resultado.situacao, SituacaoDanfe::Montado);
    // QMap and QList compare by value, so every field, every item and every line must match, in
    // order.
    EXPECT_EQ(a.cabecalho, b.cabecalho);
    EXPECT_EQ(a.itens, b.itens);
    EXPECT_EQ(a.linhas, b.linhas);
}

TEST(FixturasDanfe, PageCountInNumVia)
{
    // Each det is an item holding only a CFOP.
    const auto itens = [](int n) {
        QString det;
        for (int i = 0; i < n; ++i)
            det += "<det><prod><CFOP>5102</CFOP></prod></det>";
        return det;
    };
    const auto linhas = [](int n) {
        // QString(count, ch) repeats the semicolon n - 2 times; for n = 5 that is three
        // semicolons.
        return QString("<infAdic><infCpl>%1</infCpl></infAdic>").arg(QString(n - 2, u';'));   // n lines in all
    };
    // Three items per page, so small counts cross page boundaries.
    ConfiguracaoDanfe tres;
    tres.itensPorPagina = 3;
    // The cases sit on each side of a boundary: 3 against 4 and 7 against 8 items with two lines,
    // 5 against 6 lines with one item, and 10 against 11 lines with four items.
    const struct {
        int itens;
        int linhas;
        const char* numVia;
    } casos[] = {
        {0, 2, "01/01"}, {3, 2, "01/01"}, {4, 2, "01/02"}, {7, 2, "01/02"}, {8, 2, "01/03"},
        {1, 5, "01/01"}, {1, 6, "01/02"}, {4, 10, "01/02"}, {4, 11, "01/03"},
    };
    for (const auto& c : casos) {
        const DocumentoLido d = montaXml(nfeMinima(producao, itens(c.itens) + linhas(c.linhas)), {}, tres);
        // The generated line count is asserted first, so a wrong count stops before the page
        // check.
        ASSERT_EQ(d.linhas.size(), c.linhas);
        EXPECT_EQ(d["NUM_VIA"], c.numVia) << c.itens << " items, " << c.linhas << " lines";
    }
}

TEST(FixturasDanfe, WithoutAdditionalInformationTwoEmptyLines)
{
    const DocumentoLido d = montaXml(nfeMinima(producao, ""));
    EXPECT_EQ(d.linhas, QStringList({"", ""}));
    EXPECT_EQ(d["NUMNOTA"], "000000077");
    // AGRUPAMENTO joins the padded number and the series, left unpadded as "1", with a dash.
    EXPECT_EQ(d["AGRUPAMENTO"], "000000077-1");
    // An empty street and number still leave the ", " separator.
    EXPECT_EQ(d["DEST_ENDER"], ", ");
    EXPECT_EQ(d["PESOBRUTO"], "0,000");
    EXPECT_EQ(d["VALOR_EXTENSO"], " de ");
    // A missing protocol date prints as 30/12/1899 00:00, not as empty text.
    EXPECT_EQ(d["DATA_PROTOC_NFE"], "30/12/1899 00:00");
}

TEST(FixturasDanfe, ANewRunDiscardsThePreviousDocument)
{
    RecordSet cdsDados;
    MontadorDanfe montador(cdsDados);
    // The first run, from a file, leaves one header record and three items.
    montador.montarDoArquivo(fixturaNFe("nfe-layout-antigo.xml"), {}, {}, {});
    ASSERT_EQ(cdsDados.recordCount(), 1);
    ASSERT_EQ(cdsDados.nested("ITENS")->recordCount(), 3);

    // A refused run must clear what the previous run left instead of keeping its records.
    const ResultadoDanfe r = montador.montarDoConteudo(nfeMinima("<tpAmb>1</tpAmb><tpEmis>5</tpEmis>", ""), {}, {}, {});
    EXPECT_EQ(r.situacao, SituacaoDanfe::Contingencia);
    EXPECT_EQ(cdsDados.recordCount(), 0);

    montador.montarDoArquivo(fixturaNFe("nfe-estrangeiro-simples.xml"), {}, {}, {});
    ASSERT_EQ(cdsDados.recordCount(), 1);
    EXPECT_EQ(cdsDados.nested("ITENS")->recordCount(), 2);
    // The counts come from this run alone; four lines match the foreign-recipient test and are not
    // added to the earlier run's.
    EXPECT_EQ(cdsDados.nested("DADOS_ADICIONAIS")->recordCount(), 4);
    // Change logging is expected to be off after a run.
    EXPECT_FALSE(cdsDados.logChanges());
}
