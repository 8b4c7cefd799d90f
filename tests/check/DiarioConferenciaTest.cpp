// The scan journal on a real embedded database: what it keeps, resuming from it, and a journal that cannot be
// written.
#include "check/ConferenciaFixture.h"
#include "check/DiarioConferencia.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <unistd.h>

namespace {

class Diario : public ConferenciaFixture
{
protected:
    QString pastaDiario() const { return inst.pasta() + QStringLiteral("/Conferencia"); }

    QList<DiarioConferencia::Entrada> entradas() const
    {
        return DiarioConferencia::ler(DiarioConferencia(pastaDiario(), DiarioConferencia::estacaoPadrao()).arquivo(QDate::currentDate()));
    }

    // The station stops without closing (a crash): its screen is simply gone.
    void interromper() { tela.reset(); }

    void lerMetadeDoPedido()
    {
        abrirTela();
        ASSERT_TRUE(pesquisar(QStringLiteral("BR123456789BR")));
        bipar(QStringLiteral("100001"));
        bipar(QStringLiteral("100005"));   // refused: a size the order lacks
        bipar(QStringLiteral("100002"));
        interromper();
    }
};

TEST_F(Diario, CadaEventoVaiAoDiarioComALinhaDoReplay)
{
    abrirTela();
    pesquisar(QStringLiteral("BR000000003BR"));
    ASSERT_TRUE(pesquisar(QStringLiteral("BR123456789BR")));
    for (const char* caixa : {"100001", "000100001", "100005", "100002", "100003", "100004"})
        bipar(QString::fromLatin1(caixa));
    tela->btnDesistirClick();
    tela->RegistrarFechamento();

    QStringList vistas;
    for (const DiarioConferencia::Entrada& e : entradas()) {
        EXPECT_TRUE(e.tempo.isValid());
        vistas << QStringList{e.evento, e.pedido, e.resultado, e.leitura}.join(u'|');
    }
    EXPECT_EQ(vistas, (QStringList{
                          "PEDIDO|000103|NAO_FATURADO|BR000000003BR",
                          "PEDIDO|000101|OK|BR123456789BR",
                          "CAIXA|000101|OK|100001",
                          "CAIXA|000101|JA_CONFERIDO|000100001",
                          "CAIXA|000101|NAO_LOCALIZADO|100005",
                          "CAIXA|000101|OK|100002",
                          "CAIXA|000101|OK|100003",
                          "CAIXA|000101|OK|100004",
                          "CONCLUSAO|000101|OK|",
                          "DESISTENCIA|000101||F2",
                          "FECHAMENTO|||",
                      }));
    EXPECT_EQ(entradas()[1].mensagem, QStringLiteral("4"));   // units ordered
}

TEST_F(Diario, RetomadaReaplicaAsLeiturasEmSilencioEListaAsRecusadasAgora)
{
    lerMetadeDoPedido();
    executar(QStringLiteral("update CODCXUNIT set DATA_CANC_CX = '2026-12-12 08:30:00' where CODIGO_CX = 100002"));

    caixas.resposta = true;
    abrirTela();
    tons.limpar();
    tela->RetomarConferencia(false);
    EXPECT_EQ(caixas.confirmacoes,
              QStringList{QStringLiteral("Retomar a conferência do pedido 000101? 2 de 4 volumes já lidos")});
    EXPECT_FALSE(tela->aguardandoPedido());
    EXPECT_EQ(tela->campos.edtPedido, QStringLiteral("000101"));
    EXPECT_EQ(tela->cdsConfCxUnit().recordCount(), 3);
    EXPECT_EQ(tela->banner().texto, QStringLiteral("Pedido 000101 retomado: 1 de 4 volumes lidos. Recusadas agora: "
                                                   "Código 100002 CANCELADO em 12/12 08:30."));
    EXPECT_EQ(tons.tocados(), kTonsErro);   // the summary's only

    // The scans go on from there, and the journal still knows the order is open.
    EXPECT_EQ(bipar(QStringLiteral("100003")), QStringLiteral("Código 100003 conferido com sucesso."));
    interromper();
    abrirTela();
    caixas.confirmacoes.clear();
    tela->RetomarConferencia(false);
    EXPECT_EQ(caixas.confirmacoes,
              QStringList{QStringLiteral("Retomar a conferência do pedido 000101? 3 de 4 volumes já lidos")});
}

TEST_F(Diario, NaoRegistraADesistenciaESemPerguntarRetoma)
{
    lerMetadeDoPedido();
    caixas.resposta = false;
    abrirTela();
    tela->RetomarConferencia(false);
    EXPECT_TRUE(tela->aguardandoPedido());
    EXPECT_EQ(entradas().last().evento, QStringLiteral("DESISTENCIA"));
    EXPECT_EQ(entradas().last().leitura, QStringLiteral("F2"));
    caixas.confirmacoes.clear();
    tela->RetomarConferencia(false);
    EXPECT_TRUE(caixas.confirmacoes.isEmpty());   // nothing left to resume

    // Read the half again; this time the start resumes without a question.
    lerMetadeDoPedido();
    caixas.confirmacoes.clear();
    abrirTela();
    tela->RetomarConferencia(true);
    EXPECT_TRUE(caixas.confirmacoes.isEmpty());
    EXPECT_EQ(tela->banner().texto, QStringLiteral("Pedido 000101 retomado: 2 de 4 volumes lidos"));
    EXPECT_EQ(tela->banner().tipo, Banner::Tipo::Sucesso);
}

TEST_F(Diario, PedidoConferidoPorOutraEstacaoNaoERetomado)
{
    lerMetadeDoPedido();
    executar(QStringLiteral("update PEDVENDA set DTCONFITENS_PV = '2026-12-12 09:15:00' where NUM_PV = '000101'"));
    caixas.resposta = true;
    abrirTela();
    tela->RetomarConferencia(false);
    EXPECT_TRUE(caixas.confirmacoes.isEmpty());
    EXPECT_TRUE(tela->aguardandoPedido());
    EXPECT_EQ(tela->banner().texto, QStringLiteral("Pedido 000101 já conferido em 12/12/26 09:15"));
    EXPECT_FALSE(DiarioConferencia(pastaDiario(), DiarioConferencia::estacaoPadrao()).conferenciaInterrompida());
}

TEST_F(Diario, PastaSomenteLeituraAvisaUmaVezEAConferenciaContinua)
{
    // Root writes through permission bits: then the journal folder is one nobody may write in.
    if (geteuid() == 0)
        ASSERT_TRUE(QFile::link(QStringLiteral("/sys"), pastaDiario()));
    else
        ASSERT_TRUE(QDir().mkpath(pastaDiario()) && QFile::setPermissions(pastaDiario(), QFile::ReadOwner | QFile::ExeOwner));
    parametro("CONF_ITENS_PEDIDO", "BIPAR_EMBARQUE_NOTAFISCAL", "S");
    abrirTela();
    ASSERT_TRUE(pesquisar(QStringLiteral("BR123456789BR")));
    for (const char* caixa : {"100001", "100002", "100003"})
        EXPECT_EQ(bipar(QString::fromLatin1(caixa)), QStringLiteral("Código %1 conferido com sucesso.").arg(caixa));
    EXPECT_EQ(bipar(QStringLiteral("100004")), QStringLiteral("Pedido conferido com sucesso"));
    ASSERT_EQ(caixas.erros.size(), 1);
    EXPECT_TRUE(caixas.erros[0].startsWith(QStringLiteral("Não foi possível gravar o diário de conferência em ")));
    EXPECT_FALSE(consultar("select DTCONFITENS_PV from PEDVENDA where NUM_PV = '000101'").isNull());
}

} // namespace
