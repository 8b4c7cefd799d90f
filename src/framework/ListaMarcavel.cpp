/*
 * Keeps a checkable list in an in-memory table of a mark, a code and a description, filled from a
 * configured query. Connection and activation changes refill it while active; a configuration
 * error is shown in a message box and leaves the list inactive.
 */
#include "framework/ListaMarcavel.h"

#include "platform/db/Query.h"
#include "platform/ui/MessageBoxes.h"

ListaMarcavel::ListaMarcavel()
{
    m_tabela.addField({QStringLiteral("SELECT"), FieldType::Boolean});
    m_tabela.addField({QStringLiteral("CODIGO"), FieldType::String, 20});
    m_tabela.addField({QStringLiteral("DESCRICAO"), FieldType::String, 50});
    m_tabela.createDataSet();
    m_tabela.setLogChanges(false);
}

void ListaMarcavel::SetSqlConnection(Connection* conexao)
{
    m_conexao = conexao;
    // Reapplies activation, so a list switched on before its connection existed is filled now.
    if (m_ativar)
        SetAtivar(true);
}

QString ListaMarcavel::erroConfiguracao() const
{
    if (!m_conexao)
        return QStringLiteral("Configure a propriedade SqlConnection!");
    if (Sql.join(QString()).trimmed().isEmpty())
        return QStringLiteral("Configure a propriedade SQL!");
    if (CampoCodigo.isEmpty())
        return QStringLiteral("Configure a propriedade CampoCodigo!");
    if (CampoDescricao.isEmpty())
        return QStringLiteral("Configure a propriedade CampoDescricao!");
    return {};
}

void ListaMarcavel::SetAtivar(bool ativar)
{
    m_ativar = ativar;
    if (!ativar) {
        m_tabela.emptyDataSet();
        return;
    }
    const QString erro = erroConfiguracao();
    if (!erro.isEmpty()) {
        // Clearing the flag stops a later SetSqlConnection from retrying the fill.
        m_ativar = false;
        MessageBoxes::current().erro(erro);
        return;
    }
    preencher();
}

void ListaMarcavel::preencher()
{
    m_tabela.emptyDataSet();
    Query consulta(m_conexao);
    consulta.setSql(Sql);
    consulta.open();
    for (consulta.first(); !consulta.eof(); consulta.next())
        m_tabela.appendRecord({false, consulta.value(CampoCodigo), consulta.value(CampoDescricao)});
    m_tabela.first();
}

void ListaMarcavel::alternar(int linha)
{
    m_tabela.setRecNo(linha);
    m_tabela.edit();
    m_tabela.setValue(QStringLiteral("SELECT"), !m_tabela.value(QStringLiteral("SELECT")).toBool());
    m_tabela.post();
}

void ListaMarcavel::marcarTodos(bool marcar)
{
    // The loop leaves the cursor past the last row, so the earlier row is restored afterwards,
    // unless recNo gave zero or less.
    const int atual = m_tabela.recNo();
    for (m_tabela.first(); !m_tabela.eof(); m_tabela.next()) {
        m_tabela.edit();
        m_tabela.setValue(QStringLiteral("SELECT"), marcar);
        m_tabela.post();
    }
    if (atual > 0)
        m_tabela.setRecNo(atual);
}
