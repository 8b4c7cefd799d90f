/*
 * Reads sort specifications, applies them to a record set's index together with the descending
 * flag the data sources keep per name, and loads a report's stored specifications from
 * REPORTS_ORDENACAO.
 */
#include "reports/OrdenacaoRelatorio.h"

#include "platform/dataset/RecordSet.h"
#include "platform/db/Query.h"
#include "reports/FontesDados.h"

EspecificacaoOrdenacao EspecificacaoOrdenacao::ler(const QString& texto)
{
    EspecificacaoOrdenacao e;
    // The marker is matched case-sensitively, so "@desc" stays in the field list.
    e.decrescente = texto.contains(QLatin1String("@DESC"));
    e.campos = QString(texto).remove(QLatin1String("@DESC")).trimmed();
    return e;
}

QStringList EspecificacaoOrdenacao::listaCampos() const
{
    QStringList lista;
    // Empty and blank entries are dropped and each name is trimmed, so "NOME; ;CIDADE " gives NOME
    // and CIDADE.
    for (const QString& campo : campos.split(u';', Qt::SkipEmptyParts))
        if (!campo.trimmed().isEmpty())
            lista << campo.trimmed();
    return lista;
}

void aplicarOrdenacao(RecordSet& registros, FontesDados& fontes, const QString& nome, const QString& especificacao)
{
    // Cleared first, so an empty specification leaves the set unindexed and ascending.
    registros.setIndexFieldNames(QString());
    fontes.definirDecrescente(nome, false);
    const EspecificacaoOrdenacao e = EspecificacaoOrdenacao::ler(especificacao);
    if (e.campos.isEmpty())
        return;
    registros.setIndexFieldNames(e.listaCampos().join(u';'));
    fontes.definirDecrescente(nome, e.decrescente);
}

QMap<QString, LinhaOrdenacao> carregarOrdenacoes(Connection& conexao, int codReports)
{
    Query sqlRepOrd(&conexao);
    sqlRepOrd.setSql({QStringLiteral("select *"), QStringLiteral("from REPORTS_ORDENACAO"),
                      QStringLiteral("where COD_REPORTS_RO = :COD_REPORTS"), QStringLiteral("order by FRX_USER_NAME_RO")});
    sqlRepOrd.setParam(QStringLiteral("COD_REPORTS"), codReports);
    sqlRepOrd.open();
    QMap<QString, LinhaOrdenacao> linhas;
    for (sqlRepOrd.first(); !sqlRepOrd.eof(); sqlRepOrd.next()) {
        LinhaOrdenacao l;
        l.id = sqlRepOrd.value(QStringLiteral("ID_RO")).toInt();
        l.codReports = sqlRepOrd.value(QStringLiteral("COD_REPORTS_RO")).toInt();
        l.frxUserName = sqlRepOrd.value(QStringLiteral("FRX_USER_NAME_RO")).toString();
        l.ordenacao = sqlRepOrd.value(QStringLiteral("ORDENACAO_RO")).toString();
        // A second row with the same name replaces the first; ordemOrig stays empty here.
        linhas.insert(l.frxUserName, l);
    }
    return linhas;
}
