#pragma once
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

} // namespace ConferenciaSql
