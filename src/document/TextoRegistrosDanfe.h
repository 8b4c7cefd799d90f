#pragma once
#include <QString>

class RecordSet;

// The document records as text, one NAME=value a line: each header field in record order, then each item field as
// ITENS[n].NAME=value and each additional-information line as DADOS_ADICIONAIS[n].INFORMACAO=value (n from 1).
// Values as stored, with \\ for a backslash, \n for a line feed and \r for a carriage return, so each field stays on
// its own line. What "varnek --danfe-dados" prints, and what the sample tests compare.
QString textoRegistrosDanfe(RecordSet& cdsDados);
