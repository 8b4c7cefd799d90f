/*
 * Maps each search kind to the table, code column and description column the generic search lists,
 * and prepares a criteria-driven query from that. consultaPesquisa builds a two-line template, the
 * select and then an ordering by the description; prepararConsultaPesquisa hands it to the query,
 * registers the filter and category conditions, fills their string parameters and applies the
 * criteria.
 */
#include "framework/ConsultasPesquisa.h"

#include "framework/KSSQLQuery.h"

namespace {

ConsultaPesquisa consulta(const QString& tabela, const QString& codigo, const QString& descricao)
{
    return {{QStringLiteral("SELECT %1, %2 FROM %3").arg(codigo, descricao, tabela),
             QStringLiteral("ORDER BY %1").arg(descricao)},
            codigo, descricao};
}

} // namespace

std::optional<ConsultaPesquisa> consultaPesquisa(TKSTabelaPesquisa tipo)
{
    switch (tipo) {
    case tpCliente: return consulta(QStringLiteral("CLIENTE"), QStringLiteral("COD_CL"), QStringLiteral("NOME_CL"));
    case tpProduto: return consulta(QStringLiteral("PRODUTO"), QStringLiteral("COD_PR"), QStringLiteral("DESC_PR"));
    // Several kinds share one table: the three supplier and carrier kinds all list FORNECEDOR, and
    // the four representative kinds list REPRESENTANTE, with no condition telling them apart.
    case tpFornecedor:
    case tpTransportadora:
    case tpFornecTransp:
        return consulta(QStringLiteral("FORNECEDOR"), QStringLiteral("CODIGO"), QStringLiteral("NOME"));
    case tpRepresentante:
    case tpPreposto:
    case tpGerente:
    case tpRepresPrepGerente:
        return consulta(QStringLiteral("REPRESENTANTE"), QStringLiteral("COD_RE"), QStringLiteral("NOME_RE"));
    case tpFilial: return consulta(QStringLiteral("FILIAL"), QStringLiteral("COD_FI"), QStringLiteral("NOME_FI"));
    case tpTabelas: return consulta(QStringLiteral("TABELA"), QStringLiteral("COD_TA"), QStringLiteral("DESC_TA"));
    // Any other kind gets no statement, and prepararConsultaPesquisa then returns false without
    // touching the query.
    default: return std::nullopt;
    }
}

bool prepararConsultaPesquisa(TKSSQLQuery& q, TKSTabelaPesquisa tipo, const QString& filtro,
                              const QString& codigoTabela)
{
    const std::optional<ConsultaPesquisa> c = consultaPesquisa(tipo);
    if (!c)
        return false;
    TCriteria criterios;
    // Active only with a typed filter. The code is cast to text so that LIKE can match a numeric
    // code, and the surrounding % signs let the text occur anywhere in either column.
    criterios.Add(QStringLiteral("FILTRO_CRITERIA"),
                  QStringLiteral("(CAST(%1 AS VARCHAR(60)) LIKE '%[FILTRO]%' OR UPPER(%2) LIKE UPPER('%[FILTRO]%'))")
                      .arg(c->colunaCodigo, c->colunaDescricao),
                  !filtro.isEmpty());
    // Active only for the general-table kind and a non-empty category code.
    criterios.Add(QStringLiteral("TABELA_CRITERIA"), QStringLiteral("NUM_TA = '[NUM_TA]'"),
                  tipo == tpTabelas && !codigoTabela.isEmpty());
    q.definirModelo(c->sql);
    q.setCriteria(criterios);
    // Both values are filled whether or not their condition is active; ApplyCriteria then writes
    // the text from the active ones.
    q.StringParams().Find(QStringLiteral("FILTRO"))->Value = filtro;
    q.StringParams().Find(QStringLiteral("NUM_TA"))->Value = codigoTabela;
    q.ApplyCriteria();
    return true;
}
