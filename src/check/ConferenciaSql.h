#pragma once
#include <QList>
#include <QStringList>

// The check screen's statements, line by line as a DBA sees them in a trace.
namespace ConferenciaSql {

inline const QStringList sqlPed = {
    "select EP.NUM_PEDIDO_PE, EP.NUM_PEDVENDA_PE, EP.NOME_CLI_PE, EI.DESCRICAO_PI, F.NOME, P.DTCONFITENS_PV,",
    "EP.ETIQ_CONTEUDO_PE, NP.FILIAL_NP, NP.NUMNOTA_NP, NP.SERIENOTA_NP, N.EMISSAO_NS, N.CHAVE_NFE_NS,",
    "N.NUM_PROTOC_NFE_NS, N.DTRECIBO_NFE_NS, N.REPRES_NS, N.PRAZO_NS, N.VALOR_NS, R.NOME_RE, EM.DT_EMBARQUE_EM,",
    "EM.USUARIO_EM, count(IG.PEDIDO_IT) QTDE_ITENS, sum(IG.QTPED_IT) QTDE_VENDIDA",
    "from E_PEDIDOS EP",
    "inner join E_PERFIL_INTEGRACAO EI on EI.ID_PI = EP.ID_PERFIL_INTEGRACAO_PE",
    "inner join PEDVENDA P on P.NUM_PV = EP.NUM_PEDVENDA_PE",
    "left join FORNECEDOR F on F.CODIGO = P.TRANSP_PV",
    "left join ITENSPV I on I.PEDIDO_IT = EP.NUM_PEDVENDA_PE",
    "left join ITENSPVGRADE IG on IG.PEDIDO_IT = I.PEDIDO_IT and IG.ITEM_IT = I.ITEM_IT",
    "left join NOTASAI_PEDVEND NP on NP.NUMPED_NP = EP.NUM_PEDVENDA_PE",
    "left join NOTASAI N on N.FILIAL_NS = NP.FILIAL_NP and N.DOCTO_NS = NP.NUMNOTA_NP and N.SERIE_NS = NP.SERIENOTA_NP",
    "left join NOTASAI_EMBARQUE EM on EM.FILIAL_EM = N.FILIAL_NS and EM.DOCTO_EM = N.DOCTO_NS and EM.SERIE_EM = N.SERIE_NS",
    "left join REPRESENTANTE R on R.COD_RE = N.REPRES_NS",
    "where (( UPPER(EP.TRACKING_NUMBER_PE) = UPPER(:CODIGO)) or ( UPPER(LEFT(EP.TRACKING_NUMBER_PE, 15)) = UPPER(:CODIGO))) or",
    "(EP.CHAVE_NFE_PE = :CODIGO)",
    "group by 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20",
};

// The order statement for one sales order (reprints from the checked-orders window): the same columns, found by the
// sales order number instead of the scanned code.
inline QStringList sqlPedPorPedidoVenda()
{
    QStringList linhas = sqlPed;
    const qsizetype onde = linhas.indexOf(QStringLiteral("(EP.CHAVE_NFE_PE = :CODIGO)")) - 1;
    linhas.remove(onde, 2);
    linhas.insert(onde, QStringLiteral("where EP.NUM_PEDVENDA_PE = :PED"));
    return linhas;
}

inline const QStringList sqlPedEmb = {
    "select E.*",
    "from PEDVENDA P",
    "left join NOTASAI_PEDVEND NP on NP.NUMPED_NP = P.NUM_PV",
    "inner join NOTASAI_EMBARQUE E on E.FILIAL_EM = NP.FILIAL_NP and E.DOCTO_EM = NP.NUMNOTA_NP and E.SERIE_EM = NP.SERIENOTA_NP",
    "where P.NUMPEDCLI_PV = :PEDCLI and",
    "P.NUM_PV <> :PED",
};

inline const QStringList sqlItens = {
    "select I.PROD_IT, I.PADRON_IT, IG.TAM_IT, IG.QTPED_IT, P.DESC_PR, PP.DESC_PP, 'N' CONFERIDO",
    "from ITENSPV I",
    "left join ITENSPVGRADE IG on IG.PEDIDO_IT = I.PEDIDO_IT and IG.ITEM_IT = I.ITEM_IT",
    "left join PRODUTO P on P.COD_PR = I.PROD_IT",
    "left join PADRONIZ_PRODUTO PP on PP.PADRONIZ_PP = I.PADRON_IT and PP.PROD_PP = I.PROD_IT",
    "where I.PEDIDO_IT = :PED and",
    "((I.STATUS_IT is distinct from 'C') and",
    "(I.SIT_IT <> 'C')) and",
    "(select count(*)",
    "from PRODUTO_KIT K",
    "where K.ID_PRODUTO_KT = I.PROD_IT and",
    "K.ID_PADRONIZ_KT = I.PADRON_IT) = 0",
    "union all",
    "select K.PRODUTO_KT PROD_IT, K.PADRONIZ_KT PADRON_IT, iif(K.TAM_KT = '*', IG.TAM_IT, K.TAM_KT) TAM_IT, IG.QTPED_IT,",
    "P.DESC_PR, PP.DESC_PP, 'N' CONFERIDO",
    "from ITENSPV I",
    "left join PRODUTO_KIT K on K.ID_PRODUTO_KT = I.PROD_IT and K.ID_PADRONIZ_KT = I.PADRON_IT",
    "left join ITENSPVGRADE IG on IG.PEDIDO_IT = I.PEDIDO_IT and IG.ITEM_IT = I.ITEM_IT",
    "left join PRODUTO P on P.COD_PR = K.PRODUTO_KT",
    "left join PADRONIZ_PRODUTO PP on PP.PADRONIZ_PP = K.PADRONIZ_KT and PP.PROD_PP = K.PRODUTO_KT",
    "where I.PEDIDO_IT = :PED and",
    "((I.STATUS_IT is distinct from 'C') and",
    "(I.SIT_IT <> 'C')) and",
    "(select count(*)",
    "from PRODUTO_KIT K",
    "where K.ID_PRODUTO_KT = I.PROD_IT and",
    "K.ID_PADRONIZ_KT = I.PADRON_IT) > 0",
};

inline const QStringList sqlCod = {
    "select C.PROD_CX, C.PADRON_CX, C.MARCA_CX, C.TAM_CX, P.DESC_PR, PP.DESC_PP, C.DATA_CANC_CX",
    "from CODCXUNIT C",
    "left join PRODUTO P on P.COD_PR = C.PROD_CX",
    "left join PADRONIZ_PRODUTO PP on PP.PROD_PP = C.PROD_CX and PP.PADRONIZ_PP = C.PADRON_CX",
    "where C.CODIGO_CX = :COD",
};

// Stamps the order only while it is unchecked: of two stations finishing the same order, only the first one does.
inline const QStringList sqlGravaConf = {
    "update PEDVENDA P",
    "set P.DTCONFITENS_PV = :DATA",
    "where P.NUM_PV = :PED and P.DTCONFITENS_PV is null",
};

// The stamp another station wrote, for the refusal of the second one.
inline const QStringList sqlDtConf = {
    "select P.DTCONFITENS_PV",
    "from PEDVENDA P",
    "where P.NUM_PV = :PED",
};

inline const QStringList sqlAtuCod = {
    "insert into NOTASAI_EMBARQUE (FILIAL_EM, DOCTO_EM, SERIE_EM, DT_EMBARQUE_EM, USUARIO_EM)",
    "values (:FIL, :DOCTO, :SERIE, cast('NOW' as timestamp), :USUARIO);",
};

inline const QStringList sqlGravarDtImpEtiqueta = {
    "update NOTASAI",
    "set DTIMP_ETIQUETA_NS = cast('now' as TIMESTAMP)",
    "where FILIAL_NS=:FIL",
    "and DOCTO_NS=:DOC",
    "and SERIE_NS=:SER",
};

inline const QStringList sqlGravarDtEmisDanfe = {
    "update NOTASAI",
    "set DTEMIS_DANFE_NS = cast('now' as TIMESTAMP)",
    "where FILIAL_NS=:FIL",
    "and DOCTO_NS=:DOC",
    "and SERIE_NS=:SER",
};

// The print stamps of an order's invoice: set just before its label or document is sent.
inline const QStringList sqlDatasImpressao = {
    "select DTIMP_ETIQUETA_NS, DTEMIS_DANFE_NS",
    "from NOTASAI",
    "where FILIAL_NS=:FIL",
    "and DOCTO_NS=:DOC",
    "and SERIE_NS=:SER",
};

// A column of the statements the lookup's block wraps, with the type the block declares for it: the column's own
// where there is one.
struct Coluna
{
    const char* nome;
    const char* tipo;   // none: the label's text (etiquetaNaPesquisa)
};

// The label's text (a BLOB) comes in the lookup's block up to this many characters: a row of the block must fit in
// one message of the server (64 KiB). A longer label is read whole by the order statement itself.
inline constexpr int etiquetaNaPesquisa = 32000;

inline const QList<Coluna> colunasPed = {
    {"NUM_PEDIDO_PE", "type of column E_PEDIDOS.NUM_PEDIDO_PE"},
    {"NUM_PEDVENDA_PE", "type of column E_PEDIDOS.NUM_PEDVENDA_PE"},
    {"NOME_CLI_PE", "type of column E_PEDIDOS.NOME_CLI_PE"},
    {"DESCRICAO_PI", "type of column E_PERFIL_INTEGRACAO.DESCRICAO_PI"},
    {"NOME", "type of column FORNECEDOR.NOME"},
    {"DTCONFITENS_PV", "type of column PEDVENDA.DTCONFITENS_PV"},
    {"ETIQ_CONTEUDO_PE", nullptr},
    {"FILIAL_NP", "type of column NOTASAI_PEDVEND.FILIAL_NP"},
    {"NUMNOTA_NP", "type of column NOTASAI_PEDVEND.NUMNOTA_NP"},
    {"SERIENOTA_NP", "type of column NOTASAI_PEDVEND.SERIENOTA_NP"},
    {"EMISSAO_NS", "type of column NOTASAI.EMISSAO_NS"},
    {"CHAVE_NFE_NS", "type of column NOTASAI.CHAVE_NFE_NS"},
    {"NUM_PROTOC_NFE_NS", "type of column NOTASAI.NUM_PROTOC_NFE_NS"},
    {"DTRECIBO_NFE_NS", "type of column NOTASAI.DTRECIBO_NFE_NS"},
    {"REPRES_NS", "type of column NOTASAI.REPRES_NS"},
    {"PRAZO_NS", "type of column NOTASAI.PRAZO_NS"},
    {"VALOR_NS", "type of column NOTASAI.VALOR_NS"},
    {"NOME_RE", "type of column REPRESENTANTE.NOME_RE"},
    {"DT_EMBARQUE_EM", "type of column NOTASAI_EMBARQUE.DT_EMBARQUE_EM"},
    {"USUARIO_EM", "type of column NOTASAI_EMBARQUE.USUARIO_EM"},
    {"QTDE_ITENS", "bigint"},
    {"QTDE_VENDIDA", "type of column ITENSPVGRADE.QTPED_IT"},
};

inline const QList<Coluna> colunasItens = {
    {"PROD_IT", "type of column ITENSPV.PROD_IT"},
    {"PADRON_IT", "type of column ITENSPV.PADRON_IT"},
    {"TAM_IT", "type of column ITENSPVGRADE.TAM_IT"},
    {"QTPED_IT", "type of column ITENSPVGRADE.QTPED_IT"},
    {"DESC_PR", "type of column PRODUTO.DESC_PR"},
    {"DESC_PP", "type of column PADRONIZ_PRODUTO.DESC_PP"},
    {"CONFERIDO", "char(1)"},
};

// Of the shipments sqlPedEmb finds, the columns a refusal quotes.
inline const QList<Coluna> colunasPedEmb = {
    {"FILIAL_EM", "type of column NOTASAI_EMBARQUE.FILIAL_EM"},
    {"DOCTO_EM", "type of column NOTASAI_EMBARQUE.DOCTO_EM"},
    {"SERIE_EM", "type of column NOTASAI_EMBARQUE.SERIE_EM"},
};

namespace detalhe {

// "for select ..." over the statement's lines, its row into the block's variables, `corpo` run for each row.
inline QStringList paraCada(QStringList sql, const QStringList& variaveis, const QStringList& corpo)
{
    sql.first().prepend(QStringLiteral("for "));
    QStringList nomes;
    for (const QString& v : variaveis)
        nomes << u':' + v;
    return sql + QStringList{QStringLiteral("into ") + nomes.join(QStringLiteral(", ")), QStringLiteral("do")} + corpo;
}

// The statement's lines as one statement of a block: ended by ';'.
inline QStringList instrucao(QStringList sql)
{
    if (!sql.last().endsWith(u';'))
        sql.last() += u';';
    return sql;
}

inline QStringList nomes(const QList<Coluna>& colunas)
{
    QStringList lista;
    for (const Coluna& c : colunas)
        lista << QString::fromLatin1(c.nome);
    return lista;
}

} // namespace detalhe

// The whole lookup in one request: the rows of sqlPed (TIPO 'P'), then, for the order of its first row while that is
// unchecked, the rows of sqlItens ('I') and, with :VALIDAR = 'S' while its invoice is not shipped, those of sqlPedEmb
// ('E'); every row carries the server's time. The label comes as text up to etiquetaNaPesquisa characters, its whole
// length in TAMANHO_ETIQUETA.
inline QStringList sqlPesquisa()
{
    QStringList declaradas;
    for (const QList<Coluna>* colunas : {&colunasPed, &colunasItens, &colunasPedEmb})
        for (const Coluna& c : *colunas)
            declaradas << QStringLiteral("%1 %2,").arg(QLatin1String(c.nome),
                                                       c.tipo ? QString::fromLatin1(c.tipo)
                                                              : QStringLiteral("varchar(%1) character set WIN1252")
                                                                    .arg(etiquetaNaPesquisa));
    declaradas.last().back() = u')';
    QStringList variaveisPed = detalhe::nomes(colunasPed);
    variaveisPed.replace(variaveisPed.indexOf(QStringLiteral("ETIQ_CONTEUDO_PE")), QStringLiteral("ETIQUETA"));
    QStringList pedEmb = sqlPedEmb;
    pedEmb.first() = QStringLiteral("select E.FILIAL_EM, E.DOCTO_EM, E.SERIE_EM");

    QStringList sql{
        QStringLiteral("execute block (CODIGO varchar(100) = :CODIGO, VALIDAR char(1) = :VALIDAR)"),
        QStringLiteral("returns (TIPO char(1), DATA_SERVIDOR timestamp, TAMANHO_ETIQUETA integer,"),
    };
    sql += declaradas;
    sql += QStringList{
        QStringLiteral("as"),
        QStringLiteral("declare variable ETIQUETA type of column E_PEDIDOS.ETIQ_CONTEUDO_PE;"),
        QStringLiteral("declare variable PED type of column E_PEDIDOS.NUM_PEDVENDA_PE;"),
        QStringLiteral("declare variable PEDCLI type of column E_PEDIDOS.NUM_PEDIDO_PE;"),
        QStringLiteral("declare variable LINHAS integer = 0;"),
        QStringLiteral("begin"),
        QStringLiteral("DATA_SERVIDOR = current_timestamp;"),
        QStringLiteral("TIPO = 'P';"),
    };
    sql += detalhe::paraCada(sqlPed, variaveisPed,
                             {QStringLiteral("begin"),
                              QStringLiteral("TAMANHO_ETIQUETA = char_length(ETIQUETA);"),
                              QStringLiteral("ETIQ_CONTEUDO_PE = substring(ETIQUETA from 1 for %1);").arg(etiquetaNaPesquisa),
                              QStringLiteral("LINHAS = LINHAS + 1;"),
                              QStringLiteral("if (LINHAS = 1 and DTCONFITENS_PV is null) then"),
                              QStringLiteral("begin"),
                              QStringLiteral("PED = NUM_PEDVENDA_PE;"),
                              QStringLiteral("if (DT_EMBARQUE_EM is null) then PEDCLI = NUM_PEDIDO_PE;"),
                              QStringLiteral("end"),
                              QStringLiteral("suspend;"),
                              QStringLiteral("end")});
    sql << QStringLiteral("if (PED is not null) then")
        << QStringLiteral("begin")
        << QStringLiteral("ETIQ_CONTEUDO_PE = null;")
        << QStringLiteral("TIPO = 'I';");
    sql += detalhe::paraCada(sqlItens, detalhe::nomes(colunasItens), {QStringLiteral("suspend;")});
    sql << QStringLiteral("if (VALIDAR = 'S' and PEDCLI is not null) then")
        << QStringLiteral("begin")
        << QStringLiteral("TIPO = 'E';");
    sql += detalhe::paraCada(pedEmb, detalhe::nomes(colunasPedEmb), {QStringLiteral("suspend;")});
    sql << QStringLiteral("end") << QStringLiteral("end") << QStringLiteral("end");
    return sql;
}

// The completion in one request: the stamp, only on an unchecked order (its one row's CONFERIDOS: the rows the stamp
// changed, 0 when another station stamped the order first, and then nothing else is written); with :EMBARCAR = 'S'
// the shipment; and
// the print date of the first print due (:IMPRIMIR 'ETIQUETA' or 'DOCUMENTO'), which goes out right after the
// completion. A print after it stamps its own date just before it is sent.
inline QStringList sqlConcluir()
{
    QStringList sql{
        QStringLiteral("execute block (DATA type of column PEDVENDA.DTCONFITENS_PV = :DATA,"),
        QStringLiteral("PED type of column PEDVENDA.NUM_PV = :PED, FIL type of column NOTASAI.FILIAL_NS = :FIL,"),
        QStringLiteral("DOCTO type of column NOTASAI_EMBARQUE.DOCTO_EM = :DOCTO, SERIE type of column NOTASAI_EMBARQUE.SERIE_EM = :SERIE,"),
        QStringLiteral("DOC type of column NOTASAI.DOCTO_NS = :DOC, SER type of column NOTASAI.SERIE_NS = :SER,"),
        QStringLiteral("USUARIO type of column NOTASAI_EMBARQUE.USUARIO_EM = :USUARIO, EMBARCAR char(1) = :EMBARCAR,"),
        QStringLiteral("IMPRIMIR varchar(10) = :IMPRIMIR)"),
        QStringLiteral("returns (CONFERIDOS integer)"),
        QStringLiteral("as"),
        QStringLiteral("begin"),
    };
    sql += detalhe::instrucao(sqlGravaConf);
    sql << QStringLiteral("CONFERIDOS = row_count;")
        << QStringLiteral("if (CONFERIDOS > 0) then")
        << QStringLiteral("begin")
        << QStringLiteral("if (EMBARCAR = 'S') then");
    sql += detalhe::instrucao(sqlAtuCod);
    sql << QStringLiteral("if (IMPRIMIR = 'ETIQUETA') then");
    sql += detalhe::instrucao(sqlGravarDtImpEtiqueta);
    sql << QStringLiteral("if (IMPRIMIR = 'DOCUMENTO') then");
    sql += detalhe::instrucao(sqlGravarDtEmisDanfe);
    sql << QStringLiteral("end") << QStringLiteral("suspend;") << QStringLiteral("end");
    return sql;
}

} // namespace ConferenciaSql
