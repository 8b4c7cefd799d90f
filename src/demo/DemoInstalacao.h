#pragma once
#include <QString>

// Writes a demo installation into `pasta`: Parametros.ini, bdados/demo.fdb (the schema plus one order for each
// lookup outcome with its unit-box labels) and demo-scans.txt for the replay. `pedidosExtras` random ready orders
// are added for scale tests. Throws on failure.
void criarDemo(const QString& pasta, int pedidosExtras);

// Adds `quantidade` ready orders (two sizes each, with their labels) to an existing database.
void adicionarPedidosAleatorios(const QString& caminhoBanco, int quantidade);
