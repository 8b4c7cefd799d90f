// One journal's writer thread: started with the first entry, one per journal, never waited for when its disk is
// stuck (the entries after it refused at once, the object destroyed without waiting, the thread ending by itself
// when the disk answers), cut by the program's end, and an append cut short taken back. The stuck disk is a FIFO
// nobody reads.
#include "check/DiarioConferencia.h"
#include "check/GravacaoDiario.h"
#include "platform/runtime/Encerramento.h"
#include "support/LeituraSemEspera.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

#include <gtest/gtest.h>

namespace {

qsizetype threadsDoProcesso() { return QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(); }

// Waits (a bounded while) until the process has `n` threads: a thread that ended (joined, or left to end by itself)
// leaves the list a moment after it returns.
bool esperarThreads(qsizetype n)
{
    for (int i = 0; i < 500 && threadsDoProcesso() != n; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return threadsDoProcesso() == n;
}

// A file whose writes block, as on a share that stopped answering: a FIFO filled up, read only by `esvaziar`.
class DiscoPreso
{
public:
    explicit DiscoPreso(const QString& caminho)
    {
        const QByteArray nome = QFile::encodeName(caminho);
        EXPECT_EQ(::mkfifo(nome.constData(), 0600), 0);
        m_leitor = ::open(nome.constData(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
        EXPECT_GE(m_leitor, 0);
        m_escritor = ::open(nome.constData(), O_WRONLY | O_CLOEXEC);
        EXPECT_GE(m_escritor, 0);
        const QByteArray bloco(4096, '\0');
        ssize_t n;
        while ((n = ::write(m_leitor, bloco.constData(), size_t(bloco.size()))) > 0)
            m_enchimento += n;
    }
    ~DiscoPreso()
    {
        ::close(m_escritor);
        ::close(m_leitor);
    }
    int fd() const { return m_escritor; }

    // Reads what is in the FIFO now, but for what filled it.
    QByteArray esvaziar()
    {
        const QByteArray lido = lerSemEspera(m_leitor);
        const qsizetype enchimento = std::min(m_enchimento, lido.size());
        m_enchimento -= enchimento;
        return lido.mid(enchimento);
    }

    // The disk answers again: gives what reached it, waiting a bounded while for `esperado`.
    QByteArray soltar(const QByteArray& esperado)
    {
        QByteArray lido = esvaziar();
        for (int i = 0; i < 500 && !lido.contains(esperado); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            lido += esvaziar();
        }
        return lido;
    }

private:
    int m_leitor = -1, m_escritor = -1;
    qsizetype m_enchimento = 0;   // bytes of the filler not read yet
};

} // namespace

// A station's journal has one writer thread for all its entries; the reserve's starts only when an entry goes there,
// and each entry is one flush. The thread ends with the journal.
TEST(GravacaoDiario, UmaThreadPorDiarioEUmaDescargaPorEntrada)
{
    QTemporaryDir raiz;
    const qsizetype antes = threadsDoProcesso();
    {
        DiarioConferencia diario(raiz.filePath(QStringLiteral("Conferencia")), QStringLiteral("estacao"),
                                 raiz.filePath(QStringLiteral("reserva")));
        diario.bloquear();
        const std::uint64_t descargas = GravacaoDiario::descargas();
        for (int i = 0; i < 10; ++i)
            EXPECT_EQ(diario.registrar({QDateTime(), QString::fromLatin1(DiarioConferencia::Caixa), QStringLiteral("000101"),
                                        QStringLiteral("OK"), QString(), QString::number(100001 + i)})
                          .destino,
                      DiarioConferencia::Gravacao::Destino::Diario);
        EXPECT_EQ(threadsDoProcesso(), antes + 1);
        EXPECT_EQ(GravacaoDiario::descargas() - descargas, 10u);
        EXPECT_EQ(DiarioConferencia::ler(diario.arquivo(QDate::currentDate())).size(), 10);
    }
    EXPECT_TRUE(esperarThreads(antes)) << "the writer thread outlived its journal";
}

// A write that does not come back within its time makes the journal "stuck": the next entry is refused at once, the
// object goes away without waiting for the disk, and the write ends by itself when the disk answers, its bytes whole.
// The program asked to end cuts the wait the same way, however long its limit.
TEST(GravacaoDiario, EscritaPresaNaoPrendeAEstacaoNemODestrutor)
{
    struct Caso
    {
        const char* nome;
        std::chrono::milliseconds espera;
        bool encerrar;
        QString erro;
    };
    const Caso casos[] = {
        {"prazo", std::chrono::milliseconds(200), false, QStringLiteral("o disco não respondeu em 0.2 s")},
        {"encerramento", std::chrono::minutes(10), true,
         QStringLiteral("gravação interrompida: o programa está sendo encerrado")},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        QTemporaryDir raiz;
        DiscoPreso disco(raiz.filePath(QStringLiteral("fila")));
        const qsizetype antes = threadsDoProcesso();
        {
            GravacaoDiario gravacao(caso.espera);
            std::thread encerrar;
            if (caso.encerrar)
                encerrar = std::thread([] {
                    std::this_thread::sleep_for(std::chrono::milliseconds(100));
                    solicitarEncerramento();
                });
            EXPECT_EQ(gravacao.gravar(disco.fd(), "# presa\n").erro, caso.erro);
            if (encerrar.joinable())
                encerrar.join();
            limparEncerramento();
            EXPECT_TRUE(gravacao.presa());
            EXPECT_EQ(gravacao.gravar(disco.fd(), "# seguinte\n").erro, QStringLiteral("a gravação anterior ainda não terminou"));
        }
        EXPECT_EQ(disco.soltar("# presa\n"), QByteArray("# presa\n"));
        EXPECT_TRUE(esperarThreads(antes)) << "the writer thread did not end once its write was done";
    }
}

// A stuck write that ends while its journal lives frees the journal for the next entry, on the same thread.
TEST(GravacaoDiario, DepoisDaEscritaPresaASeguinteVolta)
{
    QTemporaryDir raiz;
    DiscoPreso disco(raiz.filePath(QStringLiteral("fila")));
    GravacaoDiario gravacao(std::chrono::milliseconds(100));
    EXPECT_FALSE(gravacao.gravar(disco.fd(), "# presa\n").erro.isEmpty());
    const qsizetype comEscritor = threadsDoProcesso();
    EXPECT_EQ(disco.soltar("# presa\n"), QByteArray("# presa\n"));
    for (int i = 0; i < 500 && gravacao.presa(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_FALSE(gravacao.presa());
    EXPECT_EQ(gravacao.gravar(disco.fd(), "# seguinte\n").erro, QString());
    EXPECT_EQ(disco.esvaziar(), QByteArray("# seguinte\n"));
    EXPECT_EQ(threadsDoProcesso(), comEscritor);
}

// A disk that fills in the middle of an entry: the part written is taken back, nothing is flushed, and the next
// entry, once there is room, follows the last whole one.
TEST(GravacaoDiario, AnexoCortadoEDesfeito)
{
    QTemporaryDir raiz;
    const QString caminho = raiz.filePath(QStringLiteral("diario.txt"));
    QFile arquivo(caminho);
    ASSERT_TRUE(arquivo.open(QIODevice::ReadWrite | QIODevice::Append));
    arquivo.write("# inteira\n");
    arquivo.flush();
    GravacaoDiario gravacao;
    const std::uint64_t descargas = GravacaoDiario::descargas();
    {
        rlimit antes{};
        ::getrlimit(RLIMIT_FSIZE, &antes);
        const auto sinal = std::signal(SIGXFSZ, SIG_IGN);
        const rlimit pouco{rlim_t(arquivo.size() + 4), antes.rlim_max};
        ::setrlimit(RLIMIT_FSIZE, &pouco);
        EXPECT_FALSE(gravacao.gravar(arquivo.handle(), "# cortada pelo disco cheio\n").erro.isEmpty());
        ::setrlimit(RLIMIT_FSIZE, &antes);
        std::signal(SIGXFSZ, sinal);
    }
    EXPECT_EQ(GravacaoDiario::descargas(), descargas);
    EXPECT_EQ(gravacao.gravar(arquivo.handle(), "# seguinte\n").erro, QString());
    EXPECT_EQ(GravacaoDiario::descargas(), descargas + 1);
    arquivo.close();
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    EXPECT_EQ(arquivo.readAll(), QByteArray("# inteira\n# seguinte\n"));
}
