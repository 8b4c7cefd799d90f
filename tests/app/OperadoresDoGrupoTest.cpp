// Two Unix operators of one packaged installation: folders of the operators' group, set-group-ID, as the package's
// installation script leaves them. The operators are user and group numbers no account names (setpriv runs the
// program as them), so nothing is added to the machine's users and groups, even when the test dies. Needs root.
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSysInfo>
#include <QDate>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

QString programa() { return qEnvironmentVariable("VARNEK_BUILD_DIR") + QStringLiteral("/varnek"); }

class OperadoresDoGrupo : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(::geteuid(), 0u) << "este teste roda o programa como outros usuários: rode como root";
        ::chmod(QFile::encodeName(m_base.path()).constData(), 0755);
        QProcess criar;
        criar.start(programa(), {"--criar-demo", instalacao()});
        ASSERT_TRUE(criar.waitForFinished(60000));
        ASSERT_EQ(criar.exitCode(), 0);
        // As the package leaves it: the data folders belong to the group, set-group-ID; so does the installation
        // folder here, where the demo's label file is written.
        ASSERT_TRUE(QDir(instalacao()).mkpath("Conferencia"));
        for (const QString& pasta : {QString(), QStringLiteral("/bdados"), QStringLiteral("/SQL"), QStringLiteral("/Email"),
                                     QStringLiteral("/Conferencia")}) {
            const QByteArray nome = QFile::encodeName(instalacao() + pasta);
            ASSERT_EQ(::chown(nome.constData(), 0, grupo), 0);
            ASSERT_EQ(::chmod(nome.constData(), 02775), 0);
        }
        const QByteArray banco = QFile::encodeName(instalacao() + "/bdados/demo.fdb");
        ASSERT_EQ(::chown(banco.constData(), 0, grupo), 0);
        ASSERT_EQ(::chmod(banco.constData(), 0664), 0);
        for (const uid_t operador : {operadorA, operadorB})
            for (const QString& pasta : {casa(operador), execucao(operador)}) {
                ASSERT_TRUE(QDir().mkpath(pasta));
                const QByteArray nome = QFile::encodeName(pasta);
                ASSERT_EQ(::chown(nome.constData(), operador, operador), 0);
                ASSERT_EQ(::chmod(nome.constData(), 0700), 0);
            }
    }

    void TearDown() override
    {
        for (QProcess* p : {&m_a, &m_b})
            if (p->state() != QProcess::NotRunning) {
                p->kill();
                p->waitForFinished();
            }
    }

    QString instalacao() const { return m_base.path() + QStringLiteral("/varnek"); }
    QString casa(uid_t operador) const { return m_base.path() + QStringLiteral("/casa-%1").arg(operador); }
    QString execucao(uid_t operador) const { return m_base.path() + QStringLiteral("/execucao-%1").arg(operador); }
    QString diario(const QString& nome) const
    {
        return instalacao() + "/Conferencia/" + QSysInfo::machineHostName() + nome;
    }

    // The program as the operator, in the group, with the environment of the operator's session only (and the
    // sanitizers' options of the test run, so a leak a system library keeps is judged as in every other test).
    void iniciar(QProcess& p, uid_t operador, const QStringList& argumentos)
    {
        QStringList ambiente{"HOME=" + casa(operador), "XDG_RUNTIME_DIR=" + execucao(operador), "PATH=/usr/bin:/bin",
                             "LANG=C.UTF-8", "VARNEK_DIR=" + instalacao()};
        for (const char* opcoes : {"ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"})
            if (qEnvironmentVariableIsSet(opcoes))
                ambiente << QString::fromLatin1(opcoes) + u'=' + qEnvironmentVariable(opcoes);
        p.start("setpriv", QStringList{"--reuid", QString::number(operador), "--regid", QString::number(operador),
                                       "--groups", QString::number(grupo), "--", "env", "-i"}
                               + ambiente + QStringList{programa()} + argumentos);
        ASSERT_TRUE(p.waitForStarted());
    }

    // Numbers no account uses on a test machine, apart for each test process.
    const gid_t grupo = 3000000 + gid_t(::getpid() % 100000) * 3;
    const uid_t operadorA = grupo + 1, operadorB = grupo + 2;
    QTemporaryDir m_base;
    QProcess m_a, m_b;
};

