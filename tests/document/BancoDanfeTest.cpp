// The builder on a real embedded database: the branch row from FILIAL, the order row read from a statement, and the
// invoice's sales orders through sqlNumPedCli.
#include "DanfeTeste.h"

#include "document/PedidosDaNota.h"
#include "platform/dataset/RecordSet.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "support/TempDatabase.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The access key serves both as the stem of the XML file's name and as CHAVE_NFE_NS of the invoice
// row, so the file found by the build can be checked against it.
const QString chave = "35130212345678000195550010000012341000012345";

// The database and the XML folder are built once for the whole suite and shared. Each test only
// opens its own Connection to them.
class BancoDanfe : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        banco = new TempDatabase(TempDatabase::schemaScript());
        // The folder must exist before the script runs, because its path goes into
        // EMISNOTA_DIR_NFE_FI as %1.
        pastaNFe = new QTemporaryDir;
        // The older-layout invoice 1234/1 of branch 3, issued in February 2013.
        const QString mes = pastaNFe->path() + "/201302";
        QDir().mkpath(mes);
        // The sample is stored under the month folder as <key>-nfeProc.xml, the path that
        // WholeBuildFromTheBranchFolder expects the build to return.
        QFile::copy(fixturaNFe("nfe-layout-antigo.xml"), mes + '/' + chave + "-nfeProc.xml");

        // Invoice 1234 of branch 3 carries orders P1 and P2 in series 1 and P3 in series 2. E2 has
        // no PLP number, and E1's label content holds the é passed in as %3.
        banco->runScript(QString(R"(
INSERT INTO FILIAL (COD_FI, NOME_FI, EMISNOTA_DIR_NFE_FI, HOMEPAGE_FI, EMAIL_FI, ARQ_LOGO_FI, COMPLEMENTO_FI)
  VALUES (3, 'Filial 3', '%1', 'www.alvorada.com.br', 'nfe@alvorada.com.br', '/logos/alvorada.png', 'Loja 2');
INSERT INTO REPRESENTANTE (COD_RE, NOME_RE) VALUES (7, 'Ana Representante');
INSERT INTO NOTASAI (FILIAL_NS, DOCTO_NS, SERIE_NS, EMISSAO_NS, CHAVE_NFE_NS, NUM_PROTOC_NFE_NS, DTRECIBO_NFE_NS,
                     REPRES_NS, PRAZO_NS, VALOR_NS)
  VALUES (3, '1234', '1', '2013-02-05 09:00:00', '%2', '135130000000001', '2013-02-05 10:11:12', 7, '30/60', 99.58);
INSERT INTO PEDVENDA (NUM_PV, NUMPEDCLI_PV, CODCLI_PV, EMISSAO_PV) VALUES ('P1', 'E1', 1, '2013-02-01');
INSERT INTO PEDVENDA (NUM_PV, NUMPEDCLI_PV, CODCLI_PV, EMISSAO_PV) VALUES ('P2', 'E2', 1, '2013-02-01');
INSERT INTO PEDVENDA (NUM_PV, NUMPEDCLI_PV, CODCLI_PV, EMISSAO_PV) VALUES ('P3', 'E3', 1, '2013-02-01');
INSERT INTO E_PEDIDOS (ID_PE, NUM_PEDIDO_PE, NUM_PEDVENDA_PE, TRACKING_NUMBER_PE, PLP_NUMBER_PE, ETIQ_CONTEUDO_PE)
  VALUES (1, 'E1', 'P1', 'BR1', 'PLP1', '^XA^FDJos%3^FS^XZ');
INSERT INTO E_PEDIDOS (ID_PE, NUM_PEDIDO_PE, NUM_PEDVENDA_PE, TRACKING_NUMBER_PE, PLP_NUMBER_PE, ETIQ_CONTEUDO_PE)
  VALUES (2, 'E2', 'P2', 'BR2', NULL, '^XA2^XZ');
INSERT INTO E_PEDIDOS (ID_PE, NUM_PEDIDO_PE, NUM_PEDVENDA_PE, TRACKING_NUMBER_PE, PLP_NUMBER_PE, ETIQ_CONTEUDO_PE)
  VALUES (3, 'E3', 'P3', 'BR3', 'PLP3', '^XA3^XZ');
INSERT INTO NOTASAI_PEDVEND (FILIAL_NP, NUMNOTA_NP, SERIENOTA_NP, NUMPED_NP) VALUES (3, '1234', '1', 'P1');
INSERT INTO NOTASAI_PEDVEND (FILIAL_NP, NUMNOTA_NP, SERIENOTA_NP, NUMPED_NP) VALUES (3, '1234', '1', 'P2');
INSERT INTO NOTASAI_PEDVEND (FILIAL_NP, NUMNOTA_NP, SERIENOTA_NP, NUMPED_NP) VALUES (3, '1234', '2', 'P3');
)")
                              .arg(pastaNFe->path(), chave, QString::fromUtf8("é")));
    }

    static void TearDownTestSuite()
    {
        delete banco;
        delete pastaNFe;
    }

    // Runs before each test, so every test works through a connection of its own.
    void SetUp() override { banco->configure(conexao); }

    // The invoice columns of the order row, read by a statement as the check screen reads them.
    DadosPedidoDanfe linhaDoPedido()
    {
        Query sqlPed(&conexao);
        // Starts from order P1's link row, which belongs to series 1 of invoice 1234 only, so one
        // row comes back. The left join keeps that row even when REPRES_NS matches no
        // representative.
        sqlPed.setSql(QStringList{
            "select NP.FILIAL_NP, NP.NUMNOTA_NP, NP.SERIENOTA_NP, NS.EMISSAO_NS, NS.CHAVE_NFE_NS,",
            "NS.NUM_PROTOC_NFE_NS, NS.DTRECIBO_NFE_NS, NS.REPRES_NS, NS.PRAZO_NS, NS.VALOR_NS, RE.NOME_RE",
            "from NOTASAI_PEDVEND NP",
            "join NOTASAI NS on NS.FILIAL_NS = NP.FILIAL_NP and NS.DOCTO_NS = NP.NUMNOTA_NP and NS.SERIE_NS = NP.SERIENOTA_NP",
            "left join REPRESENTANTE RE on RE.COD_RE = NS.REPRES_NS",
            "where NP.NUMPED_NP = 'P1'",
        });
        sqlPed.open();
        // daLinha reads the row the query stands on after open, which is its first.
        return DadosPedidoDanfe::daLinha(sqlPed.currentRow());
    }

    static TempDatabase* banco;
    static QTemporaryDir* pastaNFe;
    Connection conexao;
};

