#pragma once
#include <QDate>
#include <QString>
#include <memory>

class Connection;
class Query;
class RecordSet;

// The filters of the checked-orders window; an empty date or text sets no condition.
struct FiltroPedidosConferidos
{
    QDate dtConfIni, dtConfFim;   // dates of the check, whole days
    QString pedEcommerce;         // compared exactly with the e-commerce order number
    QString chaveNFe;             // NF-e access key of any invoice of the order
};

// The list of sales orders whose items were already checked, read only: the statement sqlPedConf, built anew for
// every search, and its result cdsPedConf.
class PedidosConferidos
{
public:
    explicit PedidosConferidos(Connection* conexao = nullptr);
    ~PedidosConferidos();

    void setConnection(Connection* conexao);

    // Builds the statement for the filters, dumps it to SQL/sqlPedConf.sql and fills the list. A database error
    // goes to the caller and leaves the list closed.
    void PesquisarPedidosConferidos(const FiltroPedidosConferidos& filtro);
    // Closes the list, so that earlier results are not shown again.
    void FecharLista();

    RecordSet& cdsPedConf() { return *m_cdsPedConf; }
    const Query& sqlPedConf() const { return *m_sqlPedConf; }

private:
    std::unique_ptr<Query> m_sqlPedConf;
    std::unique_ptr<RecordSet> m_cdsPedConf;
};

// The text as an SQL string literal: in single quotes, inner single quotes doubled.
QString literalSql(const QString& texto);
