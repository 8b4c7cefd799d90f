// The real NF-e files of the sample folder, read where they are. Expected values were read off each XML by hand.
#include "DanfeTeste.h"

#include <gtest/gtest.h>

namespace {

DocumentoLido montaAmostra(const QString& nome, const DadosPedidoDanfe& pedido = {},
                           const ConfiguracaoDanfe& configuracao = {})
{
    return montaXml(conteudo(amostraNFe(nome)), pedido, configuracao);
}

// The same file with its environment marked as production, to build what a test-environment file would hold.
DocumentoLido montaAmostraEmProducao(const QString& nome)
{
    QByteArray xml = conteudo(amostraNFe(nome));
    const QByteArray homologacao = "<tpAmb>2</tpAmb>";
    const qsizetype ide = xml.indexOf(homologacao);   // the first one is ide's; protNFe's comes later
    EXPECT_GE(ide, 0) << nome.toStdString();
    xml.replace(ide, homologacao.size(), "<tpAmb>1</tpAmb>");
    return montaXml(xml);
}

const QString mensagemHomologacao = QString::fromUtf8(
    "O sistema não imprime Danfe no modo FastReport quando o ambiente da nota não está homologado, mude para o modo "
    "Rave até obter a homologação!");

} // namespace

TEST(AmostrasNFe, TestEnvironmentFilesStopBeforeAnyRecord)
{
    // Also mod55-nfe_3 and _4, whose emission types are contingency ones: the environment is checked first.
    for (const char* nome : {"mod55-nfe.xml", "mod55-nfe_1.xml", "mod55-nfe_3.xml", "mod55-nfe_4.xml"}) {
        const DocumentoLido d = montaAmostra(nome);
        EXPECT_EQ(d.resultado.situacao, SituacaoDanfe::AmbienteHomologacao) << nome;
        EXPECT_EQ(d.resultado.mensagem, mensagemHomologacao) << nome;
        EXPECT_EQ(d.registros, 0) << nome;
    }
}

TEST(AmostrasNFe, ContingencyFilesAreRefusedOnceInProduction)
{
    for (const char* nome : {"mod55-nfe_3.xml", "mod55-nfe_4.xml"}) {
        DadosPedidoDanfe pedido;
        pedido.numNota = "992346";
        QByteArray xml = conteudo(amostraNFe(nome));
        xml.replace("<tpAmb>2</tpAmb>", "<tpAmb>1</tpAmb>");
        const DocumentoLido d = montaXml(xml, pedido);
        EXPECT_EQ(d.resultado.situacao, SituacaoDanfe::Contingencia) << nome;
        EXPECT_EQ(d.resultado.mensagem,
                  QString::fromUtf8("Arquivo XML da nota \"992346\" foi gerado para emissão em contingencia."));
        EXPECT_EQ(d.registros, 0) << nome;
    }
}

