#pragma once
#include <QByteArray>

// The contents of a PDF stream compressed for /FlateDecode. The fastest level: the higher ones cost several times
// as much for a few percent of a file of some tens of kilobytes.
QByteArray comprimirFluxoPdf(const QByteArray& dados);
