#pragma once
#include <QString>
#include <QStringList>
#include <functional>

// The key fields the activity log names a table's records by, first rule that gives any: the fixed list of the
// ERP's tables whose keys the log has always used; the primary key the database catalogue declares
// (`chavePrimaria`, given the table name in upper case); the fields of the record set's current index
// (`indiceDoConjunto`, "A;B").
QStringList camposChaveLog(const QString& tabela, const std::function<QStringList(const QString&)>& chavePrimaria,
                           const QString& indiceDoConjunto);

// The fixed list alone (empty for a table it does not hold); names compared ignoring case.
QStringList camposChaveFixos(const QString& tabela);
