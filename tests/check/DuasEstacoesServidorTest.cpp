// Several stations on one Firebird server: what one writes, the others see at their next lookup.
#include "check/DiarioConferencia.h"
#include "check/TelaConferencia.h"
#include "platform/db/Attachment.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/dbscript/SqlScript.h"
#include "platform/sound/RecordingTones.h"
#include "startup/InstalacaoTeste.h"
#include "startup/Sistema.h"
#include "support/FirebirdServer.h"
#include "check/DemoNoServidor.h"
#include "support/RecordingMessageBoxes.h"

#include <QDateTime>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using DuasEstacoes = DemoNoServidor<>;

// Runs two stations in one process, each a TelaConferencia over its own TSistema but sharing one
// installation folder; A first gets three refusals, then both take the same order, A finishes it
// and B's next lookup of it is refused.
TEST_F(DuasEstacoes, PesquisaNoServidorEConferenciaVistaPelaOutraEstacao)
{
    RecordingMessageBoxes caixas;
    InstalacaoTeste inst;
    // parametros, from the DemoNoServidor fixture, builds the settings text with the label output
    // pointed at etiqueta.prn in the shared folder.
    inst.parametros(parametros(inst.pasta() + "/etiqueta.prn"));
    // Connections are created before they are configured, and the screen's FormCreate runs before
    // FormShow, so each screen starts with working connections.
    auto criar = [](TSistema& sistema, Tones& tons) {
        sistema.CriarConexoes();
        sistema.ConfigurarConexoes();
        auto tela = std::make_unique<TelaConferencia>(sistema, tons);
        tela->definirDiario(nullptr);   // two stations of one folder and workstation: neither keeps the journal
        tela->FormCreate();
        tela->FormShow();
        return tela;
    };
    // A single tones recorder is shared by both screens.
    RecordingTones tons;
    // Separate TSistema objects give each screen its own connections, as two workstations on the
    // same server would have.
    TSistema sistemaA, sistemaB;
    auto a = criar(sistemaA, tons);
    auto b = criar(sistemaB, tons);

    // Each pair is a scanned code and the exact banner its refused lookup must show at station A.
    const std::pair<const char*, const char*> recusas[] = {
        {"BR000000003BR", "Pedido 000103 ainda não foi faturado"},
        {"BR000000005BR", "Pedido com N.F. 1-1005-1 já EMBARCADA"},
        {"JD000000007BR", "Pedido MK-7788 já EMBARCADO na N.F 1-1006-1"},
    };
    for (const auto& [codigo, mensagem] : recusas) {
        a->campos.edtRastNfe = codigo;
        EXPECT_FALSE(a->PesquisarPedido());
        // fromUtf8 is needed because the expected messages are narrow strings with accented
        // characters.
        EXPECT_EQ(a->banner().texto, QString::fromUtf8(mensagem));
    }

    // Both stations take the same order; the first to finish wins, the other's next lookup is refused.
    for (auto* tela : {a.get(), b.get()}) {
        // Both lookups succeed because neither station has finished the order yet; ASSERT stops
        // the test if either is refused.
        tela->campos.edtRastNfe = QStringLiteral("BR123456789BR");
        ASSERT_TRUE(tela->PesquisarPedido());
    }
    // Four box codes complete the order at A, which then shows the completion banner.
    for (const char* caixa : {"100001", "100002", "100003", "100004"}) {
        a->campos.edtCxUnit = caixa;
        a->ConferirCaixaUnitaria();
    }
    ASSERT_EQ(a->banner().texto, QStringLiteral("Pedido conferido com sucesso"));
    // Giving up drops B's loaded order, so its next input is read as an order lookup again.
    b->btnDesistirClick();
    b->campos.edtRastNfe = QStringLiteral("BR123456789BR");
    EXPECT_FALSE(b->PesquisarPedido());
    // Only the prefix is compared because the banner ends with the completion stamp, which changes
    // on every run.
    EXPECT_TRUE(b->banner().texto.startsWith(QStringLiteral("Pedido 000101 já conferido em ")));
    // A single shipment row for invoice 1001 shows that only A registered it.
    EXPECT_EQ(consultar("select count(*) from NOTASAI_EMBARQUE where DOCTO_EM = '1001'").toInt(), 1);
}

