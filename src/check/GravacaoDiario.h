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
    // write-back) for an entry that holds no work to recover.
    enum class Descarga { Agora, ComAProxima };

    // Appends `bytes` to the file open in `fd` (not taken over) and, `Agora`, forces them to the disk; with `pasta`,
    // also the folder (a file just created: always forced). Empty when done, otherwise why not.
    QString gravar(int fd, const QByteArray& bytes, const QString& pasta = QString(), Descarga descarga = Descarga::Agora);
    // A write past its time is still running: nothing more goes to that disk for now.
    bool presa() const;

    // The journal flushes (fdatasync) of this process so far, of every journal: what the benchmarks count.
    static std::uint64_t descargas();

private:
    struct Escritor;
    static void escrever(const std::shared_ptr<Escritor>& escritor);

    std::chrono::milliseconds m_espera;
    std::shared_ptr<Escritor> m_escritor;   // shared with its thread, which may outlive this object
    std::thread m_thread;
};
