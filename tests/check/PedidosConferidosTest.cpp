// The checked-orders list on a real embedded database: the statement built from the filters, its dump, the list.
#include "check/PedidosConferidos.h"
#include "platform/dataset/RecordSet.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/text/Win1252.h"
#include "startup/InstalacaoTeste.h"
#include "support/TempDatabase.h"

#include <QFile>
#include <gtest/gtest.h>
#include <memory>

namespace {

const char* kDados = R"(
INSERT INTO CLIENTE (COD_CL, NOME_CL) VALUES (1, 'Ana Souza');
INSERT INTO CLIENTE (COD_CL, NOME_CL) VALUES (2, 'Bruno Lima');
INSERT INTO PEDVENDA (NUM_PV, NUMPEDCLI_PV, CODCLI_PV, EMISSAO_PV, DTCONFITENS_PV) VALUES ('P1', 'A-1', 1, '2024-05-01 10:30:00', '2024-05-10 00:00:00');
INSERT INTO PEDVENDA (NUM_PV, NUMPEDCLI_PV, CODCLI_PV, EMISSAO_PV, DTCONFITENS_PV) VALUES ('P2', 'O''BRIEN-7', 2, '2024-05-02 00:00:00', '2024-05-10 23:59:59');
INSERT INTO PEDVENDA (NUM_PV, NUMPEDCLI_PV, CODCLI_PV, EMISSAO_PV, DTCONFITENS_PV) VALUES ('P3', 'A-3', 1, '2024-05-03 00:00:00', '2024-05-10 23:59:59.5');
INSERT INTO PEDVENDA (NUM_PV, NUMPEDCLI_PV, CODCLI_PV, EMISSAO_PV, DTCONFITENS_PV) VALUES ('P4', 'A-4', 2, '2024-05-04 00:00:00', '2024-05-09 23:59:59.9');
INSERT INTO PEDVENDA (NUM_PV, NUMPEDCLI_PV, CODCLI_PV, EMISSAO_PV) VALUES ('P5', 'A-5', 1, '2024-05-05 00:00:00');
INSERT INTO PEDVENDA (NUM_PV, NUMPEDCLI_PV, CODCLI_PV, EMISSAO_PV, DTCONFITENS_PV) VALUES ('P6', 'SHOP:77', 3, '2024-05-06 00:00:00', '2024-05-11 08:00:00');
INSERT INTO PEDVENDA (NUM_PV, NUMPEDCLI_PV, CODCLI_PV, EMISSAO_PV, DTCONFITENS_PV) VALUES ('P7', 'O''''BRIEN-7', 2, '2024-05-07 00:00:00', '2024-05-11 09:00:00');
INSERT INTO NOTASAI (FILIAL_NS, DOCTO_NS, SERIE_NS, CHAVE_NFE_NS) VALUES (1, '101', '1', '35240512345678000199550010000001011000001010');
INSERT INTO NOTASAI (FILIAL_NS, DOCTO_NS, SERIE_NS, CHAVE_NFE_NS) VALUES (2, '102', '1', '35240512345678000199550010000001021000001020');
INSERT INTO NOTASAI (FILIAL_NS, DOCTO_NS, SERIE_NS, CHAVE_NFE_NS) VALUES (1, '103', '1', '35240512345678000199550010000001031000001030');
INSERT INTO NOTASAI (FILIAL_NS, DOCTO_NS, SERIE_NS, CHAVE_NFE_NS) VALUES (1, '105', '1', '35240512345678000199550010000001051000001050');
INSERT INTO NOTASAI_PEDVEND (FILIAL_NP, NUMNOTA_NP, SERIENOTA_NP, NUMPED_NP) VALUES (1, '101', '1', 'P1');
INSERT INTO NOTASAI_PEDVEND (FILIAL_NP, NUMNOTA_NP, SERIENOTA_NP, NUMPED_NP) VALUES (2, '102', '1', 'P1');
INSERT INTO NOTASAI_PEDVEND (FILIAL_NP, NUMNOTA_NP, SERIENOTA_NP, NUMPED_NP) VALUES (1, '103', '1', 'P2');
INSERT INTO NOTASAI_PEDVEND (FILIAL_NP, NUMNOTA_NP, SERIENOTA_NP, NUMPED_NP) VALUES (1, '105', '1', 'P5');
)";

const QString kChaveP1a = QStringLiteral("35240512345678000199550010000001011000001010");
const QString kChaveP1b = QStringLiteral("35240512345678000199550010000001021000001020");
const QString kChaveP2 = QStringLiteral("35240512345678000199550010000001031000001030");
const QString kChaveP5 = QStringLiteral("35240512345678000199550010000001051000001050");

class PedidosConferidosTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        banco = new TempDatabase(TempDatabase::schemaScript());
        banco->runScript(QString::fromLatin1(kDados));
    }
    static void TearDownTestSuite()
    {
        delete banco;
        banco = nullptr;
    }

    void SetUp() override { banco->configure(conexao); }

    // The orders listed for the filter, in list order.
    QStringList pedidos(const FiltroPedidosConferidos& filtro)
    {
        pesquisa.PesquisarPedidosConferidos(filtro);
        QStringList lista;
        RecordSet& cds = pesquisa.cdsPedConf();
        for (cds.first(); !cds.eof(); cds.next())
            lista << cds.asString(QStringLiteral("NUM_PV"));
        return lista;
    }

    QByteArray dump() const
    {
        QFile arquivo(inst.pasta() + QStringLiteral("/SQL/sqlPedConf.sql"));
        return arquivo.open(QIODevice::ReadOnly) ? arquivo.readAll() : QByteArray();
    }

    static TempDatabase* banco;
    InstalacaoTeste inst;   // the dump lands in this installation's SQL folder
    Connection conexao;
    PedidosConferidos pesquisa{&conexao};
};

TempDatabase* PedidosConferidosTest::banco = nullptr;

const QDate k10Maio(2024, 5, 10);

TEST_F(PedidosConferidosTest, SemFiltroListaCadaPedidoConferidoDoMaisAntigoAoMaisNovo)
{
    EXPECT_EQ(pedidos({}), QStringList({"P4", "P1", "P2", "P3", "P6", "P7"}));

    RecordSet& cds = pesquisa.cdsPedConf();
    ASSERT_TRUE(cds.locate(QStringLiteral("NUM_PV"), {QStringLiteral("P1")}));
    EXPECT_EQ(cds.asString(QStringLiteral("NUMPEDCLI_PV")), QStringLiteral("A-1"));
    EXPECT_EQ(cds.asInteger(QStringLiteral("CODCLI_PV")), 1);
    EXPECT_EQ(cds.asString(QStringLiteral("NOME_CL")), QStringLiteral("Ana Souza"));
    EXPECT_EQ(cds.asDateTime(QStringLiteral("EMISSAO_PV")), QDateTime(QDate(2024, 5, 1), QTime(10, 30)));
    EXPECT_EQ(cds.asDateTime(QStringLiteral("DTCONFITENS_PV")), QDateTime(k10Maio, QTime(0, 0)));
    // An order with two invoices shows the key of one of them.
    EXPECT_TRUE(QStringList({kChaveP1a, kChaveP1b}).contains(cds.asString(QStringLiteral("CHAVE_NFE_NS"))));

    ASSERT_TRUE(cds.locate(QStringLiteral("NUM_PV"), {QStringLiteral("P2")}));
    EXPECT_EQ(cds.asString(QStringLiteral("CHAVE_NFE_NS")), kChaveP2);
    ASSERT_TRUE(cds.locate(QStringLiteral("NUM_PV"), {QStringLiteral("P6")}));
    EXPECT_TRUE(cds.isNull(QStringLiteral("CHAVE_NFE_NS")));   // no invoice
    EXPECT_TRUE(cds.isNull(QStringLiteral("NOME_CL")));        // customer 3 is not registered
}

TEST_F(PedidosConferidosTest, DatasLimitamAoSegundoDoDiaInteiro)
{
    struct Caso
    {
        QDate inicial, final;
        QStringList esperados;
    };
    const Caso casos[] = {
        // 00:00:00 of the first day is in; 23:59:59 of the last day is in, 23:59:59.5 is not.
        {k10Maio, k10Maio, {"P1", "P2"}},
        {k10Maio, {}, {"P1", "P2", "P3", "P6", "P7"}},
        {{}, k10Maio, {"P4", "P1", "P2"}},
        {k10Maio.addDays(1), k10Maio, {}},   // final date before the initial date
    };
    for (const Caso& caso : casos)
        EXPECT_EQ(pedidos({caso.inicial, caso.final, {}, {}}), caso.esperados)
            << caso.inicial.toString(Qt::ISODate).toStdString() << " a " << caso.final.toString(Qt::ISODate).toStdString();
}

TEST_F(PedidosConferidosTest, PedidoEcommerceComparadoLiteralmente)
{
    EXPECT_EQ(pedidos({{}, {}, QStringLiteral("O'BRIEN-7"), {}}), QStringList({"P2"}));
    EXPECT_EQ(pedidos({{}, {}, QStringLiteral("O''BRIEN-7"), {}}), QStringList({"P7"}));
    EXPECT_EQ(pedidos({{}, {}, QStringLiteral("SHOP:77"), {}}), QStringList({"P6"}));   // a colon is no parameter
    EXPECT_EQ(pedidos({{}, {}, QStringLiteral("A-"), {}}), QStringList());              // whole value only
    EXPECT_EQ(pedidos({{}, {}, QStringLiteral("A-5"), {}}), QStringList());             // not checked
    // Text that tries to end the literal stays inside it.
    EXPECT_EQ(pedidos({{}, {}, QStringLiteral("x' OR '1'='1"), {}}), QStringList());
}

TEST_F(PedidosConferidosTest, ChaveAceitaQualquerNotaDoPedido)
{
    EXPECT_EQ(pedidos({{}, {}, {}, kChaveP1a}), QStringList({"P1"}));
    EXPECT_EQ(pedidos({{}, {}, {}, kChaveP1b}), QStringList({"P1"}));
    EXPECT_EQ(pedidos({{}, {}, {}, kChaveP2}), QStringList({"P2"}));
    EXPECT_EQ(pedidos({{}, {}, {}, kChaveP5}), QStringList());    // invoice of an order not checked
    EXPECT_EQ(pedidos({{}, {}, {}, QStringLiteral("1' OR '1'='1")}), QStringList());
}

TEST_F(PedidosConferidosTest, FiltrosSeCombinamComE)
{
    EXPECT_EQ(pedidos({k10Maio, k10Maio, QStringLiteral("A-1"), kChaveP1b}), QStringList({"P1"}));
    EXPECT_EQ(pedidos({k10Maio, k10Maio, QStringLiteral("A-1"), kChaveP2}), QStringList());
    EXPECT_EQ(pedidos({k10Maio.addDays(1), {}, QStringLiteral("A-1"), {}}), QStringList());
    EXPECT_EQ(pedidos({{}, k10Maio, {}, kChaveP2}), QStringList({"P2"}));
}

TEST_F(PedidosConferidosTest, ConsultaGravadaEmSqlPedConfComParametros)
{
    pedidos({k10Maio, k10Maio.addDays(1), QStringLiteral("O'BRIEN-7"), kChaveP2});
    const QStringList esperado = {
        "SELECT P.NUM_PV, P.NUMPEDCLI_PV, P.CODCLI_PV, (SELECT C.NOME_CL FROM CLIENTE C WHERE C.COD_CL = P.CODCLI_PV), "
        "P.EMISSAO_PV, P.DTCONFITENS_PV,",
        "(SELECT FIRST 1 N.CHAVE_NFE_NS FROM NOTASAI N INNER JOIN NOTASAI_PEDVEND NP ON N.FILIAL_NS = NP.FILIAL_NP AND "
        "N.DOCTO_NS = NP.NUMNOTA_NP AND N.SERIE_NS = NP.SERIENOTA_NP WHERE NP.NUMPED_NP = P.NUM_PV) CHAVE_NFE_NS",
        "FROM PEDVENDA P WHERE P.DTCONFITENS_PV IS NOT NULL",
        "AND DTCONFITENS_PV >= :DT_CONF_INI",
        "AND DTCONFITENS_PV <= :DT_CONF_FIM",
        "AND NUMPEDCLI_PV = 'O''BRIEN-7'",
        "AND (SELECT COUNT(*) FROM NOTASAI N INNER JOIN NOTASAI_PEDVEND NP ON NP.NUMPED_NP = P.NUM_PV AND N.FILIAL_NS = "
        "NP.FILIAL_NP AND N.DOCTO_NS = NP.NUMNOTA_NP AND N.SERIE_NS = NP.SERIENOTA_NP WHERE N.CHAVE_NFE_NS = "
        "'35240512345678000199550010000001031000001030') > 0",
        "ORDER BY P.DTCONFITENS_PV",
        "",
        "",
        "--Parametros usados na consulta: ",
        "--DT_CONF_INI: 10/05/2024 00:00:00",
        "--DT_CONF_FIM: 11/05/2024 23:59:59",
        "",
    };
    EXPECT_EQ(fromWin1252(dump()).split(u'\n'), esperado);

    // Without dates the statement has no parameters and the file no parameter lines; the text is not trimmed.
    pedidos({{}, {}, QStringLiteral(" A-1 "), {}});
    const QStringList linhas = fromWin1252(dump()).split(u'\n');
    EXPECT_EQ(linhas.mid(3), QStringList({"AND NUMPEDCLI_PV = ' A-1 '", "ORDER BY P.DTCONFITENS_PV", ""}));
}

TEST_F(PedidosConferidosTest, ErroDoBancoVaiAoChamadorEListaFicaFechada)
{
    pedidos({});
    ASSERT_TRUE(pesquisa.cdsPedConf().isActive());
    Connection semBanco;   // no database configured
    pesquisa.setConnection(&semBanco);
    EXPECT_THROW(pesquisa.PesquisarPedidosConferidos({}), DbError);
    EXPECT_FALSE(pesquisa.cdsPedConf().isActive());
    pesquisa.setConnection(&conexao);
}

TEST_F(PedidosConferidosTest, FecharListaEsvaziaOQueFoiMostrado)
{
    pedidos({});
    pesquisa.FecharLista();
    EXPECT_FALSE(pesquisa.cdsPedConf().isActive());
    EXPECT_EQ(pesquisa.cdsPedConf().recordCount(), 0);
}

} // namespace
