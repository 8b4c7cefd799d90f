#pragma once
#include "framework/ListaMarcavel.h"

#include <QTableView>

class QAction;
class RecordSetModel;

// A grid of check boxes filled from a query: one row per result, the code column hidden, the description beside a
// check column 30 wide. A click toggles a row; the right button offers marking or unmarking every row.
class TKSCheckList : public QTableView
{
    Q_OBJECT
public:
    explicit TKSCheckList(QWidget* parent = nullptr);

    ListaMarcavel& Lista() { return m_lista; }

    Connection* SqlConnection() const { return m_lista.SqlConnection(); }
    void SetSqlConnection(Connection* conexao);
    QString CampoCodigo() const { return m_lista.CampoCodigo; }
    void SetCampoCodigo(const QString& campo) { m_lista.CampoCodigo = campo; }
    QString CampoDescricao() const { return m_lista.CampoDescricao; }
    void SetCampoDescricao(const QString& campo) { m_lista.CampoDescricao = campo; }
    QStringList Sql() const { return m_lista.Sql; }
    void SetSql(const QStringList& sql) { m_lista.Sql = sql; }
    bool Ativar() const { return m_lista.Ativar(); }
    void SetAtivar(bool ativar);
    int WidthCampoDescricao() const { return m_larguraDescricao; }
    void SetWidthCampoDescricao(int largura);

    QAction* MarcarTodos() const { return m_marcarTodos; }
    QAction* DesmarcarTodos() const { return m_desmarcarTodos; }

private:
    void ajustarColunas();
    void marcarTodos(bool marcar);

    ListaMarcavel m_lista;
    RecordSetModel* m_modelo;
    int m_larguraDescricao = 150;
    QAction* m_marcarTodos;
    QAction* m_desmarcarTodos;
};
