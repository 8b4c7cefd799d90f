/*
 * Empties or creates record sets so they can be filled again, and counts their records.
 * preparaDataSet either deletes every record of an open set or creates a closed one, then sets its
 * index and its change log.
 */
#include "routines/DataSetRotinas.h"

#include "platform/dataset/RecordSet.h"

namespace {

// Deletes every record, visible or filtered out, after emptying the nested record sets of each one the same way.
void apagaRegistros(RecordSet& dataSet)
{
    // The filter is lifted so records it hides are deleted too, and it is restored at the end.
    const bool filtrado = dataSet.filtered();
    if (filtrado)
        dataSet.setFiltered(false);
    // A pending edit or insert is discarded before any deletion.
    if (dataSet.state() == RecordSet::State::Edit || dataSet.state() == RecordSet::State::Insert)
        dataSet.cancel();

    QStringList camposAninhados;
    for (const FieldDef& campo : dataSet.fieldDefs())
        if (campo.type == FieldType::DataSet)
            camposAninhados << campo.name;

    // Always deletes the first record, so the loop does not depend on the cursor position; that
    // record's nested sets are emptied first so no detail record is left behind.
    while (!dataSet.isEmpty()) {
        dataSet.first();
        for (const QString& campo : camposAninhados)
            apagaRegistros(*dataSet.nested(campo));
        dataSet.remove();
    }

    if (filtrado)
        dataSet.setFiltered(true);
}

} // namespace

void preparaDataSet(RecordSet& dataSet, const QString& indice, bool registraAlteracoes)
{
    if (dataSet.isActive())
        apagaRegistros(dataSet);
    else
        dataSet.createDataSet();
    if (!indice.isEmpty())
        dataSet.setIndexFieldNames(indice);
    dataSet.setLogChanges(registraAlteracoes);
}

int quantidadeRegistros(const RecordSet& dataSet)
{
    return dataSet.isActive() ? dataSet.recordCount() : 0;
}
