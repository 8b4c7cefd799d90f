#pragma once
#include <QIODevice>
#include <QString>
#include <QTextStream>

// "varnek --codificar-diretorio JSON_FILE [S]": the directory answer a site serves, from its JSON list of companies,
// scrambled from key position S (default 0) and written to `saida`. The JSON must be what the station accepts; a
// file it would refuse, an S outside 0..4095 or an unreadable file is told on err. Returns the exit code: 0 when
// written, 1 otherwise.
int codificarDiretorioMain(const QString& arquivoJson, const QString& inicio, QIODevice& saida, QTextStream& err);
