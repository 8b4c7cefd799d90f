#pragma once
#include "check/ResumoTurno.h"

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>
#include <array>
#include <optional>

class Connection;

// A workstation as the supervisor sees it: its shift so far and what it is doing now.
struct EstacaoPainel
{
    enum class Estado { Conferindo, Ociosa, Parada };
    ResumoEstacao turno;
    Estado estado = Estado::Parada;
};

// A pending print with the order's customer, for the supervisor to find the box.
struct ImpressaoPendentePainel
{
    ImpressaoPendente impressao;
    QString estacao, cliente;
};

// The day of the whole warehouse: the database's figures (orders stamped today, the backlog) and the journals'
// (per workstation, as --resumo-turno computes them).
struct ResumoPainel
{
    QDateTime geradoEm;
    int conferidosHoje = 0;
    std::array<int, 24> porHora{};            // orders stamped today in each hour
    int aguardandoConferencia = 0;            // invoiced e-commerce orders not checked yet, at most the limit below
    bool aguardandoAlemDoLimite = false;      // and there are more
    std::optional<double> mediaSegundos;      // lookup to completion, every workstation's journals of today
    QMap<QString, int> recusas;               // "PEDIDO <kind>" / "CAIXA <kind>" -> how many, every workstation
    QList<ImpressaoPendentePainel> impressoesPendentes;
    QList<EstacaoPainel> estacoes;
};

// The backlog is counted up to this many orders.
constexpr int kLimiteAguardando = 5000;

// A workstation without a journal entry for this long is taken as stopped, even while it holds its journal.
constexpr int kMinutosSemEntradaParada = 10;

// Reads the figures of the day of `agora`: the database's in one read-only transaction on `conexao`, the journals
// of the folder `pasta` and of the reserve folder `reserva` (none when empty) through `turnos`, which keeps what
// it read for the next call. Throws DbError when the database cannot answer.
ResumoPainel calcularResumoPainel(Connection& conexao, ResumosTurno& turnos, const QString& pasta,
                                  const QString& reserva, const QDateTime& agora);
