// The station as an operator runs it: an ordinary user the test creates (runuser), with an installation folder of
// its own. The window under Xvfb completes an order whose label goes to a CUPS queue and writes the journal; the
// replay prints a label to a serial device of the group dialout, refused while the user is outside the group, with
// the group named. Needs root (to create the user); fails otherwise.
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "support/Cups.h"
#include "support/JanelaX.h"
#include "support/PseudoTerminal.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString programa() { return qEnvironmentVariable("VARNEK_BUILD_DIR") + QStringLiteral("/varnek"); }

// Runs a command to its end; its output and error, or the failure (a command that ran but failed only when told).
QString rodar(const QString& comando, const QStringList& argumentos, const QByteArray& entrada = {},
              bool exigeSucesso = true)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(comando, argumentos);
    p.write(entrada);
    p.closeWriteChannel();
    const bool terminou = p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit;
    const QString saida = QString::fromUtf8(p.readAll()).trimmed();
    if (!terminou || (exigeSucesso && p.exitCode() != 0))
        throw std::runtime_error((comando + ' ' + argumentos.join(' ') + ": " + saida).toStdString());
    return saida;
}

// The accounts these tests make are named after the test's process ("vkop" and its number).
const QString kPrefixoConta = QStringLiteral("vkop");

// Removes the account of a test process, its home and the runtime and lock folders the station made for it.
void removerConta(const QString& conta, uid_t uid)
{
    QProcess::execute("userdel", {"--remove", conta});
    for (const char* pasta : {"/tmp/varnek-runtime-%1", "/tmp/varnek-firebird-%1"})
        QDir(QString::fromLatin1(pasta).arg(uid)).removeRecursively();
}

// A test killed before its clean-up (a time limit, a signal) leaves its account behind: the next run removes every
// account of a process that is gone before making its own.
void removerContasOrfas()
{
    QList<QPair<QString, uid_t>> orfas;
    ::setpwent();
    while (const passwd* conta = ::getpwent()) {
        const QString nome = QString::fromLocal8Bit(conta->pw_name);
        bool numero = false;
        const qint64 pid = nome.mid(kPrefixoConta.size()).toLongLong(&numero);
        if (nome.startsWith(kPrefixoConta) && numero && pid > 0 && ::kill(pid_t(pid), 0) != 0 && errno == ESRCH)
            orfas.append({nome, conta->pw_uid});
    }
    ::endpwent();
    for (const auto& [nome, uid] : orfas)
        removerConta(nome, uid);
}

