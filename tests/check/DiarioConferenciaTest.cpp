// The scan journal on a real embedded database: what it keeps, resuming from it, and a journal that cannot be
// written.
#include "check/ConferenciaFixture.h"
#include "check/DiarioConferencia.h"
#include "check/GravacaoDiario.h"
#include "support/LeituraSemEspera.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <fcntl.h>
#include <sys/stat.h>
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

    // The demo's order 000101 checked whole, with its label and document, then the station stops like a crash;
    // gives the journal's text.
    QByteArray concluirEInterromper(DocumentoQueRegistra& documento)
    {
        parametro("CONF_ITENS_PEDIDO", "BIPAR_EMBARQUE_NOTAFISCAL", "S");
        parametro("CONF_ITENS_PEDIDO", "ETIQUETA_A_IMPRIMIR", "ETIQUETA/DOCUMENTO");
        abrirTela();
        tela->definirImpressaoDocumento(&documento);
        EXPECT_TRUE(pesquisar(QStringLiteral("BR123456789BR")));
        for (const char* caixa : {"100001", "100002", "100003", "100004"})
            bipar(QString::fromLatin1(caixa));
        EXPECT_EQ(tela->banner().texto, QStringLiteral("Pedido conferido com sucesso"));
        interromper();
        QFile f(arquivoDiario());
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }

    void regravarDiario(const QByteArray& texto)
    {
        QFile f(arquivoDiario());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(texto);
    }

    QString arquivoDiario() const
    {
        return DiarioConferencia(pastaDiario(), DiarioConferencia::estacaoPadrao()).arquivo(QDate::currentDate());
    }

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
                          "CARIMBO|000101||",
                          "CONCLUSAO|000101|OK|",
                          "DESISTENCIA|000101||F2",
                          "FECHAMENTO|||",
                      }));
    EXPECT_EQ(entradas()[1].mensagem, QStringLiteral("4"));   // units ordered
}

