#pragma once
#include "startup/DiretorioRegistros.h"

#include <QByteArray>

// The directory's text: a JSON array of companies ("codigo", "nome", "bancos") whose "bancos" hold the entries
// ("id", "host", "password", "type", "description", "parent"). Every key must be there with a value of its kind
// (integers for "codigo", "id" and "parent", an array for "bancos", texts for the rest); otherwise throws
// EDiretorioError naming the key and where it is.
TInfoList lerEmpresasDiretorio(const QByteArray& texto);
