#include "check/ConferenciaFixture.h"
#include "check/DiarioConferencia.h"
#include "platform/db/DbError.h"

#include <QDateTime>
#include <QDir>
#include <stdexcept>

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

    QList<DiarioConferencia::Entrada> diario() const
    {
        return DiarioConferencia::ler(DiarioConferencia(DiarioConferencia::pastaPadrao(), DiarioConferencia::estacaoPadrao())
                                          .arquivo(QDate::currentDate()));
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

class DocumentoQueFalha : public ImpressaoDocumento
{
public:
    void imprimir(const DocumentoPedido&) override { throw std::runtime_error("impressora sem papel"); }
};

// A print that fails leaves the order checked (stamp, print dates) and says in a red banner, with the error tone,
// what was not printed, why, and where to reprint it; the journal keeps each step with its error.
TEST_F(Conclusao, ImpressaoQueFalhaDeixaOPedidoConferidoEOBannerVermelho)
{
    DocumentoQueFalha documentoQueFalha;
    const struct
    {
        const char* modo;
        bool portaRuim;
        ImpressaoDocumento* documento;
        QString oque, motivo;
        QStringList diario;   // the IMPRESSAO entries: the step, and whether it has an error
    } casos[] = {
        {"ETIQUETA", true, nullptr, QStringLiteral("a etiqueta NÃO foi impressa"), QStringLiteral("/nao/existe/porta"),
         {"ETIQUETA erro"}},
        {"ETIQUETA/DOCUMENTO", true, &documentoQueFalha, QStringLiteral("a etiqueta e o documento NÃO foram impressos"),
         QStringLiteral("/nao/existe/porta"), {"ETIQUETA erro", "DOCUMENTO erro"}},
        {"DOCUMENTO", false, &documentoQueFalha, QStringLiteral("o documento NÃO foi impresso"),
         QStringLiteral("impressora sem papel"), {"DOCUMENTO erro"}},
        {"DOCUMENTO", false, nullptr, QStringLiteral("o documento NÃO foi impresso"),
         QStringLiteral("Impressão de documentos não disponível nesta estação"), {"DOCUMENTO erro"}},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.motivo.toStdString());
        // Each case on a fresh database and journal.
        tela.reset();
        QDir(DiarioConferencia::pastaPadrao()).removeRecursively();
        SetUp();
        if (caso.portaRuim)
            inst.parametros(QStringLiteral("[Banco]\nBanco=DevartFireBird\n[Paths]\nDB=%1\n[ETIQUETAS]\n"
                                           "PORTA_IMPRESSAO=/nao/existe/porta\n")
                                .arg(banco->path()));
        parametro("CONF_ITENS_PEDIDO", "ETIQUETA_A_IMPRIMIR", QString::fromLatin1(caso.modo));
        abrirTela();
        tela->definirImpressaoDocumento(caso.documento);
        conferirTudoMenosAUltima();
        tons.limpar();
        const QString banner = bipar(kUltimaCaixa);
        EXPECT_TRUE(banner.startsWith(QStringLiteral("Pedido conferido, mas ") + caso.oque + QStringLiteral(": ")))
            << banner.toStdString();
        EXPECT_TRUE(banner.contains(caso.motivo)) << banner.toStdString();
        EXPECT_TRUE(banner.endsWith(QStringLiteral(". Reimprima pela janela Consultar Pedidos Conferidos.")));
        EXPECT_EQ(tela->banner().tipo, Banner::Tipo::Erro);
        EXPECT_EQ(tons.tocados().back(), kTonsErro.back());
        EXPECT_TRUE(tela->aguardandoPedido());
        EXPECT_TRUE(caixas.erros.isEmpty());
        EXPECT_TRUE(caixas.alertas.isEmpty());
        EXPECT_FALSE(consultar("select DTCONFITENS_PV from PEDVENDA where NUM_PV = '000101'").isNull());
        EXPECT_EQ(consultar("select DTIMP_ETIQUETA_NS from NOTASAI where DOCTO_NS = '1001'").isNull(), !caso.portaRuim);
        QStringList impressoes;
        for (const DiarioConferencia::Entrada& e : diario())
            if (e.evento == QLatin1String(DiarioConferencia::Impressao))
                impressoes << e.resultado + (e.mensagem.isEmpty() ? QString() : QStringLiteral(" erro"));
        EXPECT_EQ(impressoes, caso.diario);
        // Nothing is left for a restart to finish: a failed print is the checked-orders window's reprint.
        EXPECT_FALSE(DiarioConferencia(DiarioConferencia::pastaPadrao(), DiarioConferencia::estacaoPadrao())
                         .conferenciaInterrompida());
    }
}

// Stamp and shipment are one transaction: a shipment insert that fails (here the invoice shipped meanwhile; at a
// site also the lock wait ending) leaves the order unchecked and still being checked, with a banner saying how to
// try again, and a box of the order read again finishes it.
TEST_F(Conclusao, ErroNoEmbarqueNaoDeixaCarimboEANovaTentativaConclui)
{
    parametro("CONF_ITENS_PEDIDO", "BIPAR_EMBARQUE_NOTAFISCAL", "S");
    abrirTela();
    conferirTudoMenosAUltima();
    executar("insert into NOTASAI_EMBARQUE (FILIAL_EM, DOCTO_EM, SERIE_EM) values (1, '1001', '1')");
    EXPECT_TRUE(bipar(kUltimaCaixa).endsWith(
        QStringLiteral("\nPedido 000101 NÃO concluído: leia de novo uma caixa do pedido para tentar outra vez.")))
        << tela->banner().texto.toStdString();
    EXPECT_EQ(tela->banner().tipo, Banner::Tipo::Erro);
    EXPECT_TRUE(caixas.erros.isEmpty());   // on the banner, not in a box an Enter would close
    EXPECT_TRUE(consultar("select DTCONFITENS_PV from PEDVENDA where NUM_PV = '000101'").isNull());
    EXPECT_FALSE(tela->aguardandoPedido());
    // Read again while the shipment still fails: the same refusal, nothing written.
    EXPECT_TRUE(bipar(kUltimaCaixa).contains(QStringLiteral("NÃO concluído"))) << tela->banner().texto.toStdString();

    executar("delete from NOTASAI_EMBARQUE where DOCTO_EM = '1001'");
    EXPECT_EQ(bipar(kUltimaCaixa), QStringLiteral("Pedido conferido com sucesso"));
    EXPECT_FALSE(consultar("select DTCONFITENS_PV from PEDVENDA where NUM_PV = '000101'").isNull());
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
