#pragma once
#include "framework/KSTabelaPesquisa.h"

#include <QString>
#include <QStringList>

class TKSSQLQuery;

// What the generic search lists for a kind: its statement template, the code and description columns.
struct ConsultaPesquisa
{
    QStringList sql;
    QString colunaCodigo, colunaDescricao;
};

// The generic search's statement for the kind; nothing for kinds it does not serve.
std::optional<ConsultaPesquisa> consultaPesquisa(TKSTabelaPesquisa tipo);
// Sets the query up for the kind: the text typed in the filter matches the code or the description (letter case
// ignored), and for the general table only the category `codigoTabela` is listed. False for kinds not served.
bool prepararConsultaPesquisa(TKSSQLQuery& consulta, TKSTabelaPesquisa tipo, const QString& filtro,
                              const QString& codigoTabela);
