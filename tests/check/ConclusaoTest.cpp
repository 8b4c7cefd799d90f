#include "check/ConferenciaFixture.h"
#include "check/DiarioConferencia.h"
#include "platform/db/DbError.h"
#include "platform/db/FbCallCounts.h"

#include <QDateTime>
#include <QHash>
#include <QTime>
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
    // The four scans and the order's banner, each with its time.
    EXPECT_EQ(tela->cdsConfCxUnit().recordCount(), 5);
    tela->cdsConfCxUnit().last();
    EXPECT_EQ(tela->cdsConfCxUnit().value(QStringLiteral("MSG")).toString(), QStringLiteral("Pedido conferido com sucesso"));
    EXPECT_TRUE(QTime::fromString(tela->cdsConfCxUnit().value(QStringLiteral("HORA")).toString(), QStringLiteral("hh:mm:ss")).isValid());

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

// The completion is one statement in one transaction (stamp, shipment, label date), without a request for the
// server's time: the lookup brought it. The stamp written is the one the journal announced together with the box
// that completed the order; the completion is journalled together with its label about to go.
TEST_F(Conclusao, UmaInstrucaoEDuasGravacoesNoDiario)
{
    parametro("CONF_ITENS_PEDIDO", "BIPAR_EMBARQUE_NOTAFISCAL", "S");
    parametro("CONF_ITENS_PEDIDO", "ETIQUETA_A_IMPRIMIR", "ETIQUETA");
    abrirTela();
    conferirTudoMenosAUltima();
    const FbCallCounts antes = fbCallCounts();
    tela->campos.edtCxUnit = kUltimaCaixa;
    tela->ConferirCaixaUnitaria();
    EXPECT_EQ(fbCallCounts().statements - antes.statements, 2);   // the box's label, then the completion
    EXPECT_EQ(fbCallCounts().start - antes.start, 1);
    EXPECT_EQ(fbCallCounts().commit - antes.commit, 1);
    ASSERT_TRUE(tela->AguardarImpressoes());
    EXPECT_EQ(tela->banner().texto, QStringLiteral("Pedido conferido com sucesso"));

    QHash<QString, DiarioConferencia::Entrada> ultima;   // by event
    for (const DiarioConferencia::Entrada& e : diario())
        ultima.insert(e.evento, e);
    const DiarioConferencia::Entrada caixa = ultima.value(DiarioConferencia::Caixa);
    const DiarioConferencia::Entrada carimbo = ultima.value(DiarioConferencia::Carimbo);
    EXPECT_EQ(caixa.leitura, QString::fromLatin1(kUltimaCaixa));
    EXPECT_EQ(caixa.tempo, carimbo.tempo);   // one append
    EXPECT_EQ(carimbo.resultado, QStringLiteral("ETIQUETA"));
    EXPECT_EQ(ultima.value(DiarioConferencia::Conclusao).tempo, ultima.value(DiarioConferencia::Envio).tempo);
    EXPECT_EQ(ultima.value(DiarioConferencia::Envio).resultado, QStringLiteral("ETIQUETA"));
    EXPECT_TRUE(ultima.value(DiarioConferencia::Impressao).mensagem.isEmpty());

    const QDateTime gravado = consultar("select DTCONFITENS_PV from PEDVENDA where NUM_PV = '000101'").toDateTime();
    EXPECT_EQ(gravado, DiarioConferencia::lerCarimbo(carimbo.mensagem));
    EXPECT_LT(std::abs(gravado.secsTo(QDateTime::currentDateTime())), 60);   // the server's clock, not a stale one
    EXPECT_FALSE(consultar("select DTIMP_ETIQUETA_NS from NOTASAI where DOCTO_NS = '1001'").isNull());
    EXPECT_EQ(consultar("select count(*) from NOTASAI_EMBARQUE where DOCTO_EM = '1001'").toInt(), 1);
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
        EXPECT_TRUE(banner.startsWith(QStringLiteral("Pedido 000101 conferido, mas ") + caso.oque + QStringLiteral(": ")))
            << banner.toStdString();
        EXPECT_TRUE(banner.contains(caso.motivo)) << banner.toStdString();
        EXPECT_TRUE(banner.endsWith(QStringLiteral(". Reimprima (F6) ou dispense (F8) na lista de impressões pendentes.")));
        // Its whole text is in the message list too.
        tela->cdsConfCxUnit().last();
        EXPECT_EQ(tela->cdsConfCxUnit().value(QStringLiteral("MSG")).toString(), banner);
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
        // The failed prints are listed on the screen and, from the journal, again after a restart.
        QStringList naTela, noDiario;
        for (const auto& p : tela->impressoesPendentes())
            naTela << p.pedido + ' ' + p.passo;
        const DiarioConferencia diarioLido(DiarioConferencia::pastaPadrao(), DiarioConferencia::estacaoPadrao());
        for (const auto& p : diarioLido.impressoesPendentes())
            noDiario << p.pedido + ' ' + p.passo;
        QStringList esperadas;
        for (const QString& passo : caso.diario)
            esperadas << QStringLiteral("000101 ") + passo.section(' ', 0, 0);
        EXPECT_EQ(naTela, esperadas);
        EXPECT_EQ(noDiario, esperadas);
        // Nothing is left for the resumption to finish: the pending list has it.
        EXPECT_FALSE(diarioLido.conferenciaInterrompida());
    }
}

