#pragma once
#include <QList>
#include <QString>
#include <QStringList>

class RecordSet;

// One activity-log entry, before the writer cuts its values to the kept lengths.
struct EntradaLog
{
    QString chave, tabela, campo, antes, depois;
    bool operator==(const EntradaLog&) const = default;
};

// The entries for the pending changes of `conjunto`, a record set of table `tabela` whose records are named by
// `camposChave`: "EXCLUIDO" / "INSERIDO" for removed and new records, one entry per field whose text changed for
// edited ones. ITENSPV_EMBALAGEM, LANCTO and FICHA_CORTE_ATU_SETOR describe new and removed records their own way.
QList<EntradaLog> entradasLog(const QString& tabela, const RecordSet& conjunto, const QStringList& camposChave);