class OperadorComum : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(::geteuid(), 0u) << "este teste cria um usuário: rode como root";
        ::chmod(QFile::encodeName(m_base.path()).constData(), 0755);
        removerContasOrfas();
        rodar("useradd", {"--create-home", "--home-dir", home(), "--user-group", "--shell", "/bin/sh", usuario});
        m_criado = true;
        const passwd* conta = ::getpwnam(usuario.toLocal8Bit().constData());
        ASSERT_NE(conta, nullptr);
        uid = conta->pw_uid;
        // The operator's own installation, made by the operator.
        const QString demo = rodarComoOperador({programa(), "--criar-demo", instalacao(), "--pedidos", "1"});
        ASSERT_TRUE(QFile::exists(instalacao() + "/bdados/demo.fdb")) << demo.toStdString();
    }

    void TearDown() override
    {
        if (m_janela.state() != QProcess::NotRunning) {
            m_janela.terminate();   // runuser passes it on to the station
            if (!m_janela.waitForFinished(10000)) {
                m_janela.kill();
                m_janela.waitForFinished();
            }
        }
        if (m_xvfb.state() != QProcess::NotRunning) {
            m_xvfb.terminate();
            m_xvfb.waitForFinished();
        }
        if (m_criado)
            removerConta(usuario, uid);
    }

    QString home() const { return m_base.path() + QStringLiteral("/home"); }
    QString instalacao() const { return home() + QStringLiteral("/estacao"); }

    // The environment of the operator's session, without root's.
    QStringList ambiente(const QStringList& extras = {}) const
    {
        return QStringList{"env", "-i", "HOME=" + home(), "PATH=/usr/bin:/bin", "LANG=C.UTF-8",
                           "VARNEK_DIR=" + instalacao()}
               + extras;
    }

    // Runs the program as the operator with standard input; gives standard output and error.
    QString rodarComoOperador(const QStringList& comando, const QByteArray& entrada = {})
    {
        return rodar("runuser", QStringList{"-u", usuario, "--"} + ambiente() + comando, entrada, false);
    }

    // The scans of the demo's extra order: its tracking number and its two unit boxes (5000000000 + 2n and + 1).
    QByteArray pedidoExtra() const
    {
        Connection conexao;
        conexao.settings().params = QStringList{"Database=" + instalacao() + "/bdados/demo.fdb", "User_Name=SYSDBA",
                                                "Password=x"};
        Query q(&conexao);
        q.setSql(QStringLiteral("select ID_PE, TRACKING_NUMBER_PE from E_PEDIDOS where TRACKING_NUMBER_PE starting with 'DM'"));
        q.open();
        const qint64 n = q.value(0).toLongLong();
        return QStringList{q.value(1).toString(), QString::number(5000000000LL + 2 * n),
                           QString::number(5000000001LL + 2 * n), QString()}
            .join(u'\n')
            .toUtf8();
    }

    void escreverParametros(const QString& porta)
    {
        QFile ini(instalacao() + QStringLiteral("/Parametros.ini"));
        ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
        QString texto = QString::fromUtf8(ini.readAll());
        ini.close();
        texto.replace(QRegularExpression("PORTA_IMPRESSAO=.*\n"), "PORTA_IMPRESSAO=" + porta + '\n');
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ini.write(texto.toUtf8());
    }

    QString xdotool(const QStringList& argumentos)
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("DISPLAY", display);
        p.setProcessEnvironment(env);
        p.start("xdotool", argumentos);
        p.waitForFinished(30000);
        return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
    }

    void iniciarXvfb()
    {
        m_xvfb.start("Xvfb", {display, "-screen", "0", "1280x800x24", "-nolisten", "tcp"});
        ASSERT_TRUE(m_xvfb.waitForStarted());
        QElapsedTimer relogio;
        relogio.start();
        while (xdotool({"getdisplaygeometry"}).isEmpty()) {
            ASSERT_LT(relogio.elapsed(), 15000) << "Xvfb não respondeu";
            QThread::msleep(100);
        }
    }

    const QString usuario = kPrefixoConta + QString::number(::getpid());
    const QString display = QStringLiteral(":%1").arg(700 + ::getpid() % 200);
    uid_t uid = 0;
    QTemporaryDir m_base;
    QProcess m_xvfb, m_janela;
    bool m_criado = false;
};

// The account of a test process killed midway (here a process that has ended) is gone once the next run starts;
// an account of a process still running, and any other account, stay.
TEST(OperadorComumLimpeza, ContaDeUmTesteMortoEhRemovidaNaProximaExecucao)
{
    ASSERT_EQ(::geteuid(), 0u) << "este teste cria um usuário: rode como root";
    // The highest process number no process has.
    QFile maximo(QStringLiteral("/proc/sys/kernel/pid_max"));
    ASSERT_TRUE(maximo.open(QIODevice::ReadOnly));
    pid_t morto = pid_t(maximo.readAll().trimmed().toLongLong()) - 1;
    while (::kill(morto, 0) == 0 || errno != ESRCH)
        --morto;
    const QString orfa = kPrefixoConta + QString::number(morto);
    QProcess vivo;
    vivo.start("sleep", {"30"});
    ASSERT_TRUE(vivo.waitForStarted());
    const QString ativa = kPrefixoConta + QString::number(vivo.processId());
    for (const QString& conta : {orfa, ativa})
        rodar("useradd", {"--no-create-home", "--user-group", "--shell", "/bin/false", conta});
    removerContasOrfas();
    EXPECT_EQ(::getpwnam(orfa.toLocal8Bit().constData()), nullptr);
    EXPECT_NE(::getpwnam(ativa.toLocal8Bit().constData()), nullptr);
    EXPECT_NE(::getpwnam("root"), nullptr);
    QProcess::execute("userdel", {ativa});
    vivo.kill();
    vivo.waitForFinished();
}

