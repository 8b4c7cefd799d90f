#pragma once
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

// The station's scan journal: every accepted or refused order, every unit-box scan outcome, completion,
// "F2 - Desistir", resumption, reprints and closing, appended to one file per workstation and day
// (Conferencia/<estação>-<aaaa-mm-dd>.txt in the installation folder) and forced to disk before the banner shows.
// The file is a replay script: each event is one comment line ("#", then time, event, order, result and message
// separated by tabs) followed, when the operator typed something, by the line to type again. The database stays the
// record of truth: a journal that cannot be written is told once in an error box and checking goes on.
class DiarioConferencia
{
public:
    // Events, as written in the comment lines.
    static constexpr const char* Pedido = "PEDIDO";           // lookup; result OK (message: units ordered) or refusal
    static constexpr const char* Caixa = "CAIXA";             // unit-box scan; result OK or the refusal's kind
    static constexpr const char* Conclusao = "CONCLUSAO";     // OK: order stamped; JA_CONFERIDO: another station was first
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

    // An order accepted and neither completed nor abandoned afterwards: what a restart may resume.
    struct Interrompida
    {
        QString pedido, rastreio;
        QList<QPair<QString, QString>> leituras;   // each scan typed and its result then, in order
        int volumesLidos = 0, volumesPedido = 0;
    };

    // `pasta` is the journal folder (created when missing), `estacao` the workstation's name in the file names.
    explicit DiarioConferencia(const QString& pasta, const QString& estacao);
    ~DiarioConferencia();
    DiarioConferencia(const DiarioConferencia&) = delete;
    DiarioConferencia& operator=(const DiarioConferencia&) = delete;

    // The installation's journal folder and this workstation's name.
    static QString pastaPadrao();
    static QString estacaoPadrao();

    // Appends the entry (its time taken now) and flushes it to the disk. Never throws.
    void registrar(Entrada entrada);

    // The last order of this workstation's journals (its two newest days), when it was left in the middle.
    std::optional<Interrompida> conferenciaInterrompida() const;

    QString arquivo(const QDate& dia) const;
    static QList<Entrada> ler(const QString& arquivo);

private:
    bool abrir(const QDate& dia);
    void falhou(const QString& motivo);

    QString m_pasta, m_estacao;
    int m_fd = -1;
    QDate m_diaAberto;
    bool m_avisado = false;
};
