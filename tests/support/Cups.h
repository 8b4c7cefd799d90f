#pragma once
#include <QByteArray>
#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

// A private CUPS scheduler for a test: its own configuration, spool and socket in a temporary folder, so a test never
// touches the machine's printers and tests may run side by side. While it runs, this process (libcups, and lp or
// lpadmin started from it) talks to it through CUPS_SERVER. The constructor returns once the scheduler answers and
// throws std::runtime_error when it does not; the destructor stops it by its PID and restores CUPS_SERVER.
class CupsTeste
{
public:
    CupsTeste();
    ~CupsTeste();
    CupsTeste(const CupsTeste&) = delete;
    CupsTeste& operator=(const CupsTeste&) = delete;

    // The scheduler's socket, as CUPS_SERVER names it.
    QString servidor() const;

    // lpadmin -p nome -v uri -E, plus any extra arguments (a model, options).
    void adicionarFila(const QString& nome, const QString& uri, const QStringList& extras = {});

    // Runs a CUPS command-line tool (lpadmin, cupsreject, cupsdisable ...) against this scheduler; throws with the
    // tool's output when it fails.
    void executar(const QString& programa, const QStringList& argumentos);

    // The scheduler's error log, for the message of a failing test.
    QString registro() const;

    // A print job as the scheduler lists it.
    struct Trabalho {
        int id = 0;
        QString titulo;
        int estado = 0;   // ipp_jstate_t: 9 completed, 8 aborted, 7 cancelled
        bool concluido() const { return estado == 9; }
    };
    // Every job of a queue, finished ones included, oldest first.
    QList<Trabalho> trabalhos(const QString& fila) const;
    // Waits until the queue holds at least `quantos` finished jobs (completed, aborted or cancelled) and returns all
    // its jobs; throws std::runtime_error with the scheduler's log when they do not finish within timeoutMs.
    QList<Trabalho> aguardarTrabalhosTerminados(const QString& fila, int quantos, int timeoutMs = 30000) const;

private:
    QTemporaryDir m_pasta;
    QProcess m_cupsd;
    QByteArray m_servidorAnterior;
    bool m_haviaServidor = false;
};

// A network printer as CUPS's socket backend reaches one (raw TCP, the way label printers listen on port 9100), on
// 127.0.0.1 and a free port: each connection is one job, complete when the sender closes it.
class ImpressoraSocket
{
public:
    ImpressoraSocket();
    ~ImpressoraSocket();
    ImpressoraSocket(const ImpressoraSocket&) = delete;
    ImpressoraSocket& operator=(const ImpressoraSocket&) = delete;

    // "socket://127.0.0.1:PORT", the device URI of a queue that prints here.
    QString uri() const;

    // The bytes of the next complete job; throws std::runtime_error when none is complete within timeoutMs.
    QByteArray proximoTrabalho(int timeoutMs = 15000);

private:
    void atender();

    int m_escuta = -1;
    quint16 m_porta = 0;
    std::mutex m_mutex;
    std::condition_variable m_chegou;
    std::deque<QByteArray> m_trabalhos;
    std::thread m_atendente;
};
