/*
 * Opens a pseudo-terminal pair and keeps both ends open for the object's life, with the far end
 * set to raw mode. The program under test opens the far end by its path, and the test reads what
 * it wrote from the master end through recebido.
 */
#include "support/PseudoTerminal.h"

#include <stdexcept>

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

PseudoTerminal::PseudoTerminal()
{
    // O_NOCTTY keeps the terminal from becoming the test process's controlling terminal, and
    // O_NONBLOCK makes a read with nothing waiting return at once instead of blocking.
    m_mestre = ::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (m_mestre < 0 || ::grantpt(m_mestre) != 0 || ::unlockpt(m_mestre) != 0)
        throw std::runtime_error("sem pseudo-terminal");
    m_caminho = QString::fromLocal8Bit(::ptsname(m_mestre));
    m_escravo = ::open(::ptsname(m_mestre), O_RDWR | O_NOCTTY);
    termios modo{};
    if (m_escravo < 0 || ::tcgetattr(m_escravo, &modo) != 0)
        throw std::runtime_error("o pseudo-terminal não abriu");
    ::cfmakeraw(&modo);
    if (::tcsetattr(m_escravo, TCSANOW, &modo) != 0)
        throw std::runtime_error("o pseudo-terminal não aceitou o modo bruto");
}

PseudoTerminal::~PseudoTerminal()
{
    ::close(m_escravo);
    ::close(m_mestre);
}

void PseudoTerminal::entregarAoGrupo(const char* grupo) const
{
    const group* g = ::getgrnam(grupo);
    const QByteArray caminho = m_caminho.toLocal8Bit();
    // The owner becomes uid 0 (root) and the group the named one; without the privilege to change
    // the owner, or for an unknown group, this throws.
    if (!g || ::chown(caminho.constData(), 0, g->gr_gid) != 0 || ::chmod(caminho.constData(), 0660) != 0)
        throw std::runtime_error(std::string("o pseudo-terminal não passou ao grupo ") + grupo);
}

QByteArray PseudoTerminal::recebido(const std::function<bool(const QByteArray&)>& completo) const
{
    QByteArray bytes;
    char bloco[4096];
    // completo is checked before each read, so data already complete returns at once; otherwise at
    // most 500 polls of 10 ms, about five seconds when nothing arrives.
    for (int tentativas = 0; !completo(bytes) && tentativas < 500; ++tentativas) {
        pollfd entrada{m_mestre, POLLIN, 0};
        if (::poll(&entrada, 1, 10) > 0)
            if (const ssize_t n = ::read(m_mestre, bloco, sizeof bloco); n > 0)
                bytes.append(bloco, n);
    }
    return bytes;
}
