#pragma once
#include <QString>

class RecordSet;

// Leaves the record set open and empty, ready to be filled again: every record is deleted (the nested record sets of
// each record first, recursively, so no detail record survives), or a closed set is created from its field
// definitions; `indice`, when not empty, becomes its index ("A;B;C"); the change log is switched on or off by
// `registraAlteracoes`. A filter that was on is switched off for the deletion and on again at the end.
void preparaDataSet(RecordSet& dataSet, const QString& indice, bool registraAlteracoes);

// The number of records of an open record set; 0 when it is not open.
int quantidadeRegistros(const RecordSet& dataSet);
