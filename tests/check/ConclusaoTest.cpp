#include "check/ConferenciaFixture.h"
#include "reports/ImpressaoDocumento.h"
#include "platform/db/DbError.h"

#include <QDateTime>

namespace {

const char* kUltimaCaixa = "100004";

class Conclusao : public ConferenciaFixture
{
protected:
    void conferirTudoMenosAUltima()
    {
        ASSERT_TRUE(pesquisar("BR123456789BR"));
        for (const char* c : {"100001", "100002", "100003"})
            ASSERT_EQ(bipar(c), QStringLiteral("Código %1 conferido com sucesso.").arg(c));
        ASSERT_FALSE(tela->aguardandoPedido());
    }
};

TEST_F(Conclusao, UltimaCaixaGravaConferenciaEmbarqueEImprimeEtiqueta)
{
    parametro("CONF_ITENS_PEDIDO", "BIPAR_EMBARQUE_NOTAFISCAL", "S");
    parametro("CONF_ITENS_PEDIDO", "ETIQUETA_A_IMPRIMIR", "ETIQUETA");
    abrirTela();
    conferirTudoMenosAUltima();
    EXPECT_TRUE(consultar("select DTCONFITENS_PV from PEDVENDA where NUM_PV = '000101'").isNull());

    tons.limpar();
    const QDateTime antes = QDateTime::currentDateTime().addSecs(-2);
    EXPECT_EQ(bipar(kUltimaCaixa), QStringLiteral("Pedido conferido com sucesso"));
    EXPECT_EQ(tela->banner().tipo, Banner::Tipo::Sucesso);
    EXPECT_EQ(tons.tocados().size(), 4u); // the box, then the order
    EXPECT_TRUE(tela->aguardandoPedido());
    EXPECT_EQ(tela->campos.edtRastNfe, QStringLiteral("BR123456789BR"));
    EXPECT_EQ(tela->cdsItens().recordCount(), 4 - 1); // list stays on screen
    EXPECT_EQ(tela->cdsConfCxUnit().recordCount(), 4);

    const QDateTime conferido = consultar("select DTCONFITENS_PV from PEDVENDA where NUM_PV = '000101'").toDateTime();
    EXPECT_GE(conferido, antes);
    EXPECT_EQ(consultar("select count(*) from NOTASAI_EMBARQUE where FILIAL_EM = 1 and DOCTO_EM = '1001' and SERIE_EM = '1' "
                        "and USUARIO_EM = '' and DT_EMBARQUE_EM is not null")
                  .toInt(),
              1);
    EXPECT_FALSE(consultar("select DTIMP_ETIQUETA_NS from NOTASAI where DOCTO_NS = '1001'").isNull());
    EXPECT_TRUE(consultar("select DTEMIS_DANFE_NS from NOTASAI where DOCTO_NS = '1001'").isNull());
    EXPECT_EQ(etiquetaImpressa(),
              QByteArray("^XA^FO50,50^A0N,40,40^FDMaria da Concei\xE7\xE3o Souza^FS^FO50,100^BCN,80^FDBR123456789BR^FS^XZ\r\n"));

    // The same order at lookup again is refused with its check time.
    tons.limpar();
    EXPECT_FALSE(pesquisar("BR123456789BR"));
    EXPECT_TRUE(tela->banner().texto.startsWith(QStringLiteral("Pedido 000101 já conferido em ")));
}

TEST_F(Conclusao, SemEmbarqueEModoZeroNadaImprime)
{
    abrirTela();
    conferirTudoMenosAUltima();
    bipar(kUltimaCaixa);
    EXPECT_FALSE(consultar("select DTCONFITENS_PV from PEDVENDA where NUM_PV = '000101'").isNull());
    EXPECT_EQ(consultar("select count(*) from NOTASAI_EMBARQUE where DOCTO_EM = '1001'").toInt(), 0);
    EXPECT_TRUE(consultar("select DTIMP_ETIQUETA_NS from NOTASAI where DOCTO_NS = '1001'").isNull());
    EXPECT_FALSE(QFile::exists(porta));
}

TEST_F(Conclusao, EtiquetaQueJaTerminaEmCrLfGanhaOutro)
{
    executar("update E_PEDIDOS set ETIQ_CONTEUDO_PE = 'L1' || ascii_char(13) || ascii_char(10) where ID_PE = 1");
    parametro("CONF_ITENS_PEDIDO", "ETIQUETA_A_IMPRIMIR", "ETIQUETA");
    abrirTela();
    conferirTudoMenosAUltima();
    bipar(kUltimaCaixa);
    EXPECT_EQ(etiquetaImpressa(), QByteArray("L1\r\n\r\n"));
}

class DocumentoQueRegistra : public ImpressaoDocumento
{
public:
    QStringList ordem;
    QVariant etiquetaAntes;
    void imprimir(const DocumentoPedido&) override { ordem << QStringLiteral("documento"); }
};

TEST_F(Conclusao, ModoTresImprimeEtiquetaDepoisDocumento)
{
    parametro("CONF_ITENS_PEDIDO", "ETIQUETA_A_IMPRIMIR", "ETIQUETA/DOCUMENTO");
    abrirTela();
    DocumentoQueRegistra documento;
    tela->definirImpressaoDocumento(&documento);
    conferirTudoMenosAUltima();
    bipar(kUltimaCaixa);
    EXPECT_EQ(documento.ordem, QStringList{QStringLiteral("documento")});
    EXPECT_FALSE(etiquetaImpressa().isEmpty());
    const QDateTime etiqueta = consultar("select DTIMP_ETIQUETA_NS from NOTASAI where DOCTO_NS = '1001'").toDateTime();
    const QDateTime danfe = consultar("select DTEMIS_DANFE_NS from NOTASAI where DOCTO_NS = '1001'").toDateTime();
    EXPECT_LE(etiqueta, danfe);
}

TEST_F(Conclusao, SemModuloDeDocumentoOOperadorEAvisado)
{
    parametro("CONF_ITENS_PEDIDO", "ETIQUETA_A_IMPRIMIR", "DOCUMENTO");
    abrirTela();
    conferirTudoMenosAUltima();
    bipar(kUltimaCaixa);
    EXPECT_FALSE(consultar("select DTEMIS_DANFE_NS from NOTASAI where DOCTO_NS = '1001'").isNull());
    ASSERT_EQ(caixas.alertas.size(), 1);
    EXPECT_TRUE(caixas.alertas[0].contains(QStringLiteral("não disponível")));
}

TEST_F(Conclusao, PortaQueFalhaDeixaAsGravacoesEPulaODocumento)
{
    inst.parametros(QStringLiteral("[Banco]\nBanco=DevartFireBird\n[Paths]\nDB=%1\n[ETIQUETAS]\nPORTA_IMPRESSAO=/nao/existe/porta\n")
                        .arg(banco->path()));
    parametro("CONF_ITENS_PEDIDO", "ETIQUETA_A_IMPRIMIR", "ETIQUETA/DOCUMENTO");
    abrirTela();
    DocumentoQueRegistra documento;
    tela->definirImpressaoDocumento(&documento);
    conferirTudoMenosAUltima();
    EXPECT_THROW(bipar(kUltimaCaixa), std::runtime_error);
    EXPECT_FALSE(consultar("select DTCONFITENS_PV from PEDVENDA where NUM_PV = '000101'").isNull());
    EXPECT_FALSE(consultar("select DTIMP_ETIQUETA_NS from NOTASAI where DOCTO_NS = '1001'").isNull());
    EXPECT_TRUE(documento.ordem.isEmpty());
}

TEST_F(Conclusao, ErroNoEmbarqueDeixaAConferenciaGravadaEATelaConferindo)
{
    parametro("CONF_ITENS_PEDIDO", "BIPAR_EMBARQUE_NOTAFISCAL", "S");
    abrirTela();
    conferirTudoMenosAUltima();
    // Another station shipped the invoice meanwhile: the insert fails on the invoice's key.
    executar("insert into NOTASAI_EMBARQUE (FILIAL_EM, DOCTO_EM, SERIE_EM) values (1, '1001', '1')");
    EXPECT_THROW(bipar(kUltimaCaixa), DbError);
    EXPECT_FALSE(consultar("select DTCONFITENS_PV from PEDVENDA where NUM_PV = '000101'").isNull());
    EXPECT_FALSE(tela->aguardandoPedido());

    // Once the shipment row is gone, a scan that ends in the completion test finishes the order: this station's
    // own stamp does not count as another station's.
    executar("delete from NOTASAI_EMBARQUE where DOCTO_EM = '1001'");
    EXPECT_EQ(bipar("100005"), QStringLiteral("Pedido conferido com sucesso"));
    EXPECT_EQ(consultar("select count(*) from NOTASAI_EMBARQUE where DOCTO_EM = '1001'").toInt(), 1);
}

TEST_F(Conclusao, PedidoConcluidoPorOutraEstacaoNoMeioERecusadoSemGravarNemImprimir)
{
    parametro("CONF_ITENS_PEDIDO", "BIPAR_EMBARQUE_NOTAFISCAL", "S");
    parametro("CONF_ITENS_PEDIDO", "ETIQUETA_A_IMPRIMIR", "ETIQUETA");
    abrirTela();
    conferirTudoMenosAUltima();
    executar("update PEDVENDA set DTCONFITENS_PV = '2026-12-12 08:30:00' where NUM_PV = '000101'");
    tons.limpar();
    EXPECT_EQ(bipar(kUltimaCaixa), QStringLiteral("Pedido 000101 já conferido em 12/12/26 08:30"));
    EXPECT_EQ(tons.tocados().back(), kTonsErro.back());
    EXPECT_EQ(consultar("select DTCONFITENS_PV from PEDVENDA where NUM_PV = '000101'").toDateTime(),
              QDateTime(QDate(2026, 12, 12), QTime(8, 30)));
    EXPECT_EQ(consultar("select count(*) from NOTASAI_EMBARQUE where DOCTO_EM = '1001'").toInt(), 0);
    EXPECT_TRUE(consultar("select DTIMP_ETIQUETA_NS from NOTASAI where DOCTO_NS = '1001'").isNull());
    EXPECT_TRUE(etiquetaImpressa().isEmpty());
    EXPECT_TRUE(tela->aguardandoPedido());
    EXPECT_TRUE(tela->campos.edtRastNfe.isEmpty());
}

} // namespace