// The shared objects stay null until SetUpTestSuite creates them and are deleted in
// TearDownTestSuite.
TempDatabase* BancoDanfe::banco = nullptr;
QTemporaryDir* BancoDanfe::pastaNFe = nullptr;

} // namespace

// One check per column kind: integer branch, text, timestamps, the integer REPRES_NS arriving as
// the text "7", and the numeric value.
TEST_F(BancoDanfe, OrderRowValuesOfEveryColumnType)
{
    const DadosPedidoDanfe p = linhaDoPedido();
    EXPECT_EQ(p.filial, 3);
    EXPECT_EQ(p.numNota, "1234");
    EXPECT_EQ(p.serieNota, "1");
    EXPECT_EQ(p.emissao, QDateTime(QDate(2013, 2, 5), QTime(9, 0)));
    EXPECT_EQ(p.chaveNFe, chave);
    EXPECT_EQ(p.numProtocolo, "135130000000001");
    EXPECT_EQ(p.dataRecibo, QDateTime(QDate(2013, 2, 5), QTime(10, 11, 12)));
    EXPECT_EQ(p.codRepresentante, "7");
    EXPECT_EQ(p.representante, "Ana Representante");
    EXPECT_EQ(p.prazo, "30/60");
    EXPECT_DOUBLE_EQ(p.valor, 99.58);
}

