#pragma once
#include <QString>
#include <functional>

// Told how many of the random orders are written so far.
using ProgressoPedidos = std::function<void(qint64 feitos)>;

// Writes a demo installation into `pasta`: Parametros.ini, bdados/demo.fdb (the schema plus one order for each
// lookup outcome with its unit-box labels) and demo-scans.txt for the replay. `pedidosExtras` random ready orders
// are added for scale tests, telling `progresso` as they go. Throws on failure.
void criarDemo(const QString& pasta, int pedidosExtras, const ProgressoPedidos& progresso = {});

// Adds `quantidade` ready orders (two sizes each, with their labels) to an existing database.
void adicionarPedidosAleatorios(const QString& caminhoBanco, int quantidade, const ProgressoPedidos& progresso = {});