TEST(AmostrasNFe, CancelledInvoiceOfTwoItemsWithOneCashInstalment)
{
    DadosPedidoDanfe pedido;
    pedido.chaveNFe = "35210258716523000119550000000573661346317847";
    pedido.numProtocolo = "135210128765156";
    pedido.dataRecibo = QDateTime(QDate(2021, 2, 4), QTime(14, 36, 36));
    pedido.valor = 581.55;
    pedido.prazo = "A VISTA";
    pedido.representante = "Carlos Vendas";
    pedido.codRepresentante = "12";
    const DocumentoLido d = montaAmostra("cancelada_55_new.xml", pedido);

    ASSERT_EQ(d.resultado.situacao, SituacaoDanfe::Montado);
    ASSERT_EQ(d.registros, 1);
    EXPECT_EQ(d["ENT_SAI"], "1");
    EXPECT_EQ(d["ENT_SAI_NOVO"], "1");
    EXPECT_EQ(d["NUMNOTA"], "000057366");
    EXPECT_EQ(d["SERIE"], "000");
    EXPECT_EQ(d["AGRUPAMENTO"], "000057366-1");
    EXPECT_EQ(d["NUM_VIA"], "01/01");
    EXPECT_EQ(d["CFOP"], "5101");
    EXPECT_EQ(d["NATOPER"], "VENDA DE PRODUTO");
    EXPECT_EQ(d["EMISSAO"], "04/02/2021 13:31:00");
    EXPECT_EQ(d["DATASAIDA"], "");
    EXPECT_EQ(d["HORASAIDA"], "");

    EXPECT_EQ(d["CHAVE_NFE"], "35210258716523000119550000000573661346317847");
    EXPECT_EQ(d["CHAVE_NFE_FORMATADA"], "3521 0258 7165 2300 0119 5500 0000 0573 6613 4631 7847");
    EXPECT_EQ(d["CHAVE_NFE_EDIT"], "3521 0258 7165 2300 0119 5500 0000 0573 6613 4631 7847");
    EXPECT_EQ(d["NUM_PROTOC_NFE"], "135210128765156");
    EXPECT_EQ(d["DATA_PROTOC_NFE"], "04/02/2021 14:36");
    EXPECT_EQ(d["MENS_HOMOLOG"], "");

    EXPECT_EQ(d["EMIT_NOME"], "FIMATEC TEXTIL LTDA");
    EXPECT_EQ(d["EMIT_CNPJ"], "58.716.523/0001-19");
    EXPECT_EQ(d["EMIT_INSC"], "112006603110");
    EXPECT_EQ(d["EMIT_ENDER"], "RUA DOS PATRIOTAS, 897-ARMAZEM 42");
    EXPECT_EQ(d["EMIT_BAIRRO"], "IPIRANGA");
    EXPECT_EQ(d["EMIT_CIDADE"], "Sao Paulo");
    EXPECT_EQ(d["EMIT_UF"], "SP");
    EXPECT_EQ(d["EMIT_CEP"], "04207040");
    EXPECT_EQ(d["EMIT_FONE"], "1120677300");
    EXPECT_EQ(d["INSCSUBST"], "");
    EXPECT_EQ(d["TXT_RECIBO"],
              "Recebemos de FIMATEC TEXTIL LTDA, os produtos constantes da nota fiscal indicada ao lado.");

    EXPECT_EQ(d["DEST_NOME"], "M R SANTOS DE PAULA TECIDOS ME");
    EXPECT_EQ(d["DEST_CNPJ"], "10.702.368/0001-55");
    EXPECT_EQ(d["DEST_INSC"], "244827055110");
    EXPECT_EQ(d["DEST_ENDER"], "RUA LUZITANIA, 1163");
    EXPECT_EQ(d["DEST_NUMERO"], "1163");
    EXPECT_EQ(d["DEST_COMPL"], "");
    EXPECT_EQ(d["DEST_BAIRRO"], "CENTRO");
    EXPECT_EQ(d["DEST_CIDADE"], "Campinas");
    EXPECT_EQ(d["DEST_UF"], "SP");
    EXPECT_EQ(d["DEST_CEP"], "13015121");
    EXPECT_EQ(d["DEST_FONE"], "1932353459");
    EXPECT_EQ(d["DEST_ENT_CNPJ"], "");

    EXPECT_EQ(d["BASECALCICMS"], "581,55");
    EXPECT_EQ(d["VALORICMS"], "104,68");
    EXPECT_EQ(d["BASEICMSSUBST"], "0,00");
    EXPECT_EQ(d["VALORICMSSUBST"], "0,00");
    EXPECT_EQ(d["VALORMERC"], "581,55");
    EXPECT_EQ(d["VALORFRETE"], "0,00");
    EXPECT_EQ(d["VALORSEGURO"], "0,00");
    EXPECT_EQ(d["VALORDESP"], "0,00");
    EXPECT_EQ(d["VALORIPI"], "0,00");
    EXPECT_EQ(d["VALORNOTA"], "581,55");
    EXPECT_EQ(d["VALORDESCONTO"], "0,00");
    EXPECT_EQ(d["VALOR_ICMS_DESON"], "0,00");

    EXPECT_EQ(d["TPFRETE"], "2");
    EXPECT_EQ(d["TPFRETE_NOVO"], "1 - Destinatario");
    EXPECT_EQ(d["NOMETRANSP"], "RETIRA");
    EXPECT_EQ(d["UFTRANSP"], "SP");
    EXPECT_EQ(d["CNPJTRANSP"], "");
    EXPECT_EQ(d["QTDEVOL"], "7");
    EXPECT_EQ(d["ESPECIEVOL"], "VOLUMES");
    EXPECT_EQ(d["PESOBRUTO"], "109,650");
    EXPECT_EQ(d["PESOLIQ"], "106,850");

    // Cash payment (pag/detPag/indPag 0) with a billing group: the instalment is printed with "A VISTA".
    EXPECT_EQ(d["NUMDUP1"], "001");
    EXPECT_EQ(d["VENCDUP1"], "   A VISTA");
    EXPECT_EQ(d["VALORDUP1"], "581,55");
    EXPECT_EQ(d["NUMDUP2"], "");

    EXPECT_EQ(d["REPRESENTANTE"], "Carlos Vendas");
    EXPECT_EQ(d["REPRES_CODIGO"], "12");
    EXPECT_EQ(d["PRAZO"], "A VISTA");
    EXPECT_EQ(d["VALOR_EXTENSO"], " Quinhentos e Oitenta e Um  e Cinquenta e Cinco ");

    EXPECT_EQ(d.linhas, QStringList({"SAIDA COM SUSPENSAO DO IPI CONFORME ART 29 DA LEI 10.637", ""}));

    ASSERT_EQ(d.itens.size(), 2);
    const auto& i1 = d.itens[0];
    EXPECT_EQ(i1["ITEM"], "1");
    EXPECT_EQ(i1["CODIGO"], "2420BCB93");
    EXPECT_EQ(i1["DESCRICAO"], "MULTICREPE ICE SND TINTO COM AMAC. S.T 1,64M");
    EXPECT_EQ(i1["NCM"], "60063210");
    EXPECT_EQ(i1["CFOP"], "5101");
    EXPECT_EQ(i1["CST"], "000");
    EXPECT_EQ(i1["UN"], "KG");
    EXPECT_EQ(i1["QTDE"], "76,55");
    EXPECT_EQ(i1["PRECOUNIT"], "5,42");
    EXPECT_EQ(i1["PRECOTOT"], "414,90");
    EXPECT_EQ(i1["BASEICMS"], "414,90");
    EXPECT_EQ(i1["ALIQICMS"], "18,00");
    EXPECT_EQ(i1["VALORICMS"], "74,68");
    EXPECT_EQ(i1["ALIQIPI"], "0,00");   // IPINT: no taxed IPI
    EXPECT_EQ(i1["VALORIPI"], "0,00");
    EXPECT_EQ(i1["VRDESCTO"], "0,00");
    EXPECT_EQ(i1["INFADIC"], "PRETO F04293    11888/FF");
    EXPECT_EQ(i1["MENSAGEM_CONTING"], "N");
    EXPECT_EQ(i1["CLASFISCAL"], "");
    const auto& i2 = d.itens[1];
    EXPECT_EQ(i2["ITEM"], "2");
    EXPECT_EQ(i2["CODIGO"], "2644BCB90");
    EXPECT_EQ(i2["QTDE"], "30,3");
    EXPECT_EQ(i2["PRECOUNIT"], "5,50");
    EXPECT_EQ(i2["PRECOTOT"], "166,65");
    EXPECT_EQ(i2["VALORICMS"], "30,00");
    EXPECT_EQ(i2["INFADIC"], "MIDNIGHT F00840    11875/FF");
}