// Only what a restart takes up again is flushed at once: a lookup or a refused box goes to the disk with the next
// box counted (the day's first entry excepted: the new file's name must reach the disk).
TEST_F(Diario, SoOQueARetomadaUsaDescarregaNaHora)
{
    abrirTela();
    const struct
    {
        const char* leitura;
        bool pedido;
        std::uint64_t descargas;
    } passos[] = {{"BR000000003BR", true, 1}, {"BR123456789BR", true, 0}, {"100005", false, 0},
                  {"100001", false, 1},       {"000100001", false, 0}};
    for (const auto& passo : passos) {
        const std::uint64_t antes = GravacaoDiario::descargas();
        if (passo.pedido)
            pesquisar(QString::fromLatin1(passo.leitura));
        else
            bipar(QString::fromLatin1(passo.leitura));
        EXPECT_EQ(GravacaoDiario::descargas() - antes, passo.descargas) << passo.leitura;
    }
    EXPECT_EQ(entradas().size(), std::size(passos));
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
    EXPECT_EQ(tela->cdsConfCxUnit().recordCount(), 3 + 1);   // the scans applied again, and the summary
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

// A station that stopped somewhere in its completion: the journal is cut after one of the completion's entries, as
// a crash there leaves it, and the database holds what the transaction did or did not commit. The next start
// finishes only what is missing.
TEST_F(Diario, ConclusaoInterrompidaTerminaSoOQueFalta)
{
    const QString ambos = QStringLiteral("Concluir o pedido 000101: falta imprimir a etiqueta e o documento. Imprimir agora?");
    // The print stamps as a crash at that point leaves them: the first print's is set with the check stamp, a later
    // one's just before it is sent.
    const char* soAEtiqueta = "update NOTASAI set DTEMIS_DANFE_NS = null where DOCTO_NS = '1001'";
    const struct
    {
        const char* corteApos;   // the last entry the journal kept: event and result
        const char* banco;       // what the database holds then besides the committed completion
        QString pergunta;
        bool etiqueta, documento;
        QString banner;
    } casos[] = {
        {"IMPRESSAO\t000101\tETIQUETA", soAEtiqueta,
         QStringLiteral("Concluir o pedido 000101: falta imprimir o documento. Imprimir agora?"), false, true,
         QStringLiteral("Pedido 000101 concluído: impressão terminada")},
        {"CONCLUSAO\t000101\tOK", soAEtiqueta, ambos, true, true, QStringLiteral("Pedido 000101 concluído: impressão terminada")},
        {"CARIMBO\t000101", soAEtiqueta, ambos, true, true, QStringLiteral("Pedido 000101 concluído: impressão terminada")},
        // The journal lost what followed the label (a full disk) though the document went out: its stamp, set just
        // before it was sent, keeps it from going out twice. (The label's stamp came with the completion's, before
        // anything was sent: it says nothing of that.)
        {"IMPRESSAO\t000101\tETIQUETA", "", QString(), false, false,
         QStringLiteral("Pedido 000101: a estação parou enquanto enviava o documento, que pode não ter saído. Confira e "
                        "reimprima (F6) ou dispense (F8) na lista de impressões pendentes.")},
        {"CARIMBO\t000101",
         "update PEDVENDA set DTCONFITENS_PV = null where NUM_PV = '000101'; delete from NOTASAI_EMBARQUE where DOCTO_EM = '1001';"
         "update NOTASAI set DTIMP_ETIQUETA_NS = null, DTEMIS_DANFE_NS = null where DOCTO_NS = '1001'",
         QStringLiteral("Retomar a conferência do pedido 000101? 4 de 4 volumes já lidos"), true, true,
         QStringLiteral("Pedido conferido com sucesso")},
        {"CARIMBO\t000101", "update PEDVENDA set DTCONFITENS_PV = '2026-12-12 08:30:00' where NUM_PV = '000101'", QString(),
         false, false, QStringLiteral("Pedido 000101 já conferido em 12/12/26 08:30")},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.corteApos);
        tela.reset();
        QDir(pastaDiario()).removeRecursively();
        SetUp();
        DocumentoQueRegistra documento;
        const QByteArray texto = concluirEInterromper(documento);

        // The journal as the crash left it, the label port and the document printer emptied.
        const qsizetype corte = texto.indexOf('\n', texto.indexOf(caso.corteApos));
        ASSERT_GT(corte, 0);
        regravarDiario(texto.left(corte + 1));
        for (const QString& sql : QString::fromLatin1(caso.banco).split(u';', Qt::SkipEmptyParts))
            executar(sql);
        QFile::remove(porta);
        documento.ordem.clear();

        caixas.resposta = true;
        caixas.confirmacoes.clear();
        abrirTela();
        tela->definirImpressaoDocumento(&documento);
        tela->RetomarConferencia(false);
        tela->AguardarImpressoes();
        EXPECT_EQ(caixas.confirmacoes, caso.pergunta.isEmpty() ? QStringList() : QStringList{caso.pergunta});
        EXPECT_EQ(tela->banner().texto, caso.banner);
        EXPECT_EQ(!etiquetaImpressa().isEmpty(), caso.etiqueta);
        EXPECT_EQ(documento.ordem.size(), caso.documento ? 1 : 0);
        EXPECT_FALSE(consultar("select DTCONFITENS_PV from PEDVENDA where NUM_PV = '000101'").isNull());
        EXPECT_EQ(consultar("select count(*) from NOTASAI_EMBARQUE where DOCTO_EM = '1001'").toInt(), 1);
        EXPECT_FALSE(DiarioConferencia(pastaDiario(), DiarioConferencia::estacaoPadrao()).conferenciaInterrompida());
    }
}