// A failed print stays listed whatever is scanned afterwards, and after a restart; it leaves the list only when a
// reprint goes out or the operator dismisses it, each journalled. A failed reprint is a failure like the first.
TEST_F(Conclusao, ImpressaoPendenteFicaAteReimprimirOuDispensar)
{
    parametro("CONF_ITENS_PEDIDO", "ETIQUETA_A_IMPRIMIR", "ETIQUETA");
    portaNoIni(QStringLiteral("/nao/existe/porta"));
    abrirTela();
    conferirTudoMenosAUltima();
    bipar(kUltimaCaixa);
    auto pendentes = [&] {
        QStringList lista;
        for (const auto& p : tela->impressoesPendentes())
            lista << p.pedido + ' ' + p.passo;
        return lista;
    };
    ASSERT_EQ(pendentes(), QStringList{"000101 ETIQUETA"});

    // Later lookups, scans and F2 leave it listed.
    EXPECT_TRUE(pesquisar("JD0123456789012"));
    bipar("999999");
    tela->btnDesistirClick();
    EXPECT_FALSE(pesquisar("BR123456789BR"));
    EXPECT_EQ(pendentes(), QStringList{"000101 ETIQUETA"});

    // A reprint that fails again: still listed, told again.
    tons.limpar();
    tela->ReimprimirPendente(0);
    ASSERT_TRUE(tela->AguardarImpressoes());
    EXPECT_EQ(pendentes(), QStringList{"000101 ETIQUETA"});
    EXPECT_EQ(tela->banner().tipo, Banner::Tipo::Erro);
    EXPECT_EQ(tons.tocados().back(), kTonsErro.back());

    // After a restart it is listed again, with its reason.
    abrirTela();
    tela->RetomarConferencia(true);
    ASSERT_TRUE(tela->AguardarImpressoes());
    ASSERT_EQ(pendentes(), QStringList{"000101 ETIQUETA"});
    EXPECT_TRUE(tela->impressoesPendentes()[0].motivo.contains(QStringLiteral("/nao/existe/porta")));
    EXPECT_EQ(tela->banner().texto, QStringLiteral("Uma impressão de pedido conferido está pendente: reimprima (F6) ou "
                                                   "dispense (F8) na lista de impressões pendentes."));

    // A reprint that goes out (the port mended in Parametros.ini, no restart) takes it off the list.
    portaNoIni(porta);
    tela->ReimprimirPendente(0);
    ASSERT_TRUE(tela->AguardarImpressoes());
    EXPECT_TRUE(pendentes().isEmpty());
    EXPECT_EQ(tela->banner().texto, QStringLiteral("Pedido 000101: etiqueta reimpressa."));
    EXPECT_FALSE(etiquetaImpressa().isEmpty());

    // A reprint from the checked-orders window that fails is listed; dismissing it takes it off for good.
    portaNoIni(QStringLiteral("/nao/existe/porta"));
    tela->ReimprimirEtiqueta(QStringLiteral("000101"));
    ASSERT_TRUE(tela->AguardarImpressoes());
    EXPECT_EQ(pendentes(), QStringList{"000101 ETIQUETA"});
    tela->DispensarPendente(0);
    EXPECT_TRUE(pendentes().isEmpty());
    abrirTela();
    tela->RetomarConferencia(true);
    EXPECT_TRUE(pendentes().isEmpty());

    QStringList eventos;
    for (const DiarioConferencia::Entrada& e : diario())
        if (e.evento == QLatin1String(DiarioConferencia::Impressao) || e.evento == QLatin1String(DiarioConferencia::Reimpressao)
            || e.evento == QLatin1String(DiarioConferencia::Dispensa))
            eventos << e.evento + ' ' + e.resultado + (e.mensagem.isEmpty() ? QString() : QStringLiteral(" erro"));
    EXPECT_EQ(eventos, (QStringList{"IMPRESSAO ETIQUETA erro", "REIMPRESSAO ETIQUETA erro", "REIMPRESSAO ETIQUETA",
                                    "REIMPRESSAO ETIQUETA erro", "DISPENSA ETIQUETA erro"}));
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
