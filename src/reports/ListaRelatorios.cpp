/*
 * Reads a screen's report list from REPORTS, sorted by description: either every row of one form
 * or the single row of one code. It also gives the text the list shows for PADRAO_RP.
 */
#include "reports/ListaRelatorios.h"

#include "platform/db/Query.h"

QVector<LinhaRelatorio> listarRelatorios(Connection& conexao, const QString& formulario, int codigo)
{
    Query sqlRepForm(&conexao);
    // A positive code takes precedence and formulario is ignored; zero or a negative code lists
    // the whole form.
    const QString filtro = codigo > 0 ? QStringLiteral("where CODIGO_RP=:CODIGO") : QStringLiteral("where FORMULARIO_RP=:FORMULARIO");
    sqlRepForm.setSql({QStringLiteral("select CODIGO_RP, DESCRICAO_RP, PADRAO_RP, ORDEM_RP, USUARIO_RP from REPORTS"), filtro,
                       QStringLiteral("order by DESCRICAO_RP")});
    if (codigo > 0)
        sqlRepForm.setParam(QStringLiteral("CODIGO"), codigo);
    else
        sqlRepForm.setParam(QStringLiteral("FORMULARIO"), formulario);
    sqlRepForm.open();
    QVector<LinhaRelatorio> lista;
    for (sqlRepForm.first(); !sqlRepForm.eof(); sqlRepForm.next())
        lista.push_back({sqlRepForm.value(QStringLiteral("CODIGO_RP")).toInt(),
                         sqlRepForm.value(QStringLiteral("DESCRICAO_RP")).toString(),
                         sqlRepForm.value(QStringLiteral("PADRAO_RP")).toInt(),
                         sqlRepForm.value(QStringLiteral("ORDEM_RP")).toString(),
                         sqlRepForm.value(QStringLiteral("USUARIO_RP")).toString()});
    return lista;
}

QString textoPadrao(int padrao)
{
    // Any value other than 1 shows as "0 - Não", including a null column, which toInt reads as 0.
    return padrao == 1 ? QStringLiteral("1 - Sim") : QStringLiteral("0 - Não");
}
