/*
 * Turns a record set's pending changes into parameterised SQL statements, one per change. Inserts
 * list the fields that have a value; updates set the fields whose value differs and locate the row
 * by its key fields as loaded; deletes locate the row the same way. The Valores helper names each
 * bound value V0, V1 and so on in the order it is bound, and the same helper is then applied to
 * the query, so names and values line up.
 */
#include "framework/AtualizacaoTabela.h"

#include "platform/db/DbError.h"

namespace {

bool gravavel(const FieldDef& campo)
{
    // Fields of type DataSet are never written and never used to locate a row.
    return campo.type != FieldType::DataSet;
}

// Collects "NAME = :Vn" pieces and their values.
class Valores
{
public:
    QString ligar(const QVariant& valor)
    {
        // The name is the count so far, so the first call gives ':V0' and the n-th value bound
        // gets Vn.
        const QString nome = QStringLiteral("V%1").arg(m_valores.size());
        m_valores.append(valor);
        return u':' + nome;
    }
    void aplicar(Query& q) const
    {
        for (int i = 0; i < m_valores.size(); ++i)
            q.setParam(QStringLiteral("V%1").arg(i), m_valores[i]);
    }

private:
    QVariantList m_valores;
};

QString localizacao(const QList<FieldDef>& campos, const QVector<QVariant>& antes,
                    const std::function<bool(const QString&)>& ehChave, Valores& valores)
{
    QStringList condicoes;
    for (int c = 0; c < campos.size(); ++c) {
        if (!gravavel(campos[c]) || !ehChave(campos[c].name))
            continue;
        // An invalid QVariant stands for null; since '= null' matches nothing in SQL, a null key
        // uses 'is null' and binds no value.
        condicoes << (antes[c].isValid() ? campos[c].name + QStringLiteral(" = ") + valores.ligar(antes[c])
                                         : campos[c].name + QStringLiteral(" is null"));
    }
    // Without key fields the where clause would match every row, so this throws instead.
    if (condicoes.isEmpty())
        throw DbError(QStringLiteral("Nenhum campo chave (KeyFields) definido para localizar o registro."));
    return QStringLiteral("where ") + condicoes.join(QStringLiteral(" and "));
}

} // namespace

QList<AtualizacaoRegistro> instrucoesAtualizacao(Connection* conexao, const QString& tabela,
                                                 const QList<FieldDef>& campos,
                                                 const QVector<RecordSet::Change>& mudancas,
                                                 const std::function<bool(const QString&)>& ehChave)
{
    QList<AtualizacaoRegistro> instrucoes;
    for (const RecordSet::Change& mudanca : mudancas) {
        // A fresh binder for each change, so numbering restarts at V0 in every statement.
        Valores valores;
        QStringList linhas;
        if (mudanca.kind == RecordSet::Change::Inserted) {
            QStringList nomes, marcas;
            for (int c = 0; c < campos.size(); ++c)
                if (gravavel(campos[c]) && mudanca.after[c].isValid()) {
                    nomes << campos[c].name;
                    marcas << valores.ligar(mudanca.after[c]);
                }
            linhas << QStringLiteral("insert into %1 (%2)").arg(tabela, nomes.join(QStringLiteral(", ")))
                   << QStringLiteral("values (%1)").arg(marcas.join(QStringLiteral(", ")));
        } else if (mudanca.kind == RecordSet::Change::Deleted) {
            linhas << QStringLiteral("delete from %1").arg(tabela)
                   << localizacao(campos, mudanca.before, ehChave, valores);
        } else {
            QStringList atribuicoes;
            // With key ID and field NAME, a change of NAME from 'A' to 'B' gives 'set NAME = :V0'
            // with 'B', then 'where ID = :V1' with the old ID.
            for (int c = 0; c < campos.size(); ++c)
                if (gravavel(campos[c]) && mudanca.before[c] != mudanca.after[c])
                    atribuicoes << campos[c].name + QStringLiteral(" = ") + valores.ligar(mudanca.after[c]);
            // When no field changed, this change produces no statement.
            if (atribuicoes.isEmpty())
                continue;
            linhas << QStringLiteral("update %1 set %2").arg(tabela, atribuicoes.join(QStringLiteral(", ")))
                   << localizacao(campos, mudanca.before, ehChave, valores);
        }
        // Inserts need no existing row; updates and deletes are flagged so the caller can check
        // that they hit one.
        AtualizacaoRegistro registro{Query(conexao), mudanca.kind != RecordSet::Change::Inserted};
        registro.instrucao.setSql(linhas);
        valores.aplicar(registro.instrucao);
        instrucoes.append(registro);
    }
    return instrucoes;
}
