#pragma once
#include "platform/FieldType.h"
#include "platform/dataset/RecordSet.h"
#include "platform/db/Query.h"

#include <QList>
#include <functional>

// What one pending change needs written: the statement (values bound, none pasted into the text) and whether it
// must find its record (updates and deletes locate it by the key; finding none means another station changed it).
struct AtualizacaoRegistro {
    Query instrucao;
    bool exigeRegistro = false;
};

// The statements that write `mudancas` of a record set with fields `campos` to `tabela`. Key fields locate the
// record by their values as loaded (null keys with "is null"); an update writes the fields whose value changed, a
// changed key included (left out, the new key would be lost without notice); an insert the fields with a value.
// An update that changes nothing gives no statement.
QList<AtualizacaoRegistro> instrucoesAtualizacao(Connection* conexao, const QString& tabela,
                                                 const QList<FieldDef>& campos,
                                                 const QVector<RecordSet::Change>& mudancas,
                                                 const std::function<bool(const QString&)>& ehChave);