// One station process replaying scans on its own installation folder.
struct Estacao
{
    // Each station has its own temporary installation folder, removed when the Estacao is
    // destroyed.
    QTemporaryDir pasta;
    QProcess processo;

    // Writes Parametros.ini into the folder, points VARNEK_DIR at it and starts the built program
    // in replay mode. The program reads its scans from standard input.
    void iniciar(const QString& parametrosIni)
    {
        QFile ini(pasta.filePath("Parametros.ini"));
        ini.open(QIODevice::WriteOnly);
        ini.write(parametrosIni.toUtf8());
        ini.close();
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert("VARNEK_DIR", pasta.path());
        processo.setProcessEnvironment(ambiente);
        processo.start(qEnvironmentVariable("VARNEK_BUILD_DIR") + "/varnek", {"--replay", "-"});
        // An ASSERT inside a void helper returns only from iniciar; the test itself goes on.
        ASSERT_TRUE(processo.waitForStarted());
    }

    // Sends all scans at once, newline-terminated so the last one is complete. It then closes
    // standard input, so the process ends after replaying them and banners() can collect its
    // output.
    void iniciar(const QString& parametrosIni, const QStringList& leituras)
    {
        iniciar(parametrosIni);
        processo.write((leituras.join('\n') + '\n').toUtf8());
        processo.closeWriteChannel();
    }

    // Types one line and gives the banners it showed, waiting for as many as expected.
    QStringList ler(const QString& linha, int esperados)
    {
        processo.write((linha + '\n').toUtf8());
        QStringList lidos;
        // Waits up to 30 s for each new batch of output and stops once the expected count is
        // reached. With esperados 0 it returns at once, which fits an accepted lookup that prints
        // nothing.
        while (lidos.size() < esperados && (processo.canReadLine() || processo.waitForReadyRead(30000)))
            while (processo.canReadLine() && lidos.size() < esperados)
                lidos << QString::fromUtf8(processo.readLine()).trimmed();
        return lidos;
    }

