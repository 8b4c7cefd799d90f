/*
 * Installs the built-in DANFE template in REPORTS and points the check screen's document setting
 * at it. instalarModeloDanfe serialises modeloDanfe() with gravarModelo. It then updates the row
 * that has the same file name and form, or inserts a new row under a fresh generator code.
 * apontarModeloDanfe stores that code in PARAM and returns the value it replaced.
 */
#include "reports/InstalacaoDanfe.h"

#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "reports/EntregaDanfe.h"
#include "reports/FormatoModelo.h"
#include "reports/ModeloDanfe.h"

const QString kArquivoModeloDanfe = QStringLiteral("DanfeRetrato.json");

int instalarModeloDanfe(Connection& conexao)
{
    const QByteArray modelo = gravarModelo(modeloDanfe());
    const QString descricao = QStringLiteral("DANFE - Retrato A4");

    Query existente(&conexao);
    existente.setSql({QStringLiteral("select CODIGO_RP from REPORTS"),
                      QStringLiteral("where NOMEARQUIVO_RP = :NOME and FORMULARIO_RP = :FORMULARIO"),
                      QStringLiteral("order by CODIGO_RP")});
    existente.setParam(QStringLiteral("NOME"), kArquivoModeloDanfe);
    existente.setParam(QStringLiteral("FORMULARIO"), kFormularioConferencia);
    existente.open();
    // When several rows match, the order by CODIGO_RP makes the lowest code the one refreshed, and
    // that code is kept and returned.
    if (!existente.isEmpty()) {
        const int codigo = existente.value(QStringLiteral("CODIGO_RP")).toInt();
        Query atualiza(&conexao);
        atualiza.setSql({QStringLiteral("update REPORTS set ARQUIVO_RP = :ARQUIVO, DESCRICAO_RP = :DESCRICAO,"),
                         QStringLiteral("DTALTER_RP = cast('now' as timestamp)"), QStringLiteral("where CODIGO_RP = :COD")});
        atualiza.setParam(QStringLiteral("ARQUIVO"), modelo);
        atualiza.setParam(QStringLiteral("DESCRICAO"), descricao);
        atualiza.setParam(QStringLiteral("COD"), codigo);
        atualiza.execSql();
        return codigo;
    }

    Query sqlNovoCod(&conexao);
    // gen_id increments the COD_REPORTS generator outside the transaction's rollback, so an insert
    // that then fails still uses up that code.
    sqlNovoCod.setSql(QStringLiteral("select gen_id(COD_REPORTS, 1) as COD from RDB$DATABASE"));
    sqlNovoCod.open();
    const int codigo = sqlNovoCod.value(QStringLiteral("COD")).toInt();
    Query insere(&conexao);
    // The new row is marked standard (PADRAO_RP 1). ORDEM_RP and USUARIO_RP are empty, SISTEMA_RP
    // is 5, and DTALTER_RP is the server's current time.
    insere.setSql({QStringLiteral("insert into REPORTS (CODIGO_RP, DESCRICAO_RP, NOMEARQUIVO_RP, ARQUIVO_RP, FORMULARIO_RP,"),
                   QStringLiteral("PADRAO_RP, DTALTER_RP, ORDEM_RP, SISTEMA_RP, USUARIO_RP)"),
                   QStringLiteral("values (:COD, :DESCRICAO, :NOME, :ARQUIVO, :FORMULARIO, 1, cast('now' as timestamp), '', 5, '')")});
    insere.setParam(QStringLiteral("COD"), codigo);
    insere.setParam(QStringLiteral("DESCRICAO"), descricao);
    insere.setParam(QStringLiteral("NOME"), kArquivoModeloDanfe);
    insere.setParam(QStringLiteral("ARQUIVO"), modelo);
    insere.setParam(QStringLiteral("FORMULARIO"), kFormularioConferencia);
    insere.execSql();
    return codigo;
}

QString apontarModeloDanfe(Connection& conexao, int codigo)
{
    Query atual(&conexao);
    atual.setSql({QStringLiteral("select VALOR_PA from PARAM"),
                  QStringLiteral("where GRUPO_PA = 'CONF_ITENS_PEDIDO' and PARAM_PA = 'CODRELATORIO_A_IMPRIMIR'")});
    atual.open();
    const QString anterior = atual.isEmpty() ? QString() : atual.value(QStringLiteral("VALOR_PA")).toString();
    Query grava(&conexao);
    // update or insert … matching keeps a single row per group and parameter and creates it on
    // first use. The code is stored as text in VALOR_PA.
    grava.setSql({QStringLiteral("update or insert into PARAM (GRUPO_PA, PARAM_PA, VALOR_PA)"),
                  QStringLiteral("values ('CONF_ITENS_PEDIDO', 'CODRELATORIO_A_IMPRIMIR', :VALOR)"),
                  QStringLiteral("matching (GRUPO_PA, PARAM_PA)")});
    grava.setParam(QStringLiteral("VALOR"), QString::number(codigo));
    grava.execSql();
    return anterior;
}