// The completion's commit went through but its answer was lost; the operator gave the order up (F2) while the
// database did not answer, the next scan read the stamp back and journalled the completion, and the station died
// before printing. The next start prints the label and the document, once.
TEST_F(Diario, ConclusaoAcertadaDepoisDaDesistenciaImprimeNaRetomada)
{
    DocumentoQueRegistra documento;
    const QByteArray texto = concluirEInterromper(documento);
    const qsizetype aposCarimbo = texto.indexOf('\n', texto.indexOf("\tCARIMBO\t000101")) + 1;
    const qsizetype conclusao = texto.lastIndexOf('\n', texto.indexOf("\tCONCLUSAO\t000101\tOK")) + 1;
    const QByteArray linhaConclusao = texto.mid(conclusao, texto.indexOf('\n', conclusao) + 1 - conclusao);
    const QByteArray desistencia = linhaConclusao.left(linhaConclusao.indexOf('\t')) + "\tDESISTENCIA\t000101\t\t\nF2\n";
    regravarDiario(texto.left(aposCarimbo) + desistencia + linhaConclusao);
    executar(QStringLiteral("update NOTASAI set DTIMP_ETIQUETA_NS = null, DTEMIS_DANFE_NS = null where DOCTO_NS = '1001'"));
    QFile::remove(porta);
    documento.ordem.clear();

    caixas.resposta = true;
    abrirTela();
    tela->definirImpressaoDocumento(&documento);
    tela->RetomarConferencia(true);
    tela->AguardarImpressoes();
    EXPECT_EQ(tela->banner().texto, QStringLiteral("Pedido 000101 concluído: impressão terminada"));
    EXPECT_FALSE(etiquetaImpressa().isEmpty());
    EXPECT_EQ(documento.ordem.size(), 1);
    EXPECT_EQ(consultar("select count(*) from NOTASAI_EMBARQUE where DOCTO_EM = '1001'").toInt(), 1);
    EXPECT_FALSE(DiarioConferencia(pastaDiario(), DiarioConferencia::estacaoPadrao()).conferenciaInterrompida());
}

