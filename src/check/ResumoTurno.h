#pragma once
#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <memory>
#include <optional>

// A label or document of an order this workstation stamped that has not come out: its print or its last reprint
// failed (`erro` says why), or it was not sent or not finished (empty `erro`), and no reprint of it succeeded since,
// at any workstation.
struct ImpressaoPendente
{
    QString pedido, impressao, erro;   // impressao: ETIQUETA or DOCUMENTO
};

// A workstation's shift from its scan journal of one day.
struct ResumoEstacao
{
    QString estacao;
    int pedidos = 0;                          // orders completed
    int volumes = 0;                          // unit boxes accepted
    std::optional<double> pedidosPorHora;     // orders over the time from the first entry to the last
    QMap<QString, int> recusas;               // "PEDIDO <kind>" or "CAIXA <kind>" -> how many
    std::optional<double> medianaSegundos;    // from an order's acceptance to its completion
    QList<double> duracoesSegundos;           // each of those times, in journal order
    double maiorIntervaloSegundos = 0;        // longest time between two journal entries
    QString aviso;                            // the part of its journals that could not be read, when any
    QDateTime ultimaEntrada;                  // invalid without entries
    QString pedidoAtual;                      // accepted and neither completed nor given up at the last entry
    bool fechada = false;                     // the last entry closed the station
    QString ultimaMensagem;                   // the last outcome the operator was shown
    QList<ImpressaoPendente> impressoesPendentes;
};

// Every workstation that journalled `dia` in the journal folder `pasta` or in the reserve folder `reserva` (none
// when empty), by name. A reprint journalled by any of them settles the pending print of every one.
QList<ResumoEstacao> resumirTurno(const QString& pasta, const QString& reserva, const QDate& dia);

// The same, asked again and again (the supervisor's panel): of each journal, only what it gained since the previous
// call is read; one whose files kept their size and time of last change is not even opened.
class ResumosTurno
{
public:
    ResumosTurno();
    ~ResumosTurno();
    ResumosTurno(const ResumosTurno&) = delete;
    ResumosTurno& operator=(const ResumosTurno&) = delete;

    QList<ResumoEstacao> resumir(const QString& pasta, const QString& reserva, const QDate& dia);

private:
    // A file as the system describes it. The inode too: a file put in the place of another of the same size within
    // one tick of the file clock keeps size and time.
    struct Arquivo
    {
        qint64 tamanho = -1, alteradoNs = 0;
        quint64 dispositivo = 0, inode = 0;
        bool operator==(const Arquivo&) const = default;
    };
    struct Marca
    {
        Arquivo principal, reserva;
        bool operator==(const Marca&) const = default;
    };
    static Arquivo descrever(const QString& caminho);
    struct Guardado;
    QHash<QString, std::shared_ptr<Guardado>> m_guardados;   // by journal file
};
