#pragma once
#include <QByteArray>
#include <QString>

// Raw jobs on the local print server (CUPS): the bytes reach the printer as sent, no filter in between.

// True when the print server answers and has a printer or class of exactly this name. Asks the server only, never
// the network, so a name that is no queue costs one local round trip.
bool filaImpressaoExiste(const QString& fila);

// Sends the bytes as one raw job; throws EPortaError (named after porta) with the server's reason when it is refused.
void enviarParaFila(const QString& porta, const QString& fila, const QByteArray& bytes);
