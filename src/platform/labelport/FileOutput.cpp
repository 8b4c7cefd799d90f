#include "platform/labelport/FileOutput.h"

#include "platform/labelport/EPortaError.h"
#include "platform/runtime/Encerramento.h"
#include "platform/text/ErroSistema.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <ctime>
#include <system_error>
#include <thread>
#include <vector>
#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <pthread.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

namespace {

using namespace std::chrono;
using Relogio = steady_clock;

QString nomeDaPorta(const QString& porta, const QString& caminho)
{
    return caminho == porta ? QStringLiteral("\"%1\"").arg(porta) : QStringLiteral("\"%1\" (%2)").arg(porta, caminho);
}

QString textoDoSistema(int erro)
{
    return textoErroSistema(erro);
}

// A device an operator may not open is reached through its group (lp for printers, dialout for serial lines):
// the message names it, for whoever sets up the station's users.
QString grupoQueFalta(const QString& caminho, int erro)
{
    struct stat info {};
    if ((erro != EACCES && erro != EPERM) || ::stat(QFile::encodeName(caminho).constData(), &info) != 0
        || !S_ISCHR(info.st_mode))
        return {};
    std::vector<char> area(16384);
    struct group grupo {};
    struct group* achado = nullptr;
    if (::getgrgid_r(info.st_gid, &grupo, area.data(), area.size(), &achado) != 0 || !achado)
        return {};
    return QStringLiteral(" (o usuário precisa do grupo %1)").arg(QString::fromLocal8Bit(achado->gr_name));
}

[[noreturn]] void falhar(const QString& acao, const QString& porta, const QString& caminho, int erro)
{
    throw EPortaError(porta, QStringLiteral("%1 %2: %3%4")
                                 .arg(acao, nomeDaPorta(porta, caminho), textoDoSistema(erro), grupoQueFalta(caminho, erro)));
}

// A port that kept the station waiting for the whole allowed time.
[[noreturn]] void esgotado(const QString& acao, const QString& porta, const QString& caminho, int erro,
                           milliseconds espera)
{
    const QString tempo = espera.count() % 1000 == 0 ? QStringLiteral("%1 s").arg(espera.count() / 1000)
                                                     : QStringLiteral("%1 ms").arg(espera.count());
    throw EPortaError(porta, QStringLiteral("%1 %2: %3 (sem resposta em %4)")
                                 .arg(acao, nomeDaPorta(porta, caminho), textoDoSistema(erro), tempo));
}

int restanteMs(Relogio::time_point prazo)
{
    return int(std::clamp<Relogio::rep>(duration_cast<milliseconds>(prazo - Relogio::now()).count(), 0, 60'000));
}

// A wait is cut in short slices: the program asked to end (SIGTERM at logout) stops the print within moments
// instead of when the port's time is up.
constexpr int kFatiaMs = 100;

int fatiaMs(Relogio::time_point prazo) { return std::min(kFatiaMs, restanteMs(prazo)); }

void pararSeEncerrando(const QString& porta)
{
    if (encerramentoSolicitado())
        throw EPortaError(porta, mensagemEncerramento());
}

bool ehFifo(const QByteArray& caminho)
{
    struct stat info {};
    return ::stat(caminho.constData(), &info) == 0 && S_ISFIFO(info.st_mode);
}

// A FIFO whose reader went away raises SIGPIPE, which would end the station: while writing it is held back and,
// if raised, taken off this thread, so the write fails with EPIPE like any other.
class SigpipeRetido
{
public:
    SigpipeRetido()
    {
        sigemptyset(&m_sigpipe);
        sigaddset(&m_sigpipe, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &m_sigpipe, &m_anterior);
    }
    ~SigpipeRetido()
    {
        const timespec nada{};
        while (sigtimedwait(&m_sigpipe, nullptr, &nada) > 0) {
        }
        pthread_sigmask(SIG_SETMASK, &m_anterior, nullptr);
    }

private:
    sigset_t m_sigpipe;
    sigset_t m_anterior;
};

int abrir(const QString& porta, const QString& caminho, bool criar, Relogio::time_point prazo, milliseconds espera)
{
    const QByteArray nome = QFile::encodeName(caminho);
    const int modo = O_WRONLY | O_TRUNC | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | (criar ? O_CREAT : 0);
    for (;;) {
        const int fd = ::open(nome.constData(), modo, 0666);
        if (fd >= 0)
            return fd;
        const int erro = errno;
        if (erro == EINTR)
            continue;
        // A FIFO refuses a writer while it has no reader: one may still come.
        if (erro != ENXIO || !ehFifo(nome))
            falhar(QStringLiteral("Não foi possível abrir a porta"), porta, caminho, erro);
        if (Relogio::now() >= prazo)
            esgotado(QStringLiteral("Não foi possível abrir a porta"), porta, caminho, erro, espera);
        pararSeEncerrando(porta);
        std::this_thread::sleep_for(std::min(milliseconds(50), milliseconds(restanteMs(prazo))));
    }
}

// Closing a terminal line waits until its output is sent; a line that sends nothing is emptied first, so closing
// is bounded too. Returns 0 when everything was sent in time, else the reason.
int esperarEnvio(const QString& porta, int fd, Relogio::time_point prazo)
{
    if (!::isatty(fd))
        return 0;
    int pendentes = 0;
    while (::ioctl(fd, TIOCOUTQ, &pendentes) == 0 && pendentes > 0) {
        if (Relogio::now() >= prazo) {
            ::tcflush(fd, TCOFLUSH);
            return EAGAIN;
        }
        if (encerramentoSolicitado()) {
            ::tcflush(fd, TCOFLUSH);
            ::close(fd);
            pararSeEncerrando(porta);
        }
        std::this_thread::sleep_for(std::min(milliseconds(20), milliseconds(restanteMs(prazo))));
    }
    return 0;
}

} // namespace

void gravarNoCaminho(const QString& porta, const QString& caminho, bool criar, const QByteArray& bytes,
                     milliseconds espera)
{
    const Relogio::time_point prazo = Relogio::now() + espera;
    const SigpipeRetido sigpipe;
    const int fd = abrir(porta, caminho, criar, prazo, espera);
    const auto desistir = [&](int erro, bool tempo) {
        if (::isatty(fd))
            ::tcflush(fd, TCOFLUSH);
        ::close(fd);
        if (tempo)
            esgotado(QStringLiteral("Erro ao gravar na porta"), porta, caminho, erro, espera);
        falhar(QStringLiteral("Erro ao gravar na porta"), porta, caminho, erro);
    };

    qsizetype gravados = 0;
    while (gravados < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + gravados, size_t(bytes.size() - gravados));
        if (n > 0) {
            gravados += n;
            continue;
        }
        const int erro = n < 0 ? errno : EIO;
        if (erro == EINTR)
            continue;
        if (erro != EAGAIN)
            desistir(erro, false);
        if (encerramentoSolicitado()) {
            ::close(fd);
            pararSeEncerrando(porta);
        }
        pollfd saida{fd, POLLOUT, 0};
        const int pronto = ::poll(&saida, 1, fatiaMs(prazo));
        if (pronto == 0 && Relogio::now() >= prazo)
            desistir(erro, true);
        if (pronto < 0 && errno != EINTR)
            desistir(errno, false);
    }
    if (const int erro = esperarEnvio(porta, fd, prazo)) {
        ::close(fd);
        esgotado(QStringLiteral("Erro ao gravar na porta"), porta, caminho, erro, espera);
    }
    // A full disk or a network file system may only report a lost write when the file is closed.
    if (::close(fd) != 0)
        falhar(QStringLiteral("Erro ao fechar a porta"), porta, caminho, errno);
}
