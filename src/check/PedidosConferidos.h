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
    // A tracking code or an NF-e access key, typed or scanned: the order's tracking number (whole or its first 15
    // characters, letter case ignored), or, taken to its digits, the key of the order or of any of its invoices.
    QString chaveNFe;
    // Only the orders whose label or document, due by the print mode, has no print stamp.
    bool soPendentes = false;
    bool etiquetaDevida = false, documentoDevido = false;
};

// Shift figures of the listed orders: how many, their units sold, and orders per hour over the hours worked: on each
// day, from its first check listed to its last (none when no day has two checks apart), so a search over several
// days does not count the nights.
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
    // The orders whose tracking number, or NF-e key (of the order or of one of its invoices), is `codigo`.
    QStringList PedidosDoCodigo(const QString& codigo);

    RecordSet& cdsPedConf() { return *m_cdsPedConf; }
    const Query& sqlPedConf() const { return *m_sqlPedConf; }

private:
    std::unique_ptr<Query> m_sqlPedConf;
    std::unique_ptr<RecordSet> m_cdsPedConf;
    qint64 m_volumes = 0;
};
