#pragma once
#include <QString>

// The address of a service under a configured base address: `caminho` (a path relative to the base, with or
// without a query of its own) joined to the base's path with one "/", and the base's query kept after it, joined
// with the path's own query ("https://s.example/api?cliente=7" and "log/listar?x=1" make
// "https://s.example/api/log/listar?cliente=7&x=1"). A fragment of the base is dropped.
QString enderecoServico(const QString& base, const QString& caminho);
