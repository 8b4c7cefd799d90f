/*
 * Builds the statements behind a lookup edit: turning a comma-separated code field into an SQL
 * list, adding a code to that field, reporting the first missing setting, and fetching a code's
 * description or its count. Both lookups go through consultaDoCodigo, which writes the statement
 * from the ConsultaCodigo's table and search column, lets condicoesExtras append the product and
 * table conditions, binds every typed value as a parameter and opens the query. The lookups do not
 * check the settings themselves; faltaParaDescricao and faltaParaValidacao report the first one
 * missing.
 */
#include "framework/CodigosPesquisa.h"

#include "platform/db/Query.h"
#include "platform/db/SqlParameters.h"

#include <QStringList>

QString codigosParaSql(const QString& texto)
{
    // An empty text still splits into one empty item, so the result always holds at least one
    // literal.
    QStringList itens;
    for (const QString& item : texto.split(u','))
        itens << literalSql(item.trimmed());
    return itens.join(QStringLiteral(", "));
}

QString acrescentarCodigo(const QString& texto, const QString& codigo)
{
    // Empty text takes the code alone, so the result never starts with a comma.
    if (texto.isEmpty())
        return codigo;
    // Items are compared trimmed, but the text is returned as it was: with "12, 15", code "15"
    // leaves "12, 15" and code "7" gives "12, 15,7".
    for (const QString& item : texto.split(u','))
        if (item.trimmed() == codigo)
            return texto;
    return texto + u',' + codigo;
}

namespace {

QString mensagemFalta(const QString& propriedade)
{
    return QStringLiteral("A propriedade %1 deve ser preenchida!").arg(propriedade);
}

// A text parameter the engine would otherwise size to the column: a longer typed code must find nothing, not fail.
QString valorTexto(const QString& parametro)
{
    return QStringLiteral("cast(:%1 as varchar(1000))").arg(parametro);
}

// "where" conditions after the code's, with their values.
void condicoesExtras(const ConsultaCodigo& c, QStringList& linhas, QVariantMap& valores)
{
    // The product condition is added only for the standardisation kind and only when the table is
    // one of its two tables: PADRONIZ filters PROD_PA and PADRONIZ_PRODUTO filters PROD_PP. For
    // any other table the product code is ignored.
    if (c.tipo == tpPadronizacao && !c.codigoProdutos.isEmpty()) {
        const bool padroniz = c.tabela.compare(QStringLiteral("PADRONIZ"), Qt::CaseInsensitive) == 0;
        const bool padronizProduto = c.tabela.compare(QStringLiteral("PADRONIZ_PRODUTO"), Qt::CaseInsensitive) == 0;
        if (padroniz || padronizProduto) {
            linhas << (padroniz ? QStringLiteral(" and PROD_PA like %1") : QStringLiteral(" and PROD_PP like %1"))
                          .arg(valorTexto(QStringLiteral("PRODUTOS")));
            valores.insert(QStringLiteral("PRODUTOS"), c.codigoProdutos);
        }
    }
    // The table-code condition is not tied to a kind: it is added whenever codigoTabela is set.
    if (!c.codigoTabela.isEmpty()) {
        linhas << QStringLiteral(" and num_ta like %1").arg(valorTexto(QStringLiteral("TABELA")));
        valores.insert(QStringLiteral("TABELA"), c.codigoTabela);
    }
}

Query consultaDoCodigo(const ConsultaCodigo& c, const QString& colunas, const QString& codigo)
{
    // Table and column names are pasted into the text; only the values go in as parameters.
    QStringList linhas = {QStringLiteral("select %1 from %2").arg(colunas, c.tabela),
                          QStringLiteral("where %1 like %2").arg(c.campoPesquisa, valorTexto(QStringLiteral("CODIGO")))};
    QVariantMap valores = {{QStringLiteral("CODIGO"), codigo}};
    condicoesExtras(c, linhas, valores);
    Query q(c.conexao);
    q.setSql(linhas);
    // Binding comes after the whole text is set, so each name in valores meets the placeholder
    // written for it above.
    for (auto it = valores.cbegin(); it != valores.cend(); ++it)
        q.setParam(it.key(), it.value());
    q.open();
    return q;
}

} // namespace

QString faltaParaDescricao(const ConsultaCodigo& c, const QString& faltaEdit)
{
    // The order decides which message is shown: the connection first, then the edit's own message,
    // then the return, table and search columns.
    if (!c.conexao)
        return mensagemFalta(QStringLiteral("Descricao_SqlConnection"));
    if (!faltaEdit.isEmpty())
        return faltaEdit;
    if (c.campoRetorno.isEmpty())
        return mensagemFalta(QStringLiteral("Descricao_CampoRetorno"));
    if (c.tabela.isEmpty())
        return mensagemFalta(QStringLiteral("Descricao_Tabela"));
    if (c.campoPesquisa.isEmpty())
        return mensagemFalta(QStringLiteral("Descricao_CampoPesquisa"));
    return {};
}

QString faltaParaValidacao(const ConsultaCodigo& c)
{
    // The return column is not checked here, since validation only counts rows.
    if (c.tabela.isEmpty())
        return mensagemFalta(QStringLiteral("Descricao_Tabela"));
    if (c.campoPesquisa.isEmpty())
        return mensagemFalta(QStringLiteral("Descricao_CampoPesquisa"));
    if (!c.conexao)
        return mensagemFalta(QStringLiteral("Descricao_SqlConnection"));
    return {};
}

QString descricaoDoCodigo(const ConsultaCodigo& c, const QString& codigo)
{
    const Query q = consultaDoCodigo(c, c.campoRetorno, codigo);
    // Only the first column of the first row is read; further matching rows are ignored.
    return q.isEmpty() ? QString() : q.value(0).toString();
}

bool codigoExiste(const ConsultaCodigo& c, const QString& codigo)
{
    const Query q = consultaDoCodigo(c, QStringLiteral("count(*) as NumReg"), codigo);
    // count(*) always yields one row, so the value is read without an emptiness check; a code
    // matching several rows still counts as existing.
    return q.value(0).toLongLong() > 0;
}
