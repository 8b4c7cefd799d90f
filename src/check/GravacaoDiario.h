#pragma once
#include <QByteArray>
#include <QString>

#include <chrono>
#include <cstdint>
#include <memory>
#include <thread>

// One journal file's way to the disk, bounded in time: the appends and their fdatasync run on a writer thread of
// this object's own (started with its first entry) and the station waits at most `espera` for each. A folder on a
// network share that stops answering then costs one wait, not the station: while that write is still stuck, later
// entries are refused at once. An append cut short (a full disk) is taken back, so the file never keeps a broken
// entry for the next one to be glued to. The program asked to end (SIGINT, SIGTERM) cuts a wait within moments.
// An entry that holds no work to recover is not waited for: the next entry (or a read) waits for it first, and
// learns of its failure, so entries still reach the file one at a time and in order.
class GravacaoDiario
{
public:
    static constexpr std::chrono::seconds esperaPadrao{5};

    explicit GravacaoDiario(std::chrono::milliseconds espera = esperaPadrao) : m_espera(espera) {}
    // Never waits for a stuck write: its thread is left to end by itself when the disk answers.
    ~GravacaoDiario();
    GravacaoDiario(const GravacaoDiario&) = delete;
    GravacaoDiario& operator=(const GravacaoDiario&) = delete;

    // When an append reaches the disk: forced there now, or with the next forced one (or the system's own
    // write-back) for an entry that holds no work to recover, whose append the station does not wait for either:
    // lost with a crash right after it, it costs nothing but its record.
    enum class Descarga { Agora, ComAProxima };

    // How an entry ended: `erro` empty when it was written (or, `ComAProxima`, handed over); otherwise
    // why not, and whether the entry handed over before it without a wait failed too (`anteriorPerdida`): that
    // one then goes wherever this one goes, before it.
    struct Resultado
    {
        QString erro;
        bool anteriorPerdida = false;
    };

    // Appends `bytes` to the file open in `fd` (not taken over) and, `Agora`, forces them to the disk; with `pasta`,
    // also the folder (a file just created: always forced and waited for).
    Resultado gravar(int fd, const QByteArray& bytes, const QString& pasta = QString(),
                     Descarga descarga = Descarga::Agora);
    // Waits until every entry of this process handed over without a wait is done (at most `esperaPadrao`, less
    // when the program is asked to end): a read of a journal then holds them.
    static void aguardarTodas();
    // A write past its time is still running: nothing more goes to that disk for now.
    bool presa() const;

    // The journal flushes (fdatasync) of this process so far, of every journal: what the benchmarks count.
    static std::uint64_t descargas();

private:
    struct Escritor;
    static void escrever(const std::shared_ptr<Escritor>& escritor);
    // Waits for the entry numbered `entrada` within `espera`: empty when it was written, otherwise why not.
    QString esperar(std::uint64_t entrada, std::chrono::milliseconds espera) const;

    std::chrono::milliseconds m_espera;
    std::uint64_t m_semEspera = 0;   // the entry handed over without a wait, until its outcome is taken
    mutable bool m_vencida = false;  // a wait ran past its time: that entry may still be on its way
    std::shared_ptr<Escritor> m_escritor;   // shared with its thread, which may outlive this object
    std::thread m_thread;
};
