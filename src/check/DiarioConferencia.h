#pragma once
#include "check/ArquivoDiario.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <functional>
#include <memory>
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
// (Conferencia/<estação>-<aaaa-mm-dd>.txt in the installation folder). An entry with work a restart takes up again
// (a box counted, a stamp, a print, a decision) is forced to disk before the banner shows; a lookup or a refused box
// goes with the next one forced there.
// The file is a replay script: each event is one comment line ("#", then time, event, order, result and message
// separated by tabs) followed, when the operator typed something, by the line to type again. An entry cut by a crash
// is followed by a line "#" and never read. When the journal folder cannot be written (a full disk, a share that
// stopped answering), the day's entries go on in a reserve journal on this workstation's own disk, told once in an
// error box; readers take each day's reserve after its journal. The database stays the record of truth: when neither
// can be written, that is told once and checking goes on. The journal itself shows nothing: each entry says where it
// went, and the screen tells the operator.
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
    static constexpr const char* Dispensa = "DISPENSA";       // a pending print taken off the list by the operator
    static constexpr const char* Fechamento = "FECHAMENTO";   // the station closed

    struct Entrada
    {
        QDateTime tempo;
        QString evento, pedido, resultado, mensagem;
        QString leitura;   // the line typed, empty for events without one
        bool operator==(const Entrada&) const = default;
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
        QString impressaoDatada;                   // the first print due: its date was written with the stamp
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
        // The first print due: its date in the database was written with the stamp, so it tells nothing of whether
        // that print went out.
        QString impressaoDatada;
    };

    // Where an entry went. `aviso` is what the operator must be told, given once per kind (the first entry that went
    // to the reserve, the first that went nowhere), empty otherwise.
    struct Gravacao
    {
        enum class Destino { Diario, Reserva, Nenhum };
        Destino destino = Destino::Diario;
        QString aviso;
    };

    // What a read left out: lines that are neither entries, their scans nor the marks the writer puts (garbage a
    // broken disk left, a line longer than any entry).
    struct Ignorado
    {
        qint64 bytes = 0, linhas = 0;
    };
    // No entry nor scan is longer: a longer line is skipped as it is read, never held.
    static constexpr qint64 linhaMaxima = 64 * 1024;

    // A print of a checked order that did not go out (failed, or never sent) and was neither reprinted nor
    // dismissed since.
    struct ImpressaoPendente
    {
        QString pedido;
        QString passo;     // ETIQUETA or DOCUMENTO
        QString motivo;    // why it is pending
        QDateTime tempo;   // when that was known
    };

    // `pasta` is the journal folder (created when missing), `estacao` the workstation's name in the file names,
    // `reserva` the reserve journal's folder (none when empty).
    DiarioConferencia(const QString& pasta, const QString& estacao, const QString& reserva = QString());
    ~DiarioConferencia();
    DiarioConferencia(const DiarioConferencia&) = delete;
    DiarioConferencia& operator=(const DiarioConferencia&) = delete;

    // The installation's journal folder and this workstation's name (its host name, made safe for a file name).
    static QString pastaPadrao();
    static QString estacaoPadrao();
    // The reserve folder of this installation: under $XDG_STATE_HOME (~/.local/state), named after the
    // installation folder, so that two installations of one workstation never share it.
    static QString pastaReservaPadrao();
    // The reserve folder of the installation `instalacao` under the state folder `estado`.
    static QString pastaReserva(const QString& estado, const QString& instalacao);
    // This installation's journal for this workstation (`sufixo` after its name: a replay's own journal).
    static std::unique_ptr<DiarioConferencia> daEstacao(const QString& sufixo = QString());
    static QString nomeSeguro(const QString& nomeMaquina);

    // Makes this object the journal's only writer while it lives: an exclusive lock on <estação>.trava beside the
    // journals (holding the process id) and one beside the reserve journals. Throws EDiarioOcupado naming the
    // process that holds either. Where the journal lives the lock may be impossible (a folder nobody may write):
    // then the day goes to the reserve, under its lock; when neither can be locked, throws std::runtime_error naming
    // the folders, since a station that cannot keep others off its journal does not start.
    void bloquear();
    // Whether a process holds the journal of the workstation `estacao` in the folder `pasta` (the lock above). The
    // probe holds a shared lock for a moment only.
    static bool emUso(const QString& pasta, const QString& estacao);

    // Appends the entry (its time taken now) and flushes it to the disk as said above. Never throws.
    Gravacao registrar(Entrada entrada);
    // Entries that belong together (a box and the stamp it leads to), in one append and one flush, all with one time.
    Gravacao registrar(const QList<Entrada>& entradas);

    // The last order of this workstation's journals (its two newest days), when it was left in the middle.
    std::optional<Interrompida> conferenciaInterrompida() const;
    // The completions in doubt of the same two days, oldest first.
    QList<ConclusaoEmDuvida> conclusoesEmDuvida() const;
    // What the two readings above could not read, one note per file not told before.
    QStringList avisosDeLeitura();
    // The prints pending in the same two days, oldest first: every print due at a journalled completion, failed
    // print and failed reprint, until a later print or reprint of it went out or it was dismissed.
    QList<ImpressaoPendente> impressoesPendentes() const;

    QString arquivo(const QDate& dia) const;
    // Empty without a reserve folder.
    QString arquivoReserva(const QDate& dia) const;
    // The days this workstation journalled (in the journal folder or the reserve), oldest first.
    QList<QDate> dias() const;
    // A scan as the journal writes it, so that replaying the line types back exactly what was scanned: a backslash
    // is "\\", a control character (tab, NUL, ESC...) "\xHH", and a text that the replay would take for a comment
    // or a key ("#...", "F2", "F3") starts with "\". The fields of the comment lines are written the same way.
    static QString escapar(const QString& texto);
    // The text typed for a line of a replay script that is not a comment nor a key.
    static QString desescapar(const QString& linha);
    // The stamp's text in a CARIMBO entry (and an entry's time), to the millisecond the database keeps, and back
    // (invalid for any other text).
    static QString textoCarimbo(const QDateTime& carimbo);
    static QDateTime lerCarimbo(QStringView texto);
    // Events followed by the line typed.
    static bool comLeitura(const QString& evento);
    // Each whole entry of a journal file, in order, as the file is read; gives what was left out.
    static Ignorado percorrer(const QString& arquivo, const std::function<void(const Entrada&)>& entrada);
    // A day's entries: its journal's, then its reserve's, but for the one entry both may hold (its write to the
    // journal went past its time, so it went to the reserve too, and may have reached the journal afterwards).
    static Ignorado percorrerDia(const QString& arquivo, const QString& reserva,
                                 const std::function<void(const Entrada&)>& entrada);
    // Whether the reserve journal's first entry may also be the journal's last (its first line says so).
    static bool reservaIncerta(const QString& reserva);
    static QList<Entrada> ler(const QString& arquivo);
    static QList<Entrada> lerDia(const QString& arquivo, const QString& reserva);
    // The note about the part of `arquivo` that a read left out.
    static QString avisoIgnorado(const QString& arquivo, const Ignorado& ignorado);

    // The entries of this workstation's two newest days (an order may go past midnight), oldest first, as read.
    void percorrerRecentes(const std::function<void(const Entrada&)>& entrada) const;

private:
    // The first line of a reserve journal whose first entry may also be the last of the day's journal.
    static constexpr char marcaReservaIncerta[] = "#~\n";

    int travar(const QString& pasta, QString& motivo) const;
    bool naReserva(const QDate& dia);
    static QString avisar(const QString& mensagem, bool& avisado);

    QString m_pasta, m_estacao, m_reserva;
    int m_trava = -1, m_travaReserva = -1;
    // Why the journal folder could not be locked (bloquear): the entries go to the reserve, whose lock this holds.
    QString m_semTrava;
    // The files whose unread part was noted already, and the notes not yet taken.
    mutable QStringList m_lidosComFalha, m_avisosDeLeitura;
    ArquivoDiario m_principal, m_arquivoReserva;
    // Once a day's entry went to the reserve, the rest of that day follows it, so that reading the journal, then
    // the reserve, keeps the entries in order.
    QDate m_diaConsultado;
    bool m_diaNaReserva = false;
    bool m_avisadoPrincipal = false, m_avisadoReserva = false;
};