TEST_F(OperadorComum, JanelaConcluiComEtiquetaNaFilaEDiarioDoOperador)
{
    CupsTeste cups;
    ImpressoraSocket impressora;
    cups.adicionarFila(QStringLiteral("ETIQUETAS"), impressora.uri());
    escreverParametros(QStringLiteral("ETIQUETAS"));
    iniciarXvfb();

    m_janela.start("runuser", QStringList{"-u", usuario, "--"}
                                  + ambiente({"DISPLAY=" + display, "QT_QPA_PLATFORM=xcb", "CUPS_SERVER=" + cups.servidor()})
                                  + QStringList{programa()});
    ASSERT_TRUE(m_janela.waitForStarted());
    const QString janela = aguardarJanela(display, QStringLiteral("Sorvan Varnek"), &m_janela);
    ASSERT_FALSE(janela.isEmpty()) << "a janela da estação não apareceu: " << m_janela.readAllStandardError().constData();
    xdotool({"windowfocus", "--sync", janela});
    xdotool({"type", "--delay", "5", "BR123456789BR\n100001\n100002\n100003\n100004\n"});

    const QByteArray etiqueta = impressora.proximoTrabalho(60000);
    EXPECT_TRUE(etiqueta.startsWith("^XA")) << etiqueta.constData();
    xdotool({"key", "F3"});
    ASSERT_TRUE(m_janela.waitForFinished(15000));
    const QString erros = QString::fromUtf8(m_janela.readAllStandardError());
    // No sound device here: said at start-up.
    EXPECT_TRUE(erros.contains(QStringLiteral("Sem som: os tons dos avisos não tocam"))) << erros.toStdString();

    // The journal is the operator's file in the operator's folder.
    const QFileInfoList diarios = QDir(instalacao() + "/Conferencia").entryInfoList({"*.txt"}, QDir::Files);
    ASSERT_EQ(diarios.size(), 1);
    EXPECT_EQ(diarios[0].ownerId(), uid);
    QFile diario(diarios[0].filePath());
    ASSERT_TRUE(diario.open(QIODevice::ReadOnly));
    const QString texto = QString::fromUtf8(diario.readAll());
    EXPECT_TRUE(texto.contains(QStringLiteral("\tCONCLUSAO\t000101\tOK\t"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("\tFECHAMENTO\t"))) << texto.toStdString();
}

TEST_F(OperadorComum, EtiquetaNoDispositivoPedeOGrupoDialout)
{
    // The label printer's serial line: its device belongs to the group dialout, as serial ports do.
    PseudoTerminal linha;
    linha.entregarAoGrupo("dialout");
    escreverParametros(linha.caminho());

    // Outside the group: the print fails naming the group; the order is checked all the same.
    const QString recusa = rodarComoOperador({programa(), "--replay", "-"}, "JD0123456789012\n100091\n100092\n100093\n100094\n");
    EXPECT_TRUE(recusa.contains(QStringLiteral("Não foi possível abrir a porta \"%1\"").arg(linha.caminho())))
        << recusa.toStdString();
    EXPECT_TRUE(recusa.contains(QStringLiteral("(o usuário precisa do grupo dialout)"))) << recusa.toStdString();

    // In the group, the next order's label reaches the line.
    rodar("usermod", {"--append", "--groups", "dialout", usuario});
    const QString concluido = rodarComoOperador({programa(), "--replay", "-"}, pedidoExtra());
    EXPECT_TRUE(concluido.contains(QStringLiteral("SUCESSO: Pedido conferido com sucesso"))) << concluido.toStdString();
    EXPECT_TRUE(linha.recebido([](const QByteArray& r) { return r.contains("^XZ"); }).startsWith("^XA"));
}

} // namespace
