/*
 * A record set that loads its rows through an internal query and writes its pending changes back
 * to the table named in its statement. Open binds the record set's parameters into the query by
 * upper-case name, loads the rows and closes the query; ApplyUpdates posts the current edit, turns
 * each pending change into a statement keyed by the declared key fields, runs them all and only
 * then merges the change log. A state-change callback, when set, is called on each stateChanged
 * signal.
 */
#include "framework/KSClientDataSet.h"

#include "framework/AtualizacaoTabela.h"
#include "platform/db/DbError.h"

#include <QRegularExpression>

TKSClientDataSet::TKSClientDataSet(QObject* parent) : RecordSet(parent)
{
    // The callback is looked up at each signal, so it can be set or cleared after construction.
    connect(this, &RecordSet::stateChanged, this, [this] {
        if (OnStateChanged)
            OnStateChanged(*this);
    });
}

bool TKSClientDataSet::IsKeyField(const QString& field) const
{
    return m_keyFields.contains(field, Qt::CaseInsensitive);
}

void TKSClientDataSet::Open()
{
    if (!SQLConnection())
        throw DbError(QStringLiteral(
            "É necessário preencher a propriedade SQLConnection para utilizar o provider interno."));
    // Criteria are applied here only when none are registered; with criteria registered, the text
    // is left as it stands.
    if (m_query.Criteria().Count() == 0)
        m_query.ApplyCriteria();
    // Only parameters named in the statement are set, each looked up under its upper-case form;
    // other values in m_params are ignored.
    for (const QString& nome : m_query.paramNames())
        if (m_params.contains(nome.toUpper()))
            m_query.setParam(nome, m_params.value(nome.toUpper()));
    m_query.open();
    loadFrom(m_query);
    m_query.close();
}

QString TKSClientDataSet::TabelaAtualizada() const
{
    // Captures the first name after FROM, either a double-quoted name or a run of word characters
    // and $: "select a from CLIENTE c" gives CLIENTE. With joins or subqueries only the first FROM
    // counts.
    static const QRegularExpression from(QStringLiteral("\\bFROM\\s+(\"[^\"]+\"|[\\w$]+)"),
                                         QRegularExpression::CaseInsensitiveOption);
    // Falls back to the template lines when the query has no text of its own.
    const QString texto = m_query.sql().isEmpty() ? modelo().join(u'\n') : m_query.sql();
    return from.match(texto).captured(1);
}

void TKSClientDataSet::ApplyUpdates()
{
    // Posting first makes a record still being edited part of the pending changes.
    post();
    const QVector<Change> mudancas = pendingChanges();
    if (mudancas.isEmpty())
        return;
    const QString tabela = TabelaAtualizada();
    if (tabela.isEmpty())
        throw DbError(QStringLiteral("Não foi possível identificar a tabela a atualizar na instrução."));
    // One statement per record; the key test decides which fields identify the row in each.
    const QList<AtualizacaoRegistro> registros = instrucoesAtualizacao(
        SQLConnection(), tabela, fieldDefs(), mudancas, [this](const QString& campo) { return IsKeyField(campo); });
    QList<const Query*> instrucoes;
    for (const AtualizacaoRegistro& r : registros)
        instrucoes.append(&r.instrucao);
    Query::execAll(instrucoes, [&](int i, const StatementResult& resultado) {
        // A statement that must reach a row but affects none is reported with the table name;
        // mergeChangeLog runs only after execAll has returned.
        if (registros[i].exigeRegistro && resultado.rowsAffected == 0)
            throw DbError(QStringLiteral("Registro não encontrado ou alterado por outro usuário (tabela %1).")
                              .arg(tabela));
    });
    mergeChangeLog();
}