TEST(AmostrasNFe, CashInstalmentWithRealDueDateWhenTheParameterSaysS)
{
    ConfiguracaoDanfe configuracao;
    configuracao.gerarDupXmlAVista = "S";
    const DocumentoLido d = montaAmostra("cancelada_55_new.xml", {}, configuracao);
    EXPECT_EQ(d["VENCDUP1"], "04/02/2021");
    EXPECT_EQ(d["VALORDUP1"], "581,55");
}

TEST(AmostrasNFe, InterstateSaleWithSixAdditionalLines)
{
    const DocumentoLido d = montaAmostra("mod55-nfe_5.xml");
    ASSERT_EQ(d.resultado.situacao, SituacaoDanfe::Montado);
    EXPECT_EQ(d["NUMNOTA"], "000007638");
    EXPECT_EQ(d["SERIE"], "001");
    EXPECT_EQ(d["EMISSAO"], "05/04/2022 10:20:19");
    EXPECT_EQ(d["CFOP"], "6101");
    EXPECT_EQ(d["EMIT_CNPJ"], "99.999.999/0001-91");
    EXPECT_EQ(d["EMIT_INSC"], "11345656755110");
    EXPECT_EQ(d["EMIT_ENDER"], "RUA ANDRADE SILVA, 910");
    EXPECT_EQ(d["DEST_CNPJ"], "05.069.814/0001-12");
    EXPECT_EQ(d["DEST_NOME"], "GUESTON COMERCIO DE FERRAGENS EIRELI - EPP");
    EXPECT_EQ(d["DEST_ENDER"], "AV CLAUIDO VAZ, 123-SL 12 ED MIRACULES");
    EXPECT_EQ(d["DEST_COMPL"], "SL 12 ED MIRACULES");
    EXPECT_EQ(d["DEST_CIDADE"], "Londrina");
    EXPECT_EQ(d["DEST_UF"], "PR");
    EXPECT_EQ(d["DEST_INSC"], "1044482232");
    EXPECT_EQ(d["BASECALCICMS"], "538,32");
    EXPECT_EQ(d["VALORICMS"], "21,53");
    EXPECT_EQ(d["VALORNOTA"], "538,32");
    EXPECT_EQ(d["CNPJTRANSP"], "05680341000114");   // the carrier's id is not formatted
    EXPECT_EQ(d["NOMETRANSP"], "TRANSPACIFICA LTDA");
    EXPECT_EQ(d["INSCTRANSP"], "116234496215");
    EXPECT_EQ(d["ENDERTRANSP"], "RUA SOLDADO DESCONHECIDO, 200");
    EXPECT_EQ(d["CIDTRANSP"], "SAO PAULO");
    EXPECT_EQ(d["PESOBRUTO"], "14,700");
    EXPECT_EQ(d["PESOLIQ"], "14,300");
    EXPECT_EQ(d["NUMDUP1"], "001");
    EXPECT_EQ(d["VENCDUP1"], "   A VISTA");
    EXPECT_EQ(d["VALORDUP1"], "538,32");
    // One empty-free fiscal line and five pieces of infCpl: more than five lines make a second page.
    EXPECT_EQ(d.linhas, QStringList({
                            "SAIDA COM SUSPENSAO DO IPI CONFORME ART 29 DA LEI 10.637",
                            "DOCUMENTO EMITIDO POR EMPRESA OPTANTE PELO SIMPLES NACIONAL",
                            "NAO GERA DIREITO A CREDITO FISCAL DE IPI\"",
                            "\"PERMITE O APROVEITAMENTO DE CREDITO DE ICMS NO VALOR DE: R$17,66 CORRESPONDENTE A "
                            "ALIQUOTA DE 2.56%\"",
                            "Vendedor:1 - Guilherme Kavedikado",
                            "Valor Aproximado dos Tributos : R$ 206,97. Fonte IBPT (Instituto Brasileiro de "
                            "Planejamento Tributario)",
                        }));
    EXPECT_EQ(d["NUM_VIA"], "01/02");

    ASSERT_EQ(d.itens.size(), 1);
    const auto& i = d.itens[0];
    EXPECT_EQ(i["CODIGO"], "26420000");
    EXPECT_EQ(i["DESCRICAO"], "MICRO ZEN SERIE 32343");
    EXPECT_EQ(i["NCM"], "40063210");
    EXPECT_EQ(i["CFOP"], "6101");
    EXPECT_EQ(i["CST"], "300");
    EXPECT_EQ(i["UN"], "KG");
    EXPECT_EQ(i["QTDE"], "14,3");
    EXPECT_EQ(i["PRECOUNIT"], "37,645");
    EXPECT_EQ(i["PRECOTOT"], "538,32");
    EXPECT_EQ(i["ALIQICMS"], "4,00");
    EXPECT_EQ(i["BASEICMS"], "538,32");
    EXPECT_EQ(i["VALORICMS"], "21,53");
    EXPECT_EQ(i["INFADIC"], "468/D XXX");
}

