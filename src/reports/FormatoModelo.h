#pragma once
#include "reports/ModeloRelatorio.h"

#include <QByteArray>

// The stored form of a template: one JSON document (UTF-8), kept whole in REPORTS.ARQUIVO_RP. Properties left at
// their default are not written. Reading a document that is not a template of this program (an old engine's file,
// damaged bytes) raises ERelatorio.
QByteArray gravarModelo(const ModeloRelatorio& modelo);
ModeloRelatorio lerModelo(const QByteArray& documento);
