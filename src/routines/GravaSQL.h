#pragma once
#include <QString>

class Query;

// Writes a query's statement for diagnosis to "<installation folder>/SQL/<nome>.sql", replacing an older file: the
// statement text and, when it has parameters, two empty lines, "--Parametros usados na consulta: " and one line
// "--NAME: value" per parameter (a line already in the file, ignoring case, is not repeated). Queries have no name of
// their own, so an empty `nome` writes "consulta.sql". The folder is created when missing; any failure to create or
// write is ignored, since the dump must never disturb the work it describes. The file is Windows-1252 text, the
// database's own code page.
void gravaSQL(const Query& consulta, const QString& nome);