TEST(AmostrasNFe, FortyOneItemsWithSevenInstalments)
{
    const DocumentoLido d = montaAmostra("nfe-41-itens.xml");
    ASSERT_EQ(d.resultado.situacao, SituacaoDanfe::Montado);
    EXPECT_EQ(d["NUMNOTA"], "000069916");
    EXPECT_EQ(d["SERIE"], "001");
    EXPECT_EQ(d["EMISSAO"], "12/05/2025 12:34:49");
    EXPECT_EQ(d["NATOPER"], "Venda de producao do estabelecimento s/ ST");
    EXPECT_EQ(d["CFOP"], "6101");
    EXPECT_EQ(d["EMIT_NOME"], "FULANO & DE TAL LTDA");
    EXPECT_EQ(d["TXT_RECIBO"],
              "Recebemos de FULANO & DE TAL LTDA, os produtos constantes da nota fiscal indicada ao lado.");
    EXPECT_EQ(d["EMIT_CNPJ"], "90.954.334/0001-97");
    EXPECT_EQ(d["EMIT_ENDER"], "Rua DA ALEGRIA, 300");
    EXPECT_EQ(d["DEST_CNPJ"], "96.274.637/0001-45");
    EXPECT_EQ(d["DEST_NOME"], "FULANO DESTINATARIO LTDA. - ME");
    EXPECT_EQ(d["DEST_CIDADE"], "Vera Cruz");
    EXPECT_EQ(d["DEST_UF"], "RS");
    EXPECT_EQ(d["BASECALCICMS"], "224.078,00");
    EXPECT_EQ(d["VALORICMS"], "26.889,36");
    EXPECT_EQ(d["VALORMERC"], "224.078,00");
    EXPECT_EQ(d["VALORIPI"], "14.565,07");
    EXPECT_EQ(d["VALORNOTA"], "238.643,07");
    EXPECT_EQ(d["QTDEVOL"], "1015");
    EXPECT_EQ(d["PESOBRUTO"], "3.924,188");
    EXPECT_EQ(d["PESOLIQ"], "3.445,132");
    EXPECT_EQ(d["CNPJTRANSP"], "14743445000176");
    EXPECT_EQ(d["ENDERTRANSP"], "Avenida DR. ASSIS FELICIANO VILA SILVIA");

    // Term sale (indPag 1): the real due dates.
    const char* duplicatas[][3] = {
        {"001", "11/06/2025", "34.173,69"}, {"002", "26/06/2025", "34.078,23"}, {"003", "11/07/2025", "34.078,23"},
        {"004", "26/07/2025", "34.078,23"}, {"005", "10/08/2025", "34.078,23"}, {"006", "25/08/2025", "34.078,23"},
        {"007", "09/09/2025", "34.078,23"}, {"", "", ""},
    };
    for (int n = 1; n <= 8; ++n) {
        EXPECT_EQ(d[QString("NUMDUP%1").arg(n)], duplicatas[n - 1][0]) << n;
        EXPECT_EQ(d[QString("VENCDUP%1").arg(n)], duplicatas[n - 1][1]) << n;
        EXPECT_EQ(d[QString("VALORDUP%1").arg(n)], duplicatas[n - 1][2]) << n;
    }

    EXPECT_EQ(d.linhas,
              QStringList({"", "NOVO TELEFONE : 9999-4160 - O BOLETO SEGUIRA VIA CORREIO, OU VERIFIQUE NO SEU DDA."}));
    EXPECT_EQ(d["NUM_VIA"], "01/02");

    ASSERT_EQ(d.itens.size(), 41);
    const auto& primeiro = d.itens.first();
    EXPECT_EQ(primeiro["ITEM"], "1");
    EXPECT_EQ(primeiro["CODIGO"], "/136520");
    EXPECT_EQ(primeiro["DESCRICAO"], "FRIGIDEIRA RETA ALTA 20 SEM TPA - CEREJA");
    EXPECT_EQ(primeiro["CST"], "000");
    EXPECT_EQ(primeiro["UN"], "PC");
    EXPECT_EQ(primeiro["QTDE"], "200");
    EXPECT_EQ(primeiro["PRECOUNIT"], "18,90");
    EXPECT_EQ(primeiro["PRECOTOT"], "3.780,00");
    EXPECT_EQ(primeiro["BASEICMS"], "3.780,00");
    EXPECT_EQ(primeiro["ALIQICMS"], "12,00");
    EXPECT_EQ(primeiro["VALORICMS"], "453,60");
    EXPECT_EQ(primeiro["ALIQIPI"], "6,50");
    EXPECT_EQ(primeiro["VALORIPI"], "245,70");
    EXPECT_EQ(primeiro["INFADIC"], "7896554412009");
    const auto& terceiro = d.itens[2];
    EXPECT_EQ(terceiro["CODIGO"], "134530");
    EXPECT_EQ(terceiro["QTDE"], "90");
    EXPECT_EQ(terceiro["PRECOUNIT"], "90,00");
    EXPECT_EQ(terceiro["PRECOTOT"], "8.100,00");
    EXPECT_EQ(terceiro["VALORICMS"], "972,00");
    const auto& ultimo = d.itens.last();
    EXPECT_EQ(ultimo["ITEM"], "41");
    EXPECT_EQ(ultimo["CODIGO"], "885600");
    EXPECT_EQ(ultimo["DESCRICAO"], "FRIGI-OVO BLACK");
    EXPECT_EQ(ultimo["QTDE"], "240");
    EXPECT_EQ(ultimo["PRECOUNIT"], "10,00");
    EXPECT_EQ(ultimo["PRECOTOT"], "2.400,00");
    EXPECT_EQ(ultimo["VALORICMS"], "288,00");
    EXPECT_EQ(ultimo["VALORIPI"], "156,00");
    EXPECT_EQ(ultimo["INFADIC"], "7896554501765");
}

