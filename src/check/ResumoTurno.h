#pragma once
#include <QDate>
#include <QList>
#include <QMap>
#include <QString>
#include <optional>

// A workstation's shift from its scan journal of one day.
struct ResumoEstacao
{
    QString estacao;
    int pedidos = 0;                          // orders completed
    int volumes = 0;                          // unit boxes accepted
    std::optional<double> pedidosPorHora;     // orders over the time from the first entry to the last
    QMap<QString, int> recusas;               // "PEDIDO <kind>" or "CAIXA <kind>" -> how many
    std::optional<double> medianaSegundos;    // from an order's acceptance to its completion
    double maiorIntervaloSegundos = 0;        // longest time between two journal entries
    QString aviso;                            // the part of its journals that could not be read, when any
};

// Every workstation that journalled `dia` in the journal folder `pasta` or in the reserve folder `reserva` (none
// when empty), by name.
QList<ResumoEstacao> resumirTurno(const QString& pasta, const QString& reserva, const QDate& dia);
