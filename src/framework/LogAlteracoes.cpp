/*
 * Turns a record set's pending changes into activity-log entries. entradasLog walks each change:
 * for inserted and deleted records it reads the after or before image by field name through
 * Imagem, and entradaDoRegistro lets a few tables describe the record their own way or drop the
 * entry. Edited records give one entry per field whose text differs. Imagem holds references only,
 * so it must not outlive the record set and the value vector it was built from.
 */
#include "framework/LogAlteracoes.h"

#include "platform/dataset/FieldText.h"
#include "platform/dataset/RecordSet.h"
#include "platform/db/Decimal.h"

#include <QLocale>
#include <optional>

namespace {

const QString kExcluido = QStringLiteral("EXCLUIDO");
const QString kInserido = QStringLiteral("INSERIDO");

// One image of a record (values in field order) read by field name.
class Imagem
{
public:
    // Both arguments are kept by reference, so both must stay alive as long as the image is used.
    Imagem(const RecordSet& conjunto, const QVector<QVariant>& valores) : m_conjunto(conjunto), m_valores(valores) {}
    QVariant valor(const QString& campo) const
    {
        // A field the record set does not have reads as a null QVariant instead of failing.
        const int c = m_conjunto.fieldIndex(campo);
        return c >= 0 ? m_valores[c] : QVariant();
    }
    QString texto(const QString& campo) const { return valueText(valor(campo)); }
    QString chave(const QStringList& campos) const
    {
        QStringList partes;
        for (const QString& campo : campos)
            partes << texto(campo);
        // The key fields' texts are joined by '|': fields A=7 and B=X give "7|X", and an empty
        // field list gives an empty key.
        return partes.join(u'|');
    }

private:
    const RecordSet& m_conjunto;
    const QVector<QVariant>& m_valores;
};

bool eTabela(const QString& tabela, const char* nome)
{
    return tabela.compare(QLatin1String(nome), Qt::CaseInsensitive) == 0;
}

// "#,###,##0.00" with the workstation's separators.
QString valorMonetario(const QVariant& valor)
{
    const double numero = valor.metaType() == QMetaType::fromType<Decimal>() ? valor.value<Decimal>().toDouble() : valor.toDouble();
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(numero, 'f', 2);
}

// A new or removed record: the entry that tells it, if the table logs one.
std::optional<EntradaLog> entradaDoRegistro(const QString& tabela, const QString& acao, const Imagem& registro,
                                            const QString& chave)
{
    if (eTabela(tabela, "ITENSPV_EMBALAGEM"))
        return EntradaLog{chave, tabela, acao, registro.texto("NUMERACAO_IT"), registro.texto("QTPARES_IT")};
    if (eTabela(tabela, "LANCTO"))
        return EntradaLog{chave, tabela, acao,
                          QStringLiteral("Data: ") + registro.texto("DATA_LA") + QStringLiteral(" - Valor: ")
                              + valorMonetario(registro.valor("VALOR_LA")),
                          QString()};
    if (eTabela(tabela, "FICHA_CORTE_ATU_SETOR")) {
        // For this table only removals are logged, so a new record gives no entry.
        if (acao == kInserido)
            return std::nullopt;
        const QStringList partes = {registro.texto("ID_FICHA_CORTE_FS"), registro.texto("SETOR_FS"),
                                    registro.texto("FUNCIONARIO_FS"),
                                    registro.valor("DATA_SAIDA_FS").toDateTime().toString("dd/MM/yyyy hh:mm")};
        return EntradaLog{chave, tabela, acao, partes.join(u'|'), QString()};
    }
    // Any other table puts the action word in the field, before and after columns alike.
    return EntradaLog{chave, tabela, acao, acao, acao};
}

} // namespace

QList<EntradaLog> entradasLog(const QString& tabela, const RecordSet& conjunto, const QStringList& camposChave)
{
    QList<EntradaLog> entradas;
    const QList<FieldDef>& campos = conjunto.fieldDefs();
    for (const RecordSet::Change& mudanca : conjunto.pendingChanges()) {
        if (mudanca.kind == RecordSet::Change::Inserted) {
            const Imagem novo(conjunto, mudanca.after);
            if (auto e = entradaDoRegistro(tabela, kInserido, novo, novo.chave(camposChave)))
                entradas.append(*e);
            continue;
        }
        // Deleted and edited changes both read the before image; only inserted records have none.
        const Imagem antes(conjunto, mudanca.before);
        if (mudanca.kind == RecordSet::Change::Deleted) {
            if (auto e = entradaDoRegistro(tabela, kExcluido, antes, antes.chave(camposChave)))
                entradas.append(*e);
            continue;
        }
        // LANCTO edits are keyed by the entry code alone, not by the configured key fields.
        const QString chave = eTabela(tabela, "LANCTO") ? antes.texto("CODLANCTO_LA") : antes.chave(camposChave);
        for (int c = 0; c < campos.size(); ++c) {
            // Nested dataset fields are never compared or logged.
            if (campos[c].type == FieldType::DataSet)
                continue;
            const QString anterior = valueText(mudanca.before[c]);
            const QString atual = valueText(mudanca.after[c]);
            // Values are compared by their text form, so two values that print the same are not
            // logged as a change.
            if (anterior != atual)
                entradas.append({chave, tabela, campos[c].name, anterior, atual});
        }
    }
    return entradas;
}