TEST(AmostrasNFe, SimplifiedRegimeFileOnceInProduction)
{
    // mod55-nfe.xml is a test-environment file; marked as production it shows the older payment indicator
    // (ide/indPag 1: term sale), CSOSN items and seven instalments.
    const DocumentoLido d = montaAmostraEmProducao("mod55-nfe.xml");
    ASSERT_EQ(d.resultado.situacao, SituacaoDanfe::Montado);
    EXPECT_EQ(d["NUMNOTA"], "000992346");
    EXPECT_EQ(d["EMISSAO"], "27/03/2015 09:40:00");
    EXPECT_EQ(d["DATASAIDA"], "27/03/2015 09:40:00");
    EXPECT_EQ(d["HORASAIDA"], "");
    EXPECT_EQ(d["EMIT_NOME"], "Plotag Sistemas e Suprimentos Ltda");
    EXPECT_EQ(d["EMIT_CNPJ"], "00.822.602/0001-24");
    EXPECT_EQ(d["DEST_NOME"], "NF-E EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL");
    EXPECT_EQ(d["DEST_CNPJ"], "99.999.999/0001-91");
    EXPECT_EQ(d["DEST_FONE"], "33933501");
    EXPECT_EQ(d["VALORNOTA"], "689,91");
    EXPECT_EQ(d["ENDERTRANSP"], "Rua ,");
    EXPECT_EQ(d["MARCA"], "S/m");
    EXPECT_EQ(d["NUMEROVOL"], "S/n");
    EXPECT_EQ(d["PESOBRUTO"], "0,000");
    for (int n = 1; n <= 7; ++n) {
        EXPECT_EQ(d[QString("NUMDUP%1").arg(n)], "992346") << n;
        EXPECT_EQ(d[QString("VENCDUP%1").arg(n)], "24/04/2015") << n;
        EXPECT_EQ(d[QString("VALORDUP%1").arg(n)], "689,91") << n;
    }
    EXPECT_EQ(d["NUMDUP8"], "");
    EXPECT_EQ(d.linhas.size(), 6);
    EXPECT_EQ(d.linhas[0], "");
    EXPECT_EQ(d.linhas[1], "\"DOCUMENTO EMITIDO POR EMPRESA OPTANTE PELO SIMPLES NACIONAL");
    EXPECT_EQ(d.linhas[4], "Vendedor:1 - Guilherme Kavedikado");
    EXPECT_EQ(d["NUM_VIA"], "01/02");
    ASSERT_EQ(d.itens.size(), 5);
    EXPECT_EQ(d.itens[0]["CST"], "0101");
    EXPECT_EQ(d.itens[0]["UN"], "Rl");
    EXPECT_EQ(d.itens[0]["QTDE"], "1");
    EXPECT_EQ(d.itens[0]["PRECOUNIT"], "138,30");
    EXPECT_EQ(d.itens[0]["ALIQICMS"], "0,00");
    EXPECT_EQ(d.itens[3]["DESCRICAO"], "PAPEL MAXPLOT - 1.700X400MX 56 GRS 3\"");
    EXPECT_EQ(d.itens[3]["PRECOTOT"], "214,57");
}
