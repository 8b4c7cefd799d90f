// The station's scan journal seen from outside: a station process killed in the middle of an order and restarted,
// the journal replayed by support, and the shift summary.
#include "EstacaoInterrompida.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QSysInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>

#include <fcntl.h>
#include <unistd.h>

namespace {

QString programa() { return qEnvironmentVariable("VARNEK_BUILD_DIR") + QStringLiteral("/varnek"); }

struct Instalacao
{
    QTemporaryDir pasta;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();

    Instalacao()
    {
        QProcess criar;
        criar.start(programa(), {"--criar-demo", pasta.path()});
        EXPECT_TRUE(criar.waitForFinished(60000));
        EXPECT_EQ(criar.exitCode(), 0) << criar.readAllStandardError().toStdString();
        ambiente.insert("VARNEK_DIR", pasta.path());
        ambiente.insert("XDG_STATE_HOME", pasta.filePath("estado"));
    }

    QString banco() const { return pasta.filePath("bdados/demo.fdb"); }

    // Today's journal of the station (the window), or of the replays with "-replay".
    QString diario(const QString& sufixo = QString()) const
    {
        return pasta.filePath(QStringLiteral("Conferencia/%1%2-%3.txt")
                                  .arg(QSysInfo::machineHostName(), sufixo, QDate::currentDate().toString(Qt::ISODate)));
    }

