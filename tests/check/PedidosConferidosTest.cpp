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
UPDATE NOTASAI SET DTIMP_ETIQUETA_NS = '2024-05-10 00:00:05', DTEMIS_DANFE_NS = '2024-05-10 00:00:09' WHERE DOCTO_NS = '101';
UPDATE NOTASAI SET DTIMP_ETIQUETA_NS = '2024-05-10 23:59:59' WHERE DOCTO_NS = '103';
INSERT INTO E_PEDIDOS (NUM_PEDIDO_PE, NUM_PEDVENDA_PE, TRACKING_NUMBER_PE, CHAVE_NFE_PE) VALUES ('A-1', 'P1', 'DM000000009BR', NULL);
INSERT INTO E_PEDIDOS (NUM_PEDIDO_PE, NUM_PEDVENDA_PE, TRACKING_NUMBER_PE, CHAVE_NFE_PE) VALUES ('SHOP:77', 'P6', 'JD0123456789012XYZ', '35240512345678000199550010000001061000001060');
INSERT INTO E_PEDIDOS (NUM_PEDIDO_PE, NUM_PEDVENDA_PE, TRACKING_NUMBER_PE) VALUES ('A-5', 'P5', 'BR000000005BR');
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

// The field takes what the check screen takes: a tracking code (letters and all, any case, or its first 15
// characters), or an NF-e key typed or scanned with blanks and dots (its digits count), of the order or of one of
// its invoices.
TEST_F(PedidosConferidosTest, RastreioOuChaveDigitadosOuLidos)
{
    struct Caso
    {
        QString texto;
        QStringList esperados;
    };
    const Caso casos[] = {
        {QStringLiteral("DM000000009BR"), {"P1"}},
        {QStringLiteral("dm000000009br"), {"P1"}},
        {QStringLiteral("  DM000000009BR "), {"P1"}},
        {QStringLiteral("JD0123456789012"), {"P6"}},          // the first 15 characters of a longer code
        {QStringLiteral("JD0123456789012XYZ"), {"P6"}},
        {QStringLiteral("3524 0512 3456 7800 0199 5500 1000 0001 0610 0000 1060"), {"P6"}},   // key of the order
        {QStringLiteral("3524.0512.3456.7800.0199.5500.1000.0001.0310.0000.1030"), {"P2"}},   // key of its invoice
        {kChaveP1b, {"P1"}},
        {QStringLiteral("BR000000005BR"), {}},                // not checked
        {QStringLiteral("DM000000010BR"), {}},                // nobody's
        {QStringLiteral("x' OR '1'='1"), {}},
    };
    for (const Caso& caso : casos) {
        EXPECT_EQ(pedidos({{}, {}, {}, caso.texto}), caso.esperados) << caso.texto.toStdString();
        // Nothing found is an open, empty list: the window can say so.
        EXPECT_TRUE(pesquisa.cdsPedConf().isActive());
    }
}

// When the label and the document were sent, per order; and the orders a due print is missing for.
TEST_F(PedidosConferidosTest, ImpressoesDoPedidoEPendentes)
{
    pedidos({});
    RecordSet& cds = pesquisa.cdsPedConf();
    ASSERT_TRUE(cds.locate(QStringLiteral("NUM_PV"), {QStringLiteral("P1")}));
    EXPECT_EQ(cds.asDateTime(QStringLiteral("DTIMP_ETIQUETA_NS")), QDateTime(k10Maio, QTime(0, 0, 5)));
    EXPECT_EQ(cds.asDateTime(QStringLiteral("DTEMIS_DANFE_NS")), QDateTime(k10Maio, QTime(0, 0, 9)));
    ASSERT_TRUE(cds.locate(QStringLiteral("NUM_PV"), {QStringLiteral("P2")}));
    EXPECT_FALSE(cds.isNull(QStringLiteral("DTIMP_ETIQUETA_NS")));
    EXPECT_TRUE(cds.isNull(QStringLiteral("DTEMIS_DANFE_NS")));

    FiltroPedidosConferidos pendentes;
    pendentes.soPendentes = true;
    pendentes.etiquetaDevida = true;
    EXPECT_EQ(pedidos(pendentes), QStringList({"P4", "P3", "P6", "P7"}));
    pendentes.documentoDevido = true;
    EXPECT_EQ(pedidos(pendentes), QStringList({"P4", "P2", "P3", "P6", "P7"}));
    pendentes.etiquetaDevida = false;
    EXPECT_EQ(pedidos(pendentes), QStringList({"P4", "P2", "P3", "P6", "P7"}));
    // Nothing due by the print mode: nothing can be pending.
    pendentes.documentoDevido = false;
    EXPECT_EQ(pedidos(pendentes), QStringList());
    EXPECT_TRUE(pesquisa.cdsPedConf().isActive());
}

// Orders per hour count the hours worked: each day from its first check listed to its last, never the nights
// between days (which made a search over several days show 0,0).
TEST_F(PedidosConferidosTest, PedidosPorHoraSoNasHorasTrabalhadas)
{
    // P4 at 23:59:59.9 on the 9th; P1 00:00, P2 and P3 23:59:59 on the 10th; P6 08:00 and P7 09:00 on the 11th.
    pedidos({});
    const FigurasTurno figuras = pesquisa.figuras();
    EXPECT_EQ(figuras.pedidos, 6);
    ASSERT_TRUE(figuras.pedidosPorHora.has_value());
    const double horas = (23 * 3600 + 59 * 60 + 59 + 3600) / 3600.0;
    EXPECT_NEAR(*figuras.pedidosPorHora, 6 / horas, 1e-6);
    EXPECT_GT(*figuras.pedidosPorHora, 0.05);

    // One check a day: no time worked to divide by.
    pedidos({{}, {}, QStringLiteral("A-4"), {}});
    EXPECT_FALSE(pesquisa.figuras().pedidosPorHora.has_value());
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
    const QString notas = QStringLiteral("FROM NOTASAI N INNER JOIN NOTASAI_PEDVEND NP ON N.FILIAL_NS = NP.FILIAL_NP AND "
                                         "N.DOCTO_NS = NP.NUMNOTA_NP AND N.SERIE_NS = NP.SERIENOTA_NP WHERE NP.NUMPED_NP = "
                                         "P.NUM_PV");
    const QStringList esperado = {
        "SELECT P.NUM_PV, P.NUMPEDCLI_PV, P.CODCLI_PV, (SELECT C.NOME_CL FROM CLIENTE C WHERE C.COD_CL = P.CODCLI_PV), "
        "P.EMISSAO_PV, P.DTCONFITENS_PV,",
        "(SELECT FIRST 1 N.CHAVE_NFE_NS " + notas + ") CHAVE_NFE_NS,",
        "(SELECT MAX(N.DTIMP_ETIQUETA_NS) " + notas + ") DTIMP_ETIQUETA_NS,",
        "(SELECT MAX(N.DTEMIS_DANFE_NS) " + notas + ") DTEMIS_DANFE_NS",
        "FROM PEDVENDA P WHERE P.DTCONFITENS_PV IS NOT NULL",
        "AND DTCONFITENS_PV >= :DT_CONF_INI",
        "AND DTCONFITENS_PV <= :DT_CONF_FIM",
        "AND NUMPEDCLI_PV = 'O''BRIEN-7'",
        "AND P.NUM_PV IN ('P2')",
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
    EXPECT_EQ(linhas.mid(5), QStringList({"AND NUMPEDCLI_PV = ' A-1 '", "ORDER BY P.DTCONFITENS_PV", ""}));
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
