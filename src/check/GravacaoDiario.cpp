#include "check/GravacaoDiario.h"

#include "platform/runtime/AvisoEntreThreads.h"
#include "platform/runtime/Encerramento.h"
#include "platform/text/ErroSistema.h"

#include <QFile>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <mutex>
#include <optional>
#include <system_error>
#include <unistd.h>
#include <utility>

using Relogio = std::chrono::steady_clock;

// What the station and the writer thread share: the entry handed over and how it ended. One entry at a time: the
// next is handed over only when the last one is done.
struct GravacaoDiario::Escritor
{
    std::mutex mutex;
    AvisoEntreThreads entregue, concluida;          // an entry (or the owner's end) to the thread, one done back
    std::uint64_t entregues = 0, concluidas = 0;   // entries handed over, entries done
    int fd = -1;                                    // the entry's own descriptor, closed by the thread
    QByteArray bytes, pasta;
    bool descarregar = true;
    bool semEspera = false;                         // the station went on without waiting for it
    int erro = 0;                                   // of the last entry done
};

namespace {

std::atomic<std::uint64_t> g_descargas{0};
// Entries of this process handed over without a wait and not done yet.
std::atomic<int> g_semEsperaEmCurso{0};

// A wait is looked at in short slices: the program asked to end stops it within moments.
constexpr auto kFatia = std::chrono::milliseconds(50);
// Asked to end, an entry still gets this long (the closing entry on a sound disk takes a millisecond).
constexpr auto kGraca = std::chrono::milliseconds(500);

// The append, taken back to where it started when it fails part-way; then the data to the disk when asked.
int anexar(int fd, const QByteArray& bytes, const QByteArray& pasta, bool descarregar)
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
    if (!descarregar && pasta.isEmpty())
        return 0;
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

void GravacaoDiario::escrever(const std::shared_ptr<Escritor>& e)
{
    for (;;) {
        e->entregue.esperar();
        int fd = -1;
        QByteArray bytes, pasta;
        bool descarregar = true, semEspera = false;
        std::uint64_t entrada = 0;
        {
            const std::lock_guard<std::mutex> trava(e->mutex);
            if (e->concluidas == e->entregues)
                return;   // a notice without an entry: the owner is gone
            entrada = e->entregues;
            fd = std::exchange(e->fd, -1);
            bytes = std::exchange(e->bytes, {});
            pasta = std::exchange(e->pasta, {});
            descarregar = e->descarregar;
            semEspera = e->semEspera;
        }
        const int erro = anexar(fd, bytes, pasta, descarregar);
        ::close(fd);
        {
            const std::lock_guard<std::mutex> trava(e->mutex);
            e->erro = erro;
            e->concluidas = entrada;
        }
        if (semEspera)
            g_semEsperaEmCurso.fetch_sub(1);
        e->concluida.avisar();
    }
}

GravacaoDiario::~GravacaoDiario()
{
    if (!m_thread.joinable())
        return;
    // An entry not waited for still gets its moment: the station's last lookup belongs in the journal.
    if (m_semEspera != 0 && !presa())
        esperar(m_semEspera, std::min<std::chrono::milliseconds>(m_espera, kGraca));
    bool ocupado = false;
    {
        std::lock_guard<std::mutex> trava(m_escritor->mutex);
        ocupado = m_escritor->concluidas != m_escritor->entregues;
    }
    m_escritor->entregue.avisar();
    // A thread stuck on the disk keeps the shared state alive by itself and ends when the write returns.
    if (ocupado)
        m_thread.detach();
    else
        m_thread.join();
}

bool GravacaoDiario::presa() const
{
    if (!m_escritor || !m_vencida)
        return false;
    std::lock_guard<std::mutex> trava(m_escritor->mutex);
    m_vencida = m_escritor->concluidas != m_escritor->entregues;
    return m_vencida;
}

void GravacaoDiario::aguardarTodas()
{
    const Relogio::time_point prazo = Relogio::now() + esperaPadrao;
    // Rare (a read of the journal) and short (an append with no flush): looked at often rather than woken.
    while (g_semEsperaEmCurso.load() > 0 && Relogio::now() < prazo && !encerramentoSolicitado())
        std::this_thread::sleep_for(std::chrono::microseconds(200));
}

QString GravacaoDiario::esperar(std::uint64_t entrada, std::chrono::milliseconds espera) const
{
    Escritor& e = *m_escritor;
    const Relogio::time_point prazo = Relogio::now() + espera;
    Relogio::time_point limite = prazo;
    bool encerrando = false;
    for (;;) {
        std::optional<int> erro;
        {
            const std::lock_guard<std::mutex> trava(e.mutex);
            // A notice may be an earlier entry's, one that ended after its wait: only this entry's count answers.
            if (e.concluidas == entrada)
                erro = e.erro;
        }
        if (erro) {
            // The notices of entries found done without a wait are taken too: none is left to pile up.
            while (e.concluida.esperar(std::chrono::milliseconds(0))) {
            }
            return *erro == 0 ? QString() : textoErroSistema(*erro);
        }
        const Relogio::time_point agora = Relogio::now();
        if (!encerrando && encerramentoSolicitado()) {
            encerrando = true;
            limite = std::min(prazo, agora + kGraca);
        }
        if (agora >= limite) {
            m_vencida = true;
            return encerrando && limite < prazo
                       ? QStringLiteral("gravação interrompida: o programa está sendo encerrado")
                       : QStringLiteral("o disco não respondeu em %1 s")
                             .arg(std::chrono::duration<double>(espera).count());
        }
        e.concluida.esperar(std::min<std::chrono::milliseconds>(kFatia, std::chrono::ceil<std::chrono::milliseconds>(limite - agora)));
    }
}

GravacaoDiario::Resultado GravacaoDiario::gravar(int fd, const QByteArray& bytes, const QString& pasta, Descarga descarga)
{
    // The entry handed over before without a wait is waited for first: this one may only follow it.
    if (m_semEspera != 0) {
        const QString erro = esperar(std::exchange(m_semEspera, 0), m_espera);
        if (!erro.isEmpty())
            return {erro, true};
    }
    if (presa())
        return {QStringLiteral("a gravação anterior ainda não terminou")};
    const int copia = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);   // the thread's own: the caller may close its descriptor
    if (copia < 0)
        return {textoErroSistema(errno)};
    if (!m_thread.joinable()) {
        try {
            auto escritor = std::make_shared<Escritor>();
            m_thread = std::thread(escrever, escritor);
            m_escritor = std::move(escritor);
        } catch (const std::system_error& falha) {
            ::close(copia);
            return {textoErroSistema(falha.code().value())};
        }
    }
    // Nothing to recover rides on it, and no new file name must reach the disk: the station goes on at once.
    const bool semEspera = descarga == Descarga::ComAProxima && pasta.isEmpty();
    Escritor& e = *m_escritor;
    std::uint64_t entrada = 0;
    {
        const std::lock_guard<std::mutex> trava(e.mutex);
        e.fd = copia;
        e.bytes = bytes;
        e.pasta = QFile::encodeName(pasta);
        e.descarregar = descarga == Descarga::Agora;
        e.semEspera = semEspera;
        entrada = ++e.entregues;
        if (semEspera) {
            m_semEspera = entrada;
            g_semEsperaEmCurso.fetch_add(1);
        }
    }
    e.entregue.avisar();
    if (semEspera)
        return {};
    return {esperar(entrada, m_espera)};
}
