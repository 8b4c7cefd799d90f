#include "check/GravacaoDiario.h"

#include "platform/text/ErroSistema.h"

#include <QFile>

#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <thread>
#include <unistd.h>

struct GravacaoDiario::Estado
{
    std::mutex mutex;
    std::condition_variable pronta;
    bool feita = false;
    int erro = 0;
};

namespace {

std::atomic<std::uint64_t> g_descargas{0};

// The append, taken back to where it started when it fails part-way; then the data to the disk.
int anexar(int fd, const QByteArray& bytes, const QByteArray& pasta)
{
    const off_t inicio = ::lseek(fd, 0, SEEK_END);
    qsizetype feito = 0;
    while (feito < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + feito, size_t(bytes.size() - feito));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            const int erro = n < 0 ? errno : EIO;
            if (feito > 0 && inicio >= 0)
                while (::ftruncate(fd, inicio) != 0 && errno == EINTR) {
                }
            return erro;
        }
        feito += n;
    }
    g_descargas.fetch_add(1, std::memory_order_relaxed);
    if (::fdatasync(fd) != 0 && errno != EINVAL)   // EINVAL: a file that cannot be synced (a pipe)
        return errno;
    if (!pasta.isEmpty()) {
        const int dir = ::open(pasta.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dir >= 0) {
            ::fsync(dir);
            ::close(dir);
        }
    }
    return 0;
}

} // namespace

std::uint64_t GravacaoDiario::descargas() { return g_descargas.load(std::memory_order_relaxed); }

bool GravacaoDiario::presa() const
{
    if (!m_presa)
        return false;
    std::lock_guard<std::mutex> trava(m_presa->mutex);
    return !m_presa->feita;
}

QString GravacaoDiario::gravar(int fd, const QByteArray& bytes, const QString& pasta)
{
    if (presa())
        return QStringLiteral("a gravação anterior ainda não terminou");
    m_presa.reset();
    const int copia = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);   // the thread's own: the caller may close its descriptor
    if (copia < 0)
        return textoErroSistema(errno);
    auto estado = std::make_shared<Estado>();
    std::thread([estado, copia, bytes, pasta = QFile::encodeName(pasta)] {
        const int erro = anexar(copia, bytes, pasta);
        ::close(copia);
        {
            std::lock_guard<std::mutex> trava(estado->mutex);
            estado->feita = true;
            estado->erro = erro;
        }
        estado->pronta.notify_all();
    }).detach();
    std::unique_lock<std::mutex> trava(estado->mutex);
    if (!estado->pronta.wait_for(trava, m_espera, [&] { return estado->feita; })) {
        m_presa = estado;
        return QStringLiteral("o disco não respondeu em %1 s").arg(std::chrono::duration<double>(m_espera).count());
    }
    return estado->erro == 0 ? QString() : textoErroSistema(estado->erro);
}
