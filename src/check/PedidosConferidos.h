#pragma once
#include <QDate>
#include <QString>
#include <memory>
#include <optional>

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

// Shift figures of the listed orders: how many, their units sold, and orders per hour from the first check listed to
// the last (none with fewer than two checks or no time between them).
struct FigurasTurno
{
    int pedidos = 0;
    qint64 volumes = 0;
    std::optional<double> pedidosPorHora;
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
    // The figures of the list as last searched (all zero when closed).
    FigurasTurno figuras() const;

    RecordSet& cdsPedConf() { return *m_cdsPedConf; }
    const Query& sqlPedConf() const { return *m_sqlPedConf; }

private:
    std::unique_ptr<Query> m_sqlPedConf;
    std::unique_ptr<RecordSet> m_cdsPedConf;
    qint64 m_volumes = 0;
};
