#pragma once
#include "platform/dataset/RecordSet.h"

#include <QStringList>

class Connection;

// The table behind a check-list grid: one row per result row of its query, with a check mark (SELECT), the code
// (CODIGO, text 20) and the description (DESCRICAO, text 50).
class ListaMarcavel
{
public:
    ListaMarcavel();

    RecordSet& Tabela() { return m_tabela; }

    Connection* SqlConnection() const { return m_conexao; }
    void SetSqlConnection(Connection* conexao);   // fills again when active
    QString CampoCodigo, CampoDescricao;
    QStringList Sql;

    bool Ativar() const { return m_ativar; }
    // True fills the table: the settings are checked first, in order, and the first one missing is shown in an
    // error box and leaves the list inactive. False empties it.
    void SetAtivar(bool ativar);

    // The first missing setting's message, or empty.
    QString erroConfiguracao() const;

    void alternar(int linha);              // 1-based, as the record set counts
    void marcarTodos(bool marcar);         // the current row stays current

private:
    void preencher();

    RecordSet m_tabela;
    Connection* m_conexao = nullptr;
    bool m_ativar = false;
};
