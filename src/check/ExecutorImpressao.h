#pragma once
#include <QObject>
#include <QString>

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

// The station's printing thread: runs one print at a time beside the event loop, so a port or printer that keeps
// a print waiting never holds the window. The screen logic hands it a print and hears the outcome through
// `terminado`, on its own thread, as a queued event. The work given must stop by itself: the label port within its
// time limit, and both the port and the report engine soon after the program is asked to end.
class ExecutorImpressao : public QObject
{
    Q_OBJECT
public:
    // A print: throws with the reason when it fails.
    using Trabalho = std::function<void()>;

    explicit ExecutorImpressao(QObject* parent = nullptr);
    // Waits for the print under way (see above: bounded), then ends the thread; its outcome is delivered first.
    ~ExecutorImpressao() override;

    // A print handed over and not yet delivered.
    bool ocupado() const { return m_ocupado; }
    // Starts `trabalho` on the printing thread. Only when not busy.
    void iniciar(Trabalho trabalho);
    // Waits for the print under way and delivers its outcome here, on the caller's thread, and so on for the prints
    // the outcomes start, until none is left. Used where nothing else happens meanwhile (the replay, which types
    // its next line after the last one's outcome; closing). False when the program was asked to end first.
    bool esperar();

signals:
    // The print ended: `erro` is empty when it went out, else why it did not.
    void terminado(const QString& erro);

private:
    void executar();
    void entregar();

    std::thread m_linha;
    std::mutex m_mutex;
    std::condition_variable m_sinal;
    Trabalho m_trabalho;        // handed over, not yet taken by the thread
    bool m_temResultado = false;
    QString m_erro;
    bool m_parar = false;
    bool m_ocupado = false;     // the event loop's side: a print handed over, its outcome not delivered
};