    // Waits up to 60 s for the process to exit and requires exit code 0, showing standard error if
    // it fails. It returns standard output split into non-empty lines.
    QStringList banners()
    {
        EXPECT_TRUE(processo.waitForFinished(60000));
        EXPECT_EQ(processo.exitCode(), 0) << processo.readAllStandardError().toStdString();
        return QString::fromUtf8(processo.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    }
};

// Each process gets one order and four boxes: the lookup prints nothing, and the four box banners
// plus the completion banner make five lines.
TEST_F(DuasEstacoes, DoisProcessosConferemPedidosDiferentesAoMesmoTempo)
{
    Estacao a, b;
    a.iniciar(parametros(a.pasta.filePath("etiqueta.prn")), {"BR123456789BR", "100001", "100002", "100003", "100004"});
    b.iniciar(parametros(b.pasta.filePath("etiqueta.prn")), {"JD0123456789012", "100091", "100093", "100092", "100094"});
    const QStringList bannersA = a.banners();
    const QStringList bannersB = b.banners();
    ASSERT_EQ(bannersA.size(), 5) << bannersA.join(" / ").toStdString();
    ASSERT_EQ(bannersB.size(), 5) << bannersB.join(" / ").toStdString();
    EXPECT_EQ(bannersA.last(), QStringLiteral("SUCESSO: Pedido conferido com sucesso"));
    EXPECT_EQ(bannersB.last(), QStringLiteral("SUCESSO: Pedido conferido com sucesso"));

    // Both orders must be stamped, both shipments registered and both invoices marked as
    // label-printed.
    EXPECT_EQ(consultar("select count(*) from PEDVENDA where NUM_PV in ('000101', '000109') and DTCONFITENS_PV is not null")
                  .toInt(),
              2);
    EXPECT_EQ(consultar("select count(*) from NOTASAI_EMBARQUE where DOCTO_EM in ('1001', '1009')").toInt(), 2);
    EXPECT_EQ(consultar("select count(*) from NOTASAI where DOCTO_NS in ('1001', '1009') and DTIMP_ETIQUETA_NS is not null")
                  .toInt(),
              2);

    // The same order scanned at a third station afterwards is refused.
    Estacao c;
    // Station C starts only after A and B have exited, so its single lookup meets the finished
    // order.
    c.iniciar(parametros(c.pasta.filePath("etiqueta.prn")), {"BR123456789BR"});
    const QStringList bannersC = c.banners();
    ASSERT_EQ(bannersC.size(), 1);
    EXPECT_TRUE(bannersC[0].startsWith(QStringLiteral("ERRO: Pedido 000101 já conferido em ")));
}

// Both stations load the same order; A completes it; B completes it afterwards. B must neither take A's stamp over,
// nor register the shipment again, nor print a second label: it tells what a lookup of the order tells now.
TEST_F(DuasEstacoes, SegundaEstacaoAConcluirOMesmoPedidoERecusadaENadaGrava)
{
    // Started without scans, so standard input stays open and ler drives each step.
    Estacao a, b;
    a.iniciar(parametros(a.pasta.filePath("etiqueta.prn")));
    b.iniciar(parametros(b.pasta.filePath("etiqueta.prn")));
    for (Estacao* estacao : {&a, &b}) {
        EXPECT_TRUE(estacao->ler("BR123456789BR", 0).isEmpty()); // accepted: no banner
        for (const QString caixa : {"100001", "100002", "100003"})
            ASSERT_EQ(estacao->ler(caixa, 1), QStringList{"SUCESSO: Código " + caixa + " conferido com sucesso."});
    }
    // The fourth box at A gives two banners: the box confirmation and the order completion.
    ASSERT_EQ(a.ler("100004", 2),
              (QStringList{"SUCESSO: Código 100004 conferido com sucesso.", "SUCESSO: Pedido conferido com sucesso"}));
    const QString dataConferencia = "select DTCONFITENS_PV from PEDVENDA where NUM_PV = '000101'";
    const QDateTime conferidoPorA = consultar(dataConferencia).toDateTime();
    ASSERT_TRUE(conferidoPorA.isValid());

    // B's refusal shows A's stamp in dd/MM/yy hh:mm format. The next check shows that B left that
    // stamp unchanged.
    EXPECT_EQ(b.ler("100004", 2),
              (QStringList{"SUCESSO: Código 100004 conferido com sucesso.",
                           "ERRO: Pedido 000101 já conferido em " + conferidoPorA.toString("dd/MM/yy hh:mm")}));
    EXPECT_EQ(consultar(dataConferencia).toDateTime(), conferidoPorA);
    EXPECT_EQ(consultar("select count(*) from NOTASAI_EMBARQUE where DOCTO_EM = '1001'").toInt(), 1);
    // The label file exists only in A's folder, so B printed nothing.
    EXPECT_TRUE(QFile::exists(a.pasta.filePath("etiqueta.prn")));
    EXPECT_FALSE(QFile::exists(b.pasta.filePath("etiqueta.prn")));

    // B waits for an order again; neither station had an error to show.
    EXPECT_EQ(b.ler("BR000000003BR", 1), QStringList{"ERRO: Pedido 000103 ainda não foi faturado"});
    // Closing standard input ends each process; no further banners are expected and standard error
    // must not contain "Erro:".
    for (Estacao* estacao : {&a, &b}) {
        estacao->processo.closeWriteChannel();
        EXPECT_TRUE(estacao->banners().isEmpty());
        EXPECT_FALSE(estacao->processo.readAllStandardError().contains("Erro:"));
    }
}

} // namespace
