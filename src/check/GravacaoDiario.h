#pragma once
#include <QByteArray>
#include <QString>

#include <chrono>
#include <cstdint>
#include <memory>

// One journal entry's way to the disk, bounded in time: the append and its fdatasync run in a thread of their own
// and the station waits at most `espera` for them. A folder on a network share that stops answering then costs one
// wait, not the station: while that write is still stuck, later entries are refused at once. An append cut short (a
// full disk) is taken back, so the file never keeps a broken entry for the next one to be glued to.
class GravacaoDiario
{
public:
    static constexpr std::chrono::seconds esperaPadrao{5};

    explicit GravacaoDiario(std::chrono::milliseconds espera = esperaPadrao) : m_espera(espera) {}

    // Appends `bytes` to the file open in `fd` (not taken over) and forces them to the disk; with `pasta`, also the
    // folder (a file just created). Empty when done, otherwise why not.
    QString gravar(int fd, const QByteArray& bytes, const QString& pasta = QString());
    // A write past its time is still running: nothing more goes to that disk for now.
    bool presa() const;

    // The journal flushes (fdatasync) of this process so far, of every journal: what the benchmarks count.
    static std::uint64_t descargas();

private:
    struct Estado;
    std::chrono::milliseconds m_espera;
    std::shared_ptr<Estado> m_presa;   // the last write that went past its time
};