bool doGrupoParaEscrever(const QString& caminho, gid_t grupo)
{
    struct stat estado {};
    return ::stat(QFile::encodeName(caminho).constData(), &estado) == 0 && estado.st_gid == grupo
           && (estado.st_mode & (S_IRGRP | S_IWGRP)) == (S_IRGRP | S_IWGRP);
}

// The first operator's station holds the journal; the second operator's is refused while it runs, naming it, and
// once it closed resumes its order in the same journal, which both operators' stations write.
TEST_F(OperadoresDoGrupo, UmEscritorPorDiarioEDiarioDoGrupo)
{
    iniciar(m_a, operadorA, {"--replay", "-"});
    m_a.write("BR123456789BR\n100001\n");
    QByteArray saida;
    QElapsedTimer relogio;
    relogio.start();
    // The box's banner (a lookup shows none): the station runs and holds the journal.
    // A second without output is no end: a loaded machine (the sanitizers' build) starts the station slowly.
    while (!saida.contains('\n') && relogio.elapsed() < 60000 && m_a.state() == QProcess::Running) {
        m_a.waitForReadyRead(1000);
        saida += m_a.readAllStandardOutput();
    }
    ASSERT_EQ(saida, "SUCESSO: Código 100001 conferido com sucesso.\n") << m_a.readAllStandardError().toStdString();

    iniciar(m_b, operadorB, {"--replay", "-"});
    m_b.closeWriteChannel();
    ASSERT_TRUE(m_b.waitForFinished(60000));
    EXPECT_EQ(m_b.exitCode(), 1);
    const QString recusa = QString::fromUtf8(m_b.readAllStandardError());
    EXPECT_TRUE(recusa.contains(QStringLiteral("pelo processo %1").arg(m_a.processId()))) << recusa.toStdString();

    const QString dia = QDate::currentDate().toString(Qt::ISODate);
    EXPECT_TRUE(doGrupoParaEscrever(diario("-replay.trava"), grupo));
    EXPECT_TRUE(doGrupoParaEscrever(diario("-replay-" + dia + ".txt"), grupo));

    m_a.write("F3\n");
    m_a.closeWriteChannel();
    ASSERT_TRUE(m_a.waitForFinished(60000));
    ASSERT_EQ(m_a.exitCode(), 0) << m_a.readAllStandardError().toStdString();

    iniciar(m_b, operadorB, {"--replay", "-", "--retomar"});
    m_b.write("100002\n100003\n100004\n");
    m_b.closeWriteChannel();
    ASSERT_TRUE(m_b.waitForFinished(60000));
    const QString banners = QString::fromUtf8(m_b.readAllStandardOutput());
    const QString erros = QString::fromUtf8(m_b.readAllStandardError());
    EXPECT_EQ(m_b.exitCode(), 0) << erros.toStdString();
    EXPECT_TRUE(banners.startsWith(QStringLiteral("SUCESSO: Pedido 000101 retomado: 1 de 4 volumes lidos\n")))
        << banners.toStdString();
    EXPECT_TRUE(banners.endsWith(QStringLiteral("SUCESSO: Pedido conferido com sucesso\n"))) << banners.toStdString();
    EXPECT_FALSE(erros.contains(QStringLiteral("diário"))) << erros.toStdString();
    // The second operator's entries went to the journal the first one created, none to a reserve of its own.
    QFile f(diario("-replay-" + dia + ".txt"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().contains("\tCONCLUSAO\t000101\tOK\t"));
    QDirIterator reserva(casa(operadorB), {"*.txt"}, QDir::Files, QDirIterator::Subdirectories);
    EXPECT_FALSE(reserva.hasNext()) << reserva.next().toStdString();
}

} // namespace