TEST_F(BancoDanfe, WholeBuildFromTheBranchFolder)
{
    RecordSet cdsDados;
    MontadorDanfe montador(cdsDados, &conexao);
    const ResultadoDanfe r = montador.MontarDanfe(linhaDoPedido(), ConfiguracaoDanfe{});
    ASSERT_EQ(r.situacao, SituacaoDanfe::Montado) << r.mensagem.toStdString();
    // The returned path is the branch's folder, the month folder and the key file name.
    EXPECT_EQ(r.arquivo, pastaNFe->path() + "/201302/" + chave + "-nfeProc.xml");

    const DocumentoLido d = leDocumento(cdsDados, r);
    // The invoice number is zero-padded to nine digits: "1234" becomes "000001234".
    EXPECT_EQ(d["NUMNOTA"], "000001234");
    EXPECT_EQ(d["CHAVE_NFE"], chave);
    EXPECT_EQ(d["NUM_PROTOC_NFE"], "135130000000001");
    // The receipt timestamp is shown as day/month/year hour:minute, and its seconds are dropped.
    EXPECT_EQ(d["DATA_PROTOC_NFE"], "05/02/2013 10:11");
    EXPECT_EQ(d["EMIT_SITE"], "www.alvorada.com.br");
    EXPECT_EQ(d["EMIT_EMAIL"], "nfe@alvorada.com.br");
    EXPECT_EQ(d["EMIT_LOGO"], "/logos/alvorada.png");
    EXPECT_EQ(d["EMIT_COMPL"], "Loja 2");
    EXPECT_EQ(d["REPRESENTANTE"], "Ana Representante");
    EXPECT_EQ(d["REPRES_CODIGO"], "7");
    EXPECT_EQ(d["PRAZO"], "30/60");
    // 99.58 in words, with the spacing exactly as the builder writes it.
    EXPECT_EQ(d["VALOR_EXTENSO"], " Noventa e Nove  e Cinquenta e Oito ");

    // The invoice's sales orders of series 1, in the order returned; a null shipment list keeps its separator.
    EXPECT_EQ(d["NUMPEDIDO"], "E1, E2");
    // NUMPEDIDO takes NUM_PEDIDO_PE (E1, E2) and NUMPEDCLI takes NUM_PEDVENDA_PE (P1, P2).
    EXPECT_EQ(d["NUMPEDCLI"], "P1, P2");
    EXPECT_EQ(d["RASTREIO_PLP"], "PLP1, ");
    EXPECT_EQ(d["RASTREIO_TRACKING"], "BR1, BR2");
    // The label contents of E1 and E2 are joined by three spaces. P3 is left out because it
    // belongs to series 2.
    EXPECT_EQ(cdsDados.value("ETIQUETA_LOGIST_ZPL").toByteArray(), QByteArray("^XA^FDJos\xE9^FS^XZ   ^XA2^XZ"));
}

TEST_F(BancoDanfe, OrderLookupSkipsOtherSeriesAndOtherInvoices)
{
    // Series 2 of the same invoice finds only P3, so each field holds one value and no separator.
    const PedidosDaNota serie2 = dadosPedidos(conexao, 3, "1234", "2");
    EXPECT_EQ(serie2.numPedido, "E3");
    EXPECT_EQ(serie2.numPedCli, "P3");
    EXPECT_EQ(serie2.rastreioPlp, "PLP3");

    // Branch 4 has no link rows, so every field comes back empty rather than failing.
    const PedidosDaNota nenhum = dadosPedidos(conexao, 4, "1234", "1");
    EXPECT_EQ(nenhum.numPedido, "");
    EXPECT_EQ(nenhum.etiquetaZpl, "");
}

TEST_F(BancoDanfe, MissingBranchRowSearchesFromTheRoot)
{
    DadosPedidoDanfe p = linhaDoPedido();
    // Branch 99 has no FILIAL row, so the build gets no folder for it.
    p.filial = 99;
    RecordSet cdsDados;
    MontadorDanfe montador(cdsDados, &conexao);
    const ResultadoDanfe r = montador.MontarDanfe(p, ConfiguracaoDanfe{});
    EXPECT_EQ(r.situacao, SituacaoDanfe::XmlNaoLocalizado);
    // The message names a path beginning at the root, because the search ran from "/" once the
    // branch folder came back empty.
    EXPECT_TRUE(r.mensagem.startsWith(QString::fromUtf8("Arquivo XML da nota \"1234\" não localizado: /")))
        << r.mensagem.toStdString();
    EXPECT_EQ(DadosFilialDanfe::carregar(conexao, 99).dirNFe, "");
}