    QByteArray lerDiario(const QString& sufixo = QString()) const
    {
        QFile f(diario(sufixo));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    void iniciar(QProcess& p, const QStringList& argumentos) const
    {
        p.setProcessEnvironment(ambiente);
        p.start(programa(), argumentos);
        EXPECT_TRUE(p.waitForStarted());
    }

    // Runs the program to its end with `entrada` on its standard input; its banners.
    QStringList executar(const QStringList& argumentos, const QByteArray& entrada = {}) const
    {
        QProcess p;
        iniciar(p, argumentos);
        p.write(entrada);
        p.closeWriteChannel();
        EXPECT_TRUE(p.waitForFinished(60000));
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        return QString::fromUtf8(p.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    }

    QVariant consultar(const QString& sql) const
    {
        Connection conexao;
        conexao.settings().params = QStringList{"Database=" + banco()};
        Query q(&conexao);
        q.setSql(sql);
        q.open();
        return q.value(0);
    }
};

TEST(DiarioReplay, EstacaoMortaNoMeioDoPedidoRetomaComRetomar)
{
    Instalacao inst;
    const QStringList caixas = criarPedidoOitoCaixas(inst.banco());

    // Five of eight boxes, then the process is killed while it waits for the next scan.
    const QByteArray saida = lerCincoCaixasEMatar(inst.ambiente, caixas);
    ASSERT_EQ(saida.count('\n'), 5) << saida.toStdString();
    // And the power went while an entry was being written.
    QFile diario(inst.diario("-replay"));
    ASSERT_TRUE(diario.open(QIODevice::Append));
    diario.write("# 2026-12-13T11:48:55.791\tCAIXA\t000120\tOK\tC\xc3\xb3" "dig");
    diario.close();

    const QStringList banners = inst.executar({"--replay", "-", "--retomar"}, (caixas.mid(5).join('\n') + '\n').toUtf8());
    EXPECT_EQ(banners, (QStringList{
                           "SUCESSO: Pedido 000120 retomado: 5 de 8 volumes lidos",
                           "SUCESSO: Código 1200006 conferido com sucesso.",
                           "SUCESSO: Código 1200007 conferido com sucesso.",
                           "SUCESSO: Código 1200008 conferido com sucesso.",
                           "SUCESSO: Pedido conferido com sucesso",
                       }))
        << banners.join(u'\n').toStdString();
    EXPECT_EQ(inst.consultar("select count(*) from PEDVENDA where NUM_PV = '000120' and DTCONFITENS_PV is not null").toInt(), 1);
    EXPECT_EQ(inst.consultar("select count(*) from NOTASAI_EMBARQUE where DOCTO_EM = '1200'").toInt(), 1);
    // The cut entry stays alone on its line; every entry after it has a line of its own.
    ASSERT_TRUE(diario.open(QIODevice::ReadOnly));
    const QList<QByteArray> linhas = diario.readAll().split('\n');
    EXPECT_EQ(std::count_if(linhas.begin(), linhas.end(), [](const QByteArray& l) { return l.endsWith("\tC\xc3\xb3" "dig"); }), 1);
    for (const QByteArray& linha : linhas)
        if (!linha.endsWith("\tC\xc3\xb3" "dig"))
            EXPECT_TRUE(linha.startsWith("# ") ? linha.count('\t') == 4 : !linha.contains("# 20")) << linha.toStdString();
}

TEST(DiarioReplay, DiarioReproduzOsBannersEResumeOTurno)
{
    Instalacao turno;
    const QStringList banners = turno.executar({"--replay", turno.pasta.filePath("demo-scans.txt")});
    ASSERT_EQ(banners.size(), 12);

    // Support replays the journal on a fresh copy of the same data.
    Instalacao suporte;
    EXPECT_EQ(suporte.executar({"--replay", turno.diario("-replay")}), banners);

    QProcess resumo;
    turno.iniciar(resumo, {"--resumo-turno", QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"))});
    ASSERT_TRUE(resumo.waitForFinished(30000));
    EXPECT_EQ(resumo.exitCode(), 0) << resumo.readAllStandardError().toStdString();
    QStringList linhas = QString::fromUtf8(resumo.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    // The times depend on this run: only their lines are checked.
    ASSERT_EQ(linhas.size(), 14) << linhas.join('\n').toStdString();
    EXPECT_TRUE(linhas.takeAt(12).startsWith("  Mediana por pedido: "));
    EXPECT_TRUE(linhas.takeAt(12).startsWith("  Maior intervalo: "));
    EXPECT_TRUE(linhas.takeAt(3).startsWith("  Pedidos por hora: "));
    EXPECT_EQ(linhas, (QStringList{
                          "Estação " + QSysInfo::machineHostName() + "-replay - " + QDate::currentDate().toString("dd/MM/yyyy"),
                          "  Pedidos conferidos: 1",
                          "  Volumes: 4",
                          "  Recusas: 7",
                          "    CAIXA CANCELADO: 1",
                          "    CAIXA JA_CONFERIDO: 1",
                          "    CAIXA NAO_ENCONTRADO: 1",
                          "    CAIXA NAO_LOCALIZADO: 1",
                          "    PEDIDO JA_CONFERIDO: 1",
                          "    PEDIDO NAO_FATURADO: 1",
                          "    PEDIDO PEDIDO_EMBARCADO: 1",
                      }));
}

// The line of a journal entry written now.
QByteArray entrada(const char* evento, const char* pedido, const char* resultado, const QString& mensagem,
                   const char* leitura = nullptr, const QDateTime& quando = QDateTime::currentDateTime())
{
    QByteArray linha = "# " + quando.toString("yyyy-MM-ddTHH:mm:ss.zzz").toUtf8() + '\t' + evento + '\t' + pedido + '\t'
                       + resultado + '\t' + mensagem.toUtf8() + '\n';
    return leitura ? linha + leitura + '\n' : linha;
}

// A replay on the station's own machine: it reads today's station journal to its end and stops, writes its own
// journal, leaves the station's unfinished order alone even with --retomar, and a replay of its own journal (which
// it appends to) also ends.
TEST(DiarioReplay, ReplayNaMaquinaDaEstacaoNaoEscreveNemRetomaODiarioDela)
{
    Instalacao inst;
    QDir().mkpath(inst.pasta.filePath("Conferencia"));
    const QByteArray daEstacao = entrada("PEDIDO", "000101", "OK", "4", "BR123456789BR")
                                 + entrada("CAIXA", "000101", "OK", "Código 100001 conferido com sucesso.", "100001");
    {
        QFile f(inst.diario());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(daEstacao);
    }
    EXPECT_EQ(inst.executar({"--replay", inst.diario(), "--retomar"}),
              QStringList{"SUCESSO: Código 100001 conferido com sucesso."});
    EXPECT_EQ(inst.lerDiario(), daEstacao);
    EXPECT_TRUE(inst.lerDiario("-replay").contains("\tCAIXA\t000101\tOK\t"));

    // Its own journal, open on the same order: the question is answered "Não", and the file read ends where it ended
    // at the start although this run appends to it.
    const QStringList banners = inst.executar({"--replay", inst.diario("-replay")});
    EXPECT_EQ(banners, QStringList{"SUCESSO: Código 100001 conferido com sucesso."});
    EXPECT_EQ(inst.lerDiario(), daEstacao);

    // --sem-diario: nothing written anywhere.
    const QByteArray doReplay = inst.lerDiario("-replay");
    inst.executar({"--replay", "-", "--sem-diario"}, "BR000000003BR\n");
    EXPECT_EQ(inst.lerDiario("-replay"), doReplay);
}

// One writer per journal: a second replay on the same folder and workstation is refused, naming the first one.
TEST(DiarioReplay, SegundaEstacaoNaMesmaPastaERecusada)
{
    Instalacao inst;
    QProcess primeira;
    inst.iniciar(primeira, {"--replay", "-"});
    primeira.write("BR000000003BR\n");
    ASSERT_TRUE(primeira.waitForReadyRead(60000));   // its banner: it runs and holds the journal

    QProcess segunda;
    inst.iniciar(segunda, {"--replay", "-"});
    segunda.closeWriteChannel();
    ASSERT_TRUE(segunda.waitForFinished(60000));
    EXPECT_EQ(segunda.exitCode(), 1);
    const QString erro = QString::fromUtf8(segunda.readAllStandardError());
    EXPECT_TRUE(erro.contains(QStringLiteral("já está aberta nesta pasta de instalação pelo processo %1")
                                  .arg(primeira.processId())))
        << erro.toStdString();

    primeira.closeWriteChannel();
    ASSERT_TRUE(primeira.waitForFinished(60000));
    EXPECT_EQ(inst.executar({"--replay", "-"}, "BR000000003BR\n"),
              QStringList{"ERRO: Pedido 000103 ainda não foi faturado"});
}

// Whatever was scanned is typed back by a replay of the journal: texts the replay would take for a comment or a
// key, and control characters. F2 with no order on the screen journals nothing.
TEST(DiarioReplay, TodaLeituraSobreviveAoReplay)
{
    Instalacao turno;
    const QByteArray leituras = "BR123456789BR\n\\#100001\n\\F2\n\\F3\n\\x1b100002\n100\\\\01\n100001\nF2\nF2\n";
    const QStringList banners = turno.executar({"--replay", "-"}, leituras);
    ASSERT_EQ(banners.size(), 6) << banners.join('\n').toStdString();
    EXPECT_EQ(banners.last(), QStringLiteral("SUCESSO: Código 100001 conferido com sucesso."));
    EXPECT_EQ(turno.lerDiario("-replay").count("\tDESISTENCIA\t"), 1);

    Instalacao suporte;
    EXPECT_EQ(suporte.executar({"--replay", turno.diario("-replay")}), banners);
}

// The shift summary of a journal whose workstation clock went back during an order: no negative duration.
TEST(DiarioReplay, ResumoComRelogioVoltandoNaoTemDuracaoNegativa)
{
    Instalacao inst;
    QDir().mkpath(inst.pasta.filePath("Conferencia"));
    const QDateTime agora = QDateTime::currentDateTime();
    QFile f(inst.pasta.filePath("Conferencia/relogio-" + agora.date().toString(Qt::ISODate) + ".txt"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(entrada("PEDIDO", "000101", "OK", "4", "BR123456789BR", agora)
            + entrada("CONCLUSAO", "000101", "OK", "Pedido conferido com sucesso", nullptr, agora.addSecs(-30)));
    f.close();
    QProcess resumo;
    inst.iniciar(resumo, {"--resumo-turno"});
    ASSERT_TRUE(resumo.waitForFinished(30000));
    const QString saida = QString::fromUtf8(resumo.readAllStandardOutput());
    EXPECT_TRUE(saida.contains("  Mediana por pedido: -\n")) << saida.toStdString();
    EXPECT_FALSE(saida.contains(": -0") || saida.contains(": -1") || saida.contains(": -3")) << saida.toStdString();
}

// A full disk (a tiny tmpfs of the station's own mount namespace over its journal folder, filled, then freed): one
// error box, checking goes on with the day's entries in the reserve, no entry is left cut with the next glued to
// it, and a station killed in the middle of an order is resumed from the reserve.
TEST(DiarioReplay, DiscoCheioContinuaNaReservaERetomaDela)
{
    Instalacao inst;
    const QString pasta = inst.pasta.filePath("Conferencia");
    ASSERT_TRUE(QDir().mkpath(pasta));
    QProcess estacao;
    estacao.setProcessEnvironment(inst.ambiente);
    estacao.start("unshare", {geteuid() == 0 ? "-m" : "-rm", "sh", "-c",
                              "mount -t tmpfs -o size=64k tmpfs \"$0\" && exec \"$1\" --replay -", pasta, programa()});
    ASSERT_TRUE(estacao.waitForStarted());
    auto digitar = [&](const QByteArray& linhas, int banners) {
        estacao.write(linhas);
        QByteArray lidos;
        while (lidos.count('\n') < banners && estacao.waitForReadyRead(30000))
            lidos += estacao.readAllStandardOutput();
        return QString::fromUtf8(lidos).split('\n', Qt::SkipEmptyParts);
    };
    ASSERT_EQ(digitar("BR000000003BR\n", 1).size(), 1) << estacao.readAllStandardError().toStdString();

    // The folder as the station sees it.
    const QString vista = QStringLiteral("/proc/%1/root%2").arg(estacao.processId()).arg(pasta);
    const QByteArray enche = QFile::encodeName(vista + "/enche");
    const int fd = ::open(enche.constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(fd, 0) << vista.toStdString();
    const QByteArray bloco(4096, 'x');
    while (::write(fd, bloco.constData(), size_t(bloco.size())) > 0) {
    }
    ::close(fd);

    EXPECT_TRUE(digitar("F2\nBR123456789BR\n", 0).isEmpty());
    EXPECT_EQ(digitar(QByteArray("999999\n").repeated(60), 60).size(), 60);
    EXPECT_EQ(digitar("100001\n", 1), QStringList{"SUCESSO: Código 100001 conferido com sucesso."});
    ASSERT_EQ(::unlink(enche.constData()), 0);
    EXPECT_EQ(digitar("100002\n", 1), QStringList{"SUCESSO: Código 100002 conferido com sucesso."});

    // The journal as the station left it, kept before its private folder goes away with it.
    QFile tmpfs(vista + "/" + QFileInfo(inst.diario("-replay")).fileName());
    ASSERT_TRUE(tmpfs.open(QIODevice::ReadOnly));
    const QByteArray diario = tmpfs.readAll();
    tmpfs.close();
    estacao.kill();
    ASSERT_TRUE(estacao.waitForFinished(15000));
    const QString erros = QString::fromUtf8(estacao.readAllStandardError());
    EXPECT_EQ(erros.count("Não foi possível gravar o diário de conferência"), 1) << erros.toStdString();
    const QString reserva = inst.pasta.filePath("estado/varnek/") + inst.pasta.path().mid(1).replace('/', '_') + "/Conferencia";
    EXPECT_TRUE(erros.contains("O diário de hoje continua em " + reserva + ".")) << erros.toStdString();
    for (const QByteArray& linha : diario.split('\n'))
        EXPECT_TRUE(linha.startsWith("# ") ? linha.count('\t') == 4 : !linha.contains("# 20")) << linha.toStdString();
    // Once the last page of the journal was full, the rest of the day went to the reserve.
    EXPECT_FALSE(diario.contains("\n100001\n") || diario.contains("\n100002\n")) << diario.toStdString();

    QFile copia(inst.diario("-replay"));
    ASSERT_TRUE(copia.open(QIODevice::WriteOnly));
    copia.write(diario);
    copia.close();
    EXPECT_EQ(inst.executar({"--replay", "-", "--retomar"}),
              QStringList{"SUCESSO: Pedido 000101 retomado: 2 de 4 volumes lidos"});

    // The shift summary reads the day across both: the sixty refusals, once each.
    QProcess resumo;
    inst.iniciar(resumo, {"--resumo-turno"});
    ASSERT_TRUE(resumo.waitForFinished(30000));
    const QString saida = QString::fromUtf8(resumo.readAllStandardOutput());
    EXPECT_TRUE(QRegularExpression("\n    CAIXA [A-Z_]+: 60\n").match(saida).hasMatch()) << saida.toStdString();
}

} // namespace

namespace {

// `tamanho` bytes of garbage, as a broken disk may leave: random bytes (short lines), then a stretch of zeros with
// no line end at all.
void escreverLixo(QFile& f, qint64 tamanho)
{
    f.write("lixo\n");
    QByteArray bloco(1 << 20, '\0');
    quint64 x = 0x9e3779b97f4a7c15ull;
    for (qint64 escrito = 0; escrito < tamanho; escrito += bloco.size()) {
        const bool zeros = escrito >= tamanho / 2;
        for (char& c : bloco) {
            x ^= x << 13;
            x ^= x >> 7;
            x ^= x << 17;
            c = zeros ? '\0' : char(x);
        }
        f.write(bloco);
    }
}

} // namespace

// A journal grown to 300 MB of garbage after an order left in the middle: the start reads around it and resumes
// the order, says once what it skipped, and holds one line at a time (measured by /usr/bin/time: the peak memory of
// the whole process); so does the shift summary.
TEST(DiarioReplay, DiarioDeLixoLidoComoFluxo)
{
    Instalacao inst;
    ASSERT_TRUE(QDir().mkpath(QFileInfo(inst.diario()).path()));
    QFile f(inst.diario("-replay"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("# 2026-12-13T10:00:00.000\tPEDIDO\t000101\tOK\t4\nBR123456789BR\n"
            "# 2026-12-13T10:00:01.000\tCAIXA\t000101\tOK\tCódigo 100001 conferido com sucesso.\n100001\n");
    escreverLixo(f, qint64(300) << 20);
    f.close();
    ASSERT_EQ(::link(QFile::encodeName(inst.diario("-replay")).constData(), QFile::encodeName(inst.diario()).constData()), 0);

    const struct
    {
        QStringList argumentos;
        QString saida;
        int avisos;   // one for each journal file read
    } casos[] = {
        {{"--replay", "-", "--retomar"}, "SUCESSO: Pedido 000101 retomado: 1 de 4 volumes lidos", 1},
        {{"--resumo-turno"}, "  Volumes: 1", 2},   // the station's journal and the replays'
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.argumentos.join(' ').toStdString());
        QTemporaryDir medida;
        QProcess p;
        p.setProcessEnvironment(inst.ambiente);
        p.start("/usr/bin/time", QStringList{"-f", "%M", "-o", medida.filePath("rss"), programa()} + caso.argumentos);
        p.closeWriteChannel();
        ASSERT_TRUE(p.waitForFinished(120000));
        const QString saida = QString::fromUtf8(p.readAllStandardOutput());
        const QString erro = QString::fromUtf8(p.readAllStandardError());
        EXPECT_TRUE(saida.contains(caso.saida)) << saida.toStdString() << erro.toStdString();
        EXPECT_EQ(erro.count(QStringLiteral("bytes ilegíveis")), caso.avisos) << erro.toStdString();
        QFile rss(medida.filePath("rss"));
        ASSERT_TRUE(rss.open(QIODevice::ReadOnly));
        EXPECT_LT(rss.readAll().trimmed().toLongLong(), 100 * 1024) << "KiB no pico";
    }
}
