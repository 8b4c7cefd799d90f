#pragma once
#include "check/GravacaoDiario.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <stdexcept>

// Another process of this installation folder and workstation holds the journal.
class EDiarioOcupado : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The station's scan journal: every accepted or refused order, every unit-box scan outcome, completion,
// "F2 - Desistir", resumption, reprints and closing, appended to one file per workstation and day
// (Conferencia/<estação>-<aaaa-mm-dd>.txt in the installation folder) and forced to disk before the banner shows.
// The file is a replay script: each event is one comment line ("#", then time, event, order, result and message
// separated by tabs) followed, when the operator typed something, by the line to type again. An entry cut by a crash
// is followed by a line "#" and never read. The database stays the
// record of truth: a journal that cannot be written is told once in an error box and checking goes on.
class DiarioConferencia
{
public:
    // Events, as written in the comment lines.
    static constexpr const char* Pedido = "PEDIDO";           // lookup; result OK (message: units ordered) or refusal
    static constexpr const char* Caixa = "CAIXA";             // unit-box scan; result OK or the refusal's kind
    static constexpr const char* Carimbo = "CARIMBO";         // about to stamp: result the prints due, message the stamp
    static constexpr const char* Conclusao = "CONCLUSAO";     // OK: order stamped; JA_CONFERIDO: another station was first
    static constexpr const char* Envio = "ENVIO";             // a print about to be sent (result ETIQUETA or DOCUMENTO)
    static constexpr const char* Impressao = "IMPRESSAO";     // result ETIQUETA or DOCUMENTO; message empty or the error
    static constexpr const char* Desistencia = "DESISTENCIA"; // "F2 - Desistir", or a resumption declined
    static constexpr const char* Retomada = "RETOMADA";       // journalled scans applied again at start
    static constexpr const char* Reimpressao = "REIMPRESSAO"; // result ETIQUETA or DANFE; message empty or the error
    static constexpr const char* Fechamento = "FECHAMENTO";   // the station closed

    struct Entrada
    {
        QDateTime tempo;
        QString evento, pedido, resultado, mensagem;
        QString leitura;   // the line typed, empty for events without one
    };

    // An order accepted and neither finished nor abandoned afterwards: what a restart may resume or finish.
    struct Interrompida
    {
        // Where it stopped: scanning; between the stamp's announcement and its confirmation (the database says
        // whether it was written); or stamped with prints not yet sent.
        enum class Fase { Leitura, Gravacao, Impressao };
        QString pedido, rastreio;
        QList<QPair<QString, QString>> leituras;   // each scan typed and its result then, in order
        int volumesLidos = 0, volumesPedido = 0;
        Fase fase = Fase::Leitura;
        QDateTime carimbo;                         // the stamp announced (from Gravacao on)
        QStringList impressoesPendentes;           // ETIQUETA, DOCUMENTO: the steps not journalled yet
        QStringList impressoesIncertas;            // of those, the ones being sent when the station stopped
    };

    // A completion announced (CARIMBO) and never confirmed nor refused for its order afterwards: its transaction
    // failed, perhaps after the database had committed it (the connection lost during the commit). The stamp in the
    // database tells: when it is the one announced, the order is checked and its prints are due.
    struct ConclusaoEmDuvida
    {
        QString pedido;
        QDateTime carimbo;
        QStringList impressoes;   // the prints due then: ETIQUETA, DOCUMENTO
        QStringList incertas;     // of those, the ones that may have gone out already
        bool confirmada = false;  // its completion is journalled: only the prints are left
    };

    // `pasta` is the journal folder (created when missing), `estacao` the workstation's name in the file names.
    explicit DiarioConferencia(const QString& pasta, const QString& estacao);
    ~DiarioConferencia();
    DiarioConferencia(const DiarioConferencia&) = delete;
    DiarioConferencia& operator=(const DiarioConferencia&) = delete;

    // The installation's journal folder and this workstation's name (its host name, made safe for a file name).
    static QString pastaPadrao();
    static QString estacaoPadrao();
    static QString nomeSeguro(const QString& nomeMaquina);

    // Makes this object the journal's only writer while it lives (an exclusive lock on <estação>.trava beside the
    // journals, holding the process id). Throws EDiarioOcupado naming the process that holds it. A folder where the
    // lock cannot be made is left to the writing's own error.
    void bloquear();

    // Appends the entry (its time taken now) and flushes it to the disk. Never throws.
    void registrar(Entrada entrada);

    // The last order of this workstation's journals (its two newest days), when it was left in the middle.
    std::optional<Interrompida> conferenciaInterrompida() const;
    // The completions in doubt of the same two days, oldest first.
    QList<ConclusaoEmDuvida> conclusoesEmDuvida() const;

    QString arquivo(const QDate& dia) const;
    // A scan as the journal writes it, so that replaying the line types back exactly what was scanned: a backslash
    // is "\\", a control character (tab, NUL, ESC...) "\xHH", and a text that the replay would take for a comment
    // or a key ("#...", "F2", "F3") starts with "\". The fields of the comment lines are written the same way.
    static QString escapar(const QString& texto);
    // The text typed for a line of a replay script that is not a comment nor a key.
    static QString desescapar(const QString& linha);
    // The stamp's text in a CARIMBO entry, to the millisecond the database keeps.
    static QString textoCarimbo(const QDateTime& carimbo);
    static QList<Entrada> ler(const QString& arquivo);

private:
    QList<Entrada> entradasRecentes() const;
    bool abrir(const QDate& dia);
    void falhou(const QString& motivo);

    QString m_pasta, m_estacao;
    int m_fd = -1;
    int m_trava = -1;
    GravacaoDiario m_gravacao;
    bool m_pastaPorSincronizar = false;   // the file was just created
    bool m_quebraPendente = false;        // the file ends inside a line
    QDate m_diaAberto;
    bool m_avisado = false;
};
