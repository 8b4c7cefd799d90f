/*
 * Starts Xvfb with -displayfd, so the server picks a free display and writes its number on stdout.
 * The display is probed with xdpyinfo before DISPLAY and the xcb platform are set for this process
 * and the QApplication is created on it. The destructor removes the application before stopping
 * the server.
 */
#include "support/XvfbPrivado.h"

#include <QApplication>
#include <QProcess>
#include <csignal>
#include <sys/prctl.h>

// A timeout returns false without output; an exit by a signal or with a nonzero code also returns
// false.
bool rodarPrograma(const QString& programa, const QStringList& argumentos, QByteArray* saida)
{
    QProcess processo;
    processo.start(programa, argumentos);
    if (!processo.waitForFinished(30000))
        return false;
    if (saida)
        *saida = processo.readAllStandardOutput();
    return processo.exitStatus() == QProcess::NormalExit && processo.exitCode() == 0;
}

bool XvfbPrivado::iniciar(const char* nomePrograma, const QString& tela)
{
    m_xvfb = new QProcess;
    // The kernel sends SIGTERM to Xvfb when the test process dies, even when it aborts.
    m_xvfb->setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
    // No reset when the last client leaves: the server would refuse connections while it starts over, and the
    // probe below is such a last client.
    m_xvfb->start(QStringLiteral("Xvfb"),
                  {"-displayfd", "1", "-screen", "0", tela, "-nolisten", "tcp", "-noreset"});
    QByteArray numero;
    // The number may arrive in pieces, so reading goes on until a newline, waiting up to 15 s each
    // time.
    while (!numero.endsWith('\n') && m_xvfb->waitForReadyRead(15000))
        numero += m_xvfb->readAllStandardOutput();
    // On failure m_xvfb stays set, so the destructor still stops the server.
    if (numero.trimmed().isEmpty())
        return false;
    m_display = QStringLiteral(":") + QString::fromLatin1(numero.trimmed());
    // A successful xdpyinfo connection proves the server accepts clients.
    if (!rodarPrograma(QStringLiteral("xdpyinfo"), {"-display", m_display}))
        return false;
    qputenv("DISPLAY", m_display.toLatin1());
    qputenv("QT_QPA_PLATFORM", "xcb");
    // QApplication keeps the argc and argv it is given for its whole life, so they are static and
    // outlive it.
    static int argc = 1;
    static QByteArray nome;
    nome = nomePrograma;
    static char* argv[] = {nome.data(), nullptr};
    m_aplicacao = new QApplication(argc, argv);
    return true;
}

qint64 XvfbPrivado::pid() const { return m_xvfb ? m_xvfb->processId() : 0; }

XvfbPrivado::~XvfbPrivado()
{
    delete m_aplicacao;
    if (m_xvfb) {
        m_xvfb->terminate();
        m_xvfb->waitForFinished(5000);
        delete m_xvfb;
    }
}