// A journal whose disk stops answering (here a FIFO nobody reads, so the write blocks as on a hung share) costs one
// bounded wait and one error box; checking goes on with the day's entries in the reserve, and the stuck entry ends
// in the journal once the disk answers again, before every entry of the reserve. The lookup's entry is not waited
// for: the first box waits for it.
TEST_F(Diario, DiscoQueNaoRespondeNaoPrendeAEstacao)
{
    ASSERT_TRUE(QDir().mkpath(pastaDiario()));
    const QByteArray fifo =
        QFile::encodeName(DiarioConferencia(pastaDiario(), DiarioConferencia::estacaoPadrao()).arquivo(QDate::currentDate()));
    ASSERT_EQ(::mkfifo(fifo.constData(), 0600), 0);
    const int leitor = ::open(fifo.constData(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(leitor, 0);
    const QByteArray bloco(4096, 'x');
    while (::write(leitor, bloco.constData(), size_t(bloco.size())) > 0) {
    }
    auto esvaziar = [&] { return lerSemEspera(leitor); };
    const QString reserva = DiarioConferencia::daEstacao()->arquivoReserva(QDate::currentDate());

    abrirTela();
    ASSERT_TRUE(pesquisar(QStringLiteral("BR123456789BR")));
    EXPECT_TRUE(caixas.erros.isEmpty());
    EXPECT_EQ(bipar(QStringLiteral("100001")), QStringLiteral("Código 100001 conferido com sucesso."));
    ASSERT_EQ(caixas.erros.size(), 1);
    EXPECT_TRUE(caixas.erros[0].contains(QStringLiteral("o disco não respondeu em 5 s. O diário de hoje continua em ")))
        << caixas.erros[0].toStdString();

    // The disk answers again: the stuck entry ends; the day stays in the reserve.
    QByteArray lido = esvaziar();
    for (int i = 0; i < 500 && !lido.contains("\tPEDIDO\t000101\tOK\t"); ++i) {
        ::usleep(10000);
        lido += esvaziar();
    }
    EXPECT_TRUE(lido.contains("\tPEDIDO\t000101\tOK\t"));
    EXPECT_EQ(bipar(QStringLiteral("100002")), QStringLiteral("Código 100002 conferido com sucesso."));
    EXPECT_TRUE(esvaziar().isEmpty());
    EXPECT_EQ(caixas.erros.size(), 1);
    ::close(leitor);

    // The stuck entry went to the reserve too: the day, read whole, has it once.
    QTemporaryDir copia;
    QFile diario(copia.filePath(QStringLiteral("diario.txt")));
    ASSERT_TRUE(diario.open(QIODevice::WriteOnly));
    diario.write(lido.mid(lido.indexOf("# 20")));
    diario.close();
    QStringList leituras;
    for (const DiarioConferencia::Entrada& e : DiarioConferencia::ler(reserva))
        leituras << e.leitura;
    EXPECT_EQ(leituras, (QStringList{QStringLiteral("BR123456789BR"), QStringLiteral("100001"), QStringLiteral("100002")}));
    leituras.clear();
    for (const DiarioConferencia::Entrada& e : DiarioConferencia::lerDia(diario.fileName(), reserva))
        leituras << e.leitura;
    EXPECT_EQ(leituras, (QStringList{QStringLiteral("BR123456789BR"), QStringLiteral("100001"), QStringLiteral("100002")}));
}

// Two processes that wrote one journal (before it had one writer): the last order gets only its own boxes.
TEST_F(Diario, RetomadaSoContaAsCaixasDoProprioPedido)
{
    DiarioConferencia diario(pastaDiario(), DiarioConferencia::estacaoPadrao());
    diario.registrar({QDateTime(), "PEDIDO", "000101", "OK", "4", "BR123456789BR"});
    diario.registrar({QDateTime(), "PEDIDO", "000109", "OK", "4", "JD0123456789012"});
    diario.registrar({QDateTime(), "CAIXA", "000101", "OK", "", "100001"});
    diario.registrar({QDateTime(), "CAIXA", "000109", "OK", "", "100091"});
    const auto interrompida = diario.conferenciaInterrompida();
    ASSERT_TRUE(interrompida);
    EXPECT_EQ(interrompida->pedido, QStringLiteral("000109"));
    EXPECT_EQ(interrompida->volumesLidos, 1);
    EXPECT_EQ(interrompida->leituras, (QList<QPair<QString, QString>>{{"100091", "OK"}}));
}

// The code scanned then leads to another order now: nothing of the journal is applied to it.
TEST_F(Diario, RetomadaRecusaQuandoOCodigoLevaAOutroPedido)
{
    lerMetadeDoPedido();
    executar(QStringLiteral("update E_PEDIDOS set TRACKING_NUMBER_PE = 'XX1' where NUM_PEDVENDA_PE = '000101'"));
    executar(QStringLiteral("update E_PEDIDOS set TRACKING_NUMBER_PE = 'BR123456789BR' where NUM_PEDVENDA_PE = '000109'"));
    abrirTela();
    tela->RetomarConferencia(true);
    EXPECT_EQ(tela->banner().texto, QStringLiteral("O código BR123456789BR leva agora ao pedido 000109, não ao pedido 000101 "
                                                   "do diário: a conferência não foi retomada"));
    EXPECT_TRUE(tela->aguardandoPedido());
    EXPECT_EQ(tela->cdsConfCxUnit().recordCount(), 1);   // only that banner: no scan of the journal
    EXPECT_FALSE(DiarioConferencia(pastaDiario(), DiarioConferencia::estacaoPadrao()).conferenciaInterrompida());
}

TEST(NomeDaEstacao, NomeDaMaquinaViraNomeDeArquivoSeguro)
{
    const std::pair<const char*, const char*> casos[] = {
        {"estacao-01", "estacao-01"}, {"caixa3.armazem.local", "caixa3.armazem.local"}, {"../x/y", "_._x_y"},
        {"", "estacao"},              {"caixa 3\tá", "caixa_3__"},
    };
    for (const auto& [maquina, arquivo] : casos)
        EXPECT_EQ(DiarioConferencia::nomeSeguro(QString::fromUtf8(maquina)), QString::fromLatin1(arquivo)) << maquina;
}

// A folder nobody may write in. Root writes through permission bits: for root it is a link into /sys.
void semEscrita(const QString& pasta)
{
    if (geteuid() == 0)
        ASSERT_TRUE(QDir().mkpath(QFileInfo(pasta).path()) && QFile::link(QStringLiteral("/sys"), pasta));
    else
        ASSERT_TRUE(QDir().mkpath(pasta) && QFile::setPermissions(pasta, QFile::ReadOwner | QFile::ExeOwner));
}

// The journal folder cannot be written (a share gone read-only): the day goes on in the reserve, told once, and a
// crash in the middle of an order is resumed from there.
TEST_F(Diario, PastaSomenteLeituraContinuaNaReservaEARetomadaALe)
{
    semEscrita(pastaDiario());
    lerMetadeDoPedido();
    const QString reserva = DiarioConferencia::pastaReservaPadrao();
    ASSERT_EQ(caixas.erros.size(), 1);
    EXPECT_TRUE(caixas.erros[0].startsWith(QStringLiteral("Não foi possível gravar o diário de conferência em %1: ").arg(pastaDiario())));
    EXPECT_TRUE(caixas.erros[0].contains(QStringLiteral("O diário de hoje continua em %1. A conferência continua.").arg(reserva)))
        << caixas.erros[0].toStdString();
    EXPECT_EQ(DiarioConferencia::ler(DiarioConferencia::daEstacao()->arquivoReserva(QDate::currentDate())).size(), 4);

    caixas.resposta = true;
    abrirTela();
    tela->RetomarConferencia(false);
    EXPECT_EQ(caixas.confirmacoes,
              QStringList{QStringLiteral("Retomar a conferência do pedido 000101? 2 de 4 volumes já lidos")});
    EXPECT_EQ(bipar(QStringLiteral("100003")), QStringLiteral("Código 100003 conferido com sucesso."));
    // The new start goes on in the reserve and says why.
    ASSERT_EQ(caixas.erros.size(), 2);
    EXPECT_TRUE(caixas.erros[1].contains(QStringLiteral(": falhou mais cedo hoje. O diário de hoje continua em %1.").arg(reserva)))
        << caixas.erros[1].toStdString();
}

// Neither the day's journal nor its reserve can be written, though both folders are locked (as a full disk would
// refuse them: here a folder stands where the journal should be, and the reserve's name leads nowhere): one error
// box, checking goes on, the database has it all.
TEST_F(Diario, SemDiarioNemReservaAvisaUmaVezEAConferenciaContinua)
{
    ASSERT_TRUE(QDir().mkpath(arquivoDiario()));
    const QString reserva = DiarioConferencia::daEstacao()->arquivoReserva(QDate::currentDate());
    ASSERT_TRUE(QDir().mkpath(QFileInfo(reserva).path()));
    ASSERT_TRUE(QFile::link(QStringLiteral("/nenhuma-pasta/diario.txt"), reserva));
    parametro("CONF_ITENS_PEDIDO", "BIPAR_EMBARQUE_NOTAFISCAL", "S");
    abrirTela();
    ASSERT_TRUE(pesquisar(QStringLiteral("BR123456789BR")));
    for (const char* caixa : {"100001", "100002", "100003"})
        EXPECT_EQ(bipar(QString::fromLatin1(caixa)), QStringLiteral("Código %1 conferido com sucesso.").arg(caixa));
    EXPECT_EQ(bipar(QStringLiteral("100004")), QStringLiteral("Pedido conferido com sucesso"));
    ASSERT_EQ(caixas.erros.size(), 1);
    EXPECT_TRUE(caixas.erros[0].startsWith(QStringLiteral("Não foi possível gravar o diário de conferência em %1: ").arg(pastaDiario())))
        << caixas.erros[0].toStdString();
    EXPECT_TRUE(caixas.erros[0].endsWith(QStringLiteral(". A conferência continua.")));
    EXPECT_FALSE(consultar("select DTCONFITENS_PV from PEDVENDA where NUM_PV = '000101'").isNull());
}

// One writer per journal, always: where the journal folder cannot hold the lock, the reserve's does (and a second
// station of the installation is refused there); where neither can, the station does not start, naming the folder.
TEST_F(Diario, SemTravaNaPastaDoDiarioTravaNaReservaOuNaoAbre)
{
    semEscrita(pastaDiario());
    {
        const auto primeira = DiarioConferencia::daEstacao();
        ASSERT_NO_THROW(primeira->bloquear());
        EXPECT_TRUE(QFileInfo::exists(DiarioConferencia::pastaReservaPadrao() + u'/' + DiarioConferencia::estacaoPadrao()
                                      + QStringLiteral(".trava")));
        EXPECT_THROW(DiarioConferencia::daEstacao()->bloquear(), EDiarioOcupado);
        // Its entries go to the reserve from the first one, and that is told once.
        const auto gravacao = primeira->registrar({QDateTime(), "PEDIDO", "000101", "OK", "4", "BR123456789BR"});
        EXPECT_EQ(gravacao.destino, DiarioConferencia::Gravacao::Destino::Reserva);
        EXPECT_TRUE(gravacao.aviso.contains(QStringLiteral("a trava do diário não pôde ser criada"))) << gravacao.aviso.toStdString();
        const auto segunda = primeira->registrar({QDateTime(), "CAIXA", "000101", "OK", "", "100001"});
        EXPECT_EQ(segunda.destino, DiarioConferencia::Gravacao::Destino::Reserva);
        EXPECT_TRUE(segunda.aviso.isEmpty());
        EXPECT_EQ(DiarioConferencia::ler(primeira->arquivoReserva(QDate::currentDate())).size(), 2);
    }
    ASSERT_TRUE(QDir(qEnvironmentVariable("XDG_STATE_HOME") + QStringLiteral("/varnek")).removeRecursively());
    semEscrita(qEnvironmentVariable("XDG_STATE_HOME") + QStringLiteral("/varnek"));
    try {
        DiarioConferencia::daEstacao()->bloquear();
        ADD_FAILURE() << "a estação abriu sem travar o diário";
    } catch (const EDiarioOcupado&) {
        ADD_FAILURE() << "recusada como se outra estação tivesse o diário";
    } catch (const std::runtime_error& erro) {
        EXPECT_TRUE(QString::fromUtf8(erro.what()).startsWith(QStringLiteral("O diário de conferência não pode ser travado em %1 (").arg(pastaDiario())))
            << erro.what();
    }
    // Nor does the check screen open.
    EXPECT_THROW(abrirTela(), std::runtime_error);
}

} // namespace

namespace {

// A journal cut by a crash in the middle of an entry, wherever the cut falls: the cut entry is never read (its scan
// is not resumed), the entries before it and those the next start wrote after the writer's mark are.
TEST(DiarioLeitura, EntradaCortadaNuncaELida)
{
    const QByteArray antes = "# 2026-12-13T10:00:00.000\tPEDIDO\t000101\tOK\t4\nBR123456789BR\n"
                             "# 2026-12-13T10:00:01.000\tCAIXA\t000101\tOK\tCódigo 100001 conferido com sucesso.\n100001\n";
    const QByteArray depois = "# 2026-12-13T10:05:00.000\tCAIXA\t000101\tOK\tCódigo 100003 conferido com sucesso.\n100003\n";
    const struct
    {
        const char* nome;
        QByteArray cortada;   // what the crash left of the next entry ("" when it left nothing)
        bool comMarca;        // a next start found it and wrote after it
    } casos[] = {
        {"nada cortado", "", false},
        {"no tempo", "# 2026-12-13T10:0", true},
        {"na mensagem", "# 2026-12-13T10:00:02.000\tCAIXA\t000101\tOK\tCód", true},
        {"na leitura", "# 2026-12-13T10:00:02.000\tCAIXA\t000101\tOK\tCódigo 100002 conferido com sucesso.\n1000", true},
        {"antes da leitura", "# 2026-12-13T10:00:02.000\tCAIXA\t000101\tOK\tCódigo 100002 conferido com sucesso.\n", false},
        {"no fim, na mensagem", "# 2026-12-13T10:00:02.000\tCAIXA\t000101\tOK\tCód", false},
        {"no fim, na leitura", "# 2026-12-13T10:00:02.000\tCAIXA\t000101\tOK\tCódigo 100002 conferido com sucesso.\n1000", false},
    };
    QTemporaryDir pasta;
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        const bool noFim = QByteArray(caso.nome).startsWith("no fim");
        QFile f(pasta.filePath(QStringLiteral("diario.txt")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(antes + caso.cortada + (caso.comMarca ? "\n#\n" : "") + (noFim ? QByteArray() : depois));
        f.close();
        QStringList lidas;
        for (const DiarioConferencia::Entrada& e : DiarioConferencia::ler(f.fileName()))
            lidas << e.evento + u' ' + e.leitura;
        EXPECT_EQ(lidas.join(u','), noFim ? QStringLiteral("PEDIDO BR123456789BR,CAIXA 100001")
                                          : QStringLiteral("PEDIDO BR123456789BR,CAIXA 100001,CAIXA 100003"));
    }
}

} // namespace

namespace {

// Lines that are no part of the journal (garbage a broken disk left, a line longer than any entry, with or without
// its end) are read past without being held: the entries around them are read, and what was left out is counted.
TEST(DiarioLeitura, LinhasIlegiveisSaoPuladasSemGuardar)
{
    const QByteArray pedido = "# 2026-12-13T10:00:00.000\tPEDIDO\t000101\tOK\t4\nBR123456789BR\n";
    const QByteArray caixa = "# 2026-12-13T10:00:01.000\tCAIXA\t000101\tOK\tCódigo 100001 conferido com sucesso.\n100001\n";
    const QByteArray longa(DiarioConferencia::linhaMaxima * 3 + 7, 'x');
    const QByteArray lixo = "\x01\xff garbage\n";
    const struct
    {
        const char* nome;
        QByteArray texto;
        QString lidas;
        qint64 bytes, linhas;
    } casos[] = {
        {"linha longa entre entradas", pedido + longa + '\n' + caixa, "PEDIDO BR123456789BR,CAIXA 100001", longa.size() + 1, 1},
        {"lixo entre entradas", pedido + lixo + lixo + caixa, "PEDIDO BR123456789BR,CAIXA 100001", 2 * lixo.size(), 2},
        {"linha longa no lugar da leitura", "# 2026-12-13T10:00:00.000\tPEDIDO\t000101\tOK\t4\n" + longa + '\n' + caixa,
         "CAIXA 100001", longa.size() + 1, 1},
        {"linha do tamanho máximo", pedido + QByteArray(DiarioConferencia::linhaMaxima, '#') + '\n' + caixa,
         "PEDIDO BR123456789BR,CAIXA 100001", 0, 0},
        {"linha longa sem fim", pedido + caixa + longa, "PEDIDO BR123456789BR,CAIXA 100001", longa.size(), 1},
    };
    QTemporaryDir pasta;
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        QFile f(pasta.filePath(QStringLiteral("diario.txt")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(caso.texto);
        f.close();
        QStringList lidas;
        const DiarioConferencia::Ignorado ignorado =
            DiarioConferencia::percorrer(f.fileName(), [&](const DiarioConferencia::Entrada& e) { lidas << e.evento + u' ' + e.leitura; });
        EXPECT_EQ(lidas.join(u','), caso.lidas);
        EXPECT_EQ(ignorado.bytes, caso.bytes);
        EXPECT_EQ(ignorado.linhas, caso.linhas);
    }
}

} // namespace
