// The system object's database services on Conexao: snapshots, server clock and version, parameter store.
#include "platform/dataset/RecordSet.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "startup/Sistema.h"

namespace {

// Shared by LerParametro and GravarParametro; one PARAM row is looked up by group and parameter
// name.
const QStringList kSelectParametro = {
    QStringLiteral("select VALOR_PA from PARAM"),
    QStringLiteral("where GRUPO_PA=:GRUPO"),
    QStringLiteral("and PARAM_PA=:PARAM"),
};

} // namespace

void TSistema::CarregarDados(RecordSet& destino, const QString& sql)
{
    Query query(Conexao);
    query.setSql(sql);
    query.open();
    destino.loadFrom(query);
}

QDateTime TSistema::DataServidor()
{
    Query query(Conexao);
    query.setSql(QStringLiteral("select cast('now' as timestamp) as DATA_SERVIDOR from CONFIG"));
    query.open();
    // With no CONFIG row the result is the fixed zero date-time rather than an invalid QDateTime.
    if (query.isEmpty())
        return QDateTime(QDate(1899, 12, 30), QTime(0, 0)); // the zero date-time
    return query.value(QStringLiteral("DATA_SERVIDOR")).toDateTime();
}

QString TSistema::VersaoServidor()
{
    Query query(Conexao);
    // Firebird's context function on the single-row rdb$database returns the engine version; no
    // row gives an empty text.
    query.setSql(QStringLiteral("SELECT rdb$get_context('SYSTEM', 'ENGINE_VERSION') as version from rdb$database"));
    query.open();
    return query.isEmpty() ? QString() : query.value(QStringLiteral("VERSION")).toString();
}

QString TSistema::LerParametro(const QString& grupo, const QString& parametro)
{
    Query query(Conexao);
    query.setSql(kSelectParametro);
    query.setParam(QStringLiteral("GRUPO"), grupo);
    query.setParam(QStringLiteral("PARAM"), parametro);
    try {
        query.open();
    } catch (const DbError& erro) {
        MensagemErro(QStringLiteral("Erro ao abrir a tabela PARAM\n") + erro.message());
        throw;
    }
    return query.isEmpty() ? QString() : query.value(QStringLiteral("VALOR_PA")).toString();
}

int TSistema::LerParametroInteiro(const QString& grupo, const QString& parametro)
{
    // The text is trimmed first: " 12 " gives 12, while a missing row, empty text or "abc" all
    // give 0.
    const QString texto = LerParametro(grupo, parametro).trimmed();
    bool ok = false;
    const int valor = texto.toInt(&ok);
    return ok ? valor : 0;
}

void TSistema::GravarParametro(const QString& grupo, const QString& parametro, const QString& valor)
{
    Query consulta(Conexao);
    consulta.setSql(kSelectParametro);
    consulta.setParam(QStringLiteral("GRUPO"), grupo);
    consulta.setParam(QStringLiteral("PARAM"), parametro);
    consulta.open();
    // An existing row is updated and a missing one is inserted, so this path writes at most one
    // row per group and parameter.
    const bool existe = !consulta.isEmpty();

    Query gravacao(Conexao);
    if (existe)
        gravacao.setSql(QStringList{QStringLiteral("update PARAM set VALOR_PA=:VALOR"), QStringLiteral("where GRUPO_PA=:GRUPO"),
                                    QStringLiteral("and PARAM_PA=:PARAM")});
    else
        gravacao.setSql(QStringList{QStringLiteral("insert into PARAM (GRUPO_PA, PARAM_PA, VALOR_PA)"),
                                    QStringLiteral("values (:GRUPO, :PARAM, :VALOR)")});
    gravacao.setParam(QStringLiteral("GRUPO"), grupo);
    gravacao.setParam(QStringLiteral("PARAM"), parametro);
    gravacao.setParam(QStringLiteral("VALOR"), valor);
    gravacao.execSql();
}
