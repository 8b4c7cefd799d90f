// The schema takes rows written by other programs of the ERP, which fill only the columns the station uses too.
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "support/TempDatabase.h"

#include <QMap>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// Per table, the columns the station reads or writes; every other column must take care of itself.
const QMap<QString, QStringList> kColunasDaEstacao = {
    {"CONFIG", {}},
    {"PARAM", {"GRUPO_PA", "PARAM_PA", "VALOR_PA"}},
    {"FILIAL", {"COD_FI", "EMISNOTA_DIR_NFE_FI", "HOMEPAGE_FI", "EMAIL_FI", "ARQ_LOGO_FI", "COMPLEMENTO_FI"}},
    {"CLIENTE", {"COD_CL", "NOME_CL"}},
    {"FORNECEDOR", {"CODIGO", "NOME"}},
    {"REPRESENTANTE", {"COD_RE", "NOME_RE"}},
    {"PRODUTO", {"COD_PR", "DESC_PR"}},
    {"TABELA", {"NUM_TA", "COD_TA", "DESC_TA"}},
    {"PADRONIZ_PRODUTO", {"PROD_PP", "PADRONIZ_PP", "DESC_PP"}},
    {"PRODUTO_KIT", {"ID_PRODUTO_KT", "ID_PADRONIZ_KT", "PRODUTO_KT", "PADRONIZ_KT", "TAM_KT"}},
    {"PEDVENDA", {"NUM_PV", "NUMPEDCLI_PV", "CODCLI_PV", "EMISSAO_PV", "TRANSP_PV", "DTCONFITENS_PV"}},
    {"ITENSPV", {"PEDIDO_IT", "ITEM_IT", "PROD_IT", "PADRON_IT", "STATUS_IT", "SIT_IT"}},
    {"ITENSPVGRADE", {"PEDIDO_IT", "ITEM_IT", "TAM_IT", "QTPED_IT"}},
    {"E_PERFIL_INTEGRACAO", {"ID_PI", "DESCRICAO_PI"}},
    {"E_PEDIDOS", {"NUM_PEDIDO_PE", "NUM_PEDVENDA_PE", "NOME_CLI_PE", "ID_PERFIL_INTEGRACAO_PE", "TRACKING_NUMBER_PE",
                   "PLP_NUMBER_PE", "CHAVE_NFE_PE", "ETIQ_CONTEUDO_PE"}},
    {"CODCXUNIT", {"CODIGO_CX", "PROD_CX", "PADRON_CX", "MARCA_CX", "TAM_CX", "DATA_CANC_CX"}},
    {"NOTASAI", {"FILIAL_NS", "DOCTO_NS", "SERIE_NS", "EMISSAO_NS", "CHAVE_NFE_NS", "NUM_PROTOC_NFE_NS", "DTRECIBO_NFE_NS",
                 "REPRES_NS", "PRAZO_NS", "VALOR_NS", "DTIMP_ETIQUETA_NS", "DTEMIS_DANFE_NS"}},
    {"NOTASAI_PEDVEND", {"FILIAL_NP", "NUMNOTA_NP", "SERIENOTA_NP", "NUMPED_NP"}},
    {"NOTASAI_EMBARQUE", {"FILIAL_EM", "DOCTO_EM", "SERIE_EM", "DT_EMBARQUE_EM", "USUARIO_EM"}},
    {"REPORTS", {"CODIGO_RP", "DESCRICAO_RP", "NOMEARQUIVO_RP", "ARQUIVO_RP", "FORMULARIO_RP", "PADRAO_RP", "DTALTER_RP",
                 "ORDEM_RP", "SISTEMA_RP", "USUARIO_RP"}},
    {"REPORTS_ORDENACAO", {"ID_RO", "COD_REPORTS_RO", "FRX_USER_NAME_RO", "ORDENACAO_RO"}},
    {"FILIAL_USUARIOS", {"USUARIO_FU", "FILIAL_FU"}},
    {"GRUPOS", {"CODIGO_GR", "DESC_GR"}},
    {"LOG_SISTEMA", {}}, // written by the procedure GRAVALOG only
};

// Lists the user tables of the database, sorted, so they can be compared with the keys of
// kColunasDaEstacao. A QMap returns its keys in the same ascending QString order that sort()
// produces here.
QStringList tabelasDoEsquema(Connection& conexao)
{
    Query q(&conexao);
    // RDB$SYSTEM_FLAG = 0 leaves out Firebird's own tables, and a null RDB$VIEW_BLR leaves out
    // views. trim is needed because the name column is padded with blanks, and a padded name would
    // never equal a map key.
    q.setSql("select trim(RDB$RELATION_NAME) from RDB$RELATIONS where RDB$SYSTEM_FLAG = 0 and RDB$VIEW_BLR is null");
    q.open();
    QStringList tabelas;
    // Reads one name per row until eof. An empty schema gives an empty list, which the assertion
    // in the test then rejects.
    for (q.first(); !q.eof(); q.next())
        tabelas << q.value(0).toString();
    tabelas.sort();
    return tabelas;
}

// A literal the column takes: a timestamp for timestamp columns, the text '1' (which every other type here accepts)
// otherwise.
QString valorPara(Connection& conexao, const QString& tabela, const QString& coluna)
{
    Query q(&conexao);
    // Looks up the column's type through its domain in RDB$FIELDS, by table and column name as
    // they are stored, in upper case.
    q.setSql("select F.RDB$FIELD_TYPE from RDB$RELATION_FIELDS R join RDB$FIELDS F on F.RDB$FIELD_NAME = R.RDB$FIELD_SOURCE "
             "where R.RDB$RELATION_NAME = :TABELA and R.RDB$FIELD_NAME = :COLUNA");
    q.setParam("TABELA", tabela);
    q.setParam("COLUNA", coluna);
    q.open();
    // A column named in the map but absent from the table throws. The throw happens outside the
    // try of the test, so it ends the test there instead of being recorded and skipped.
    if (q.isEmpty())
        throw std::runtime_error((tabela + '.' + coluna + " não existe").toStdString());
    const int timestamp = 35;
    // Every column type other than the one compared here gets the same quoted '1'.
    return q.value(0).toInt() == timestamp ? QStringLiteral("'2026-12-13 10:00:00'") : QStringLiteral("'1'");
}

TEST(Esquema, LinhaComSoAsColunasDaEstacaoEntraEmCadaTabela)
{
    TempDatabase banco(TempDatabase::schemaScript());
    Connection conexao;
    banco.configure(conexao);
    // ASSERT, not EXPECT: if a table was added or dropped without updating the map, the loop below
    // would miss that table or insert into one that does not exist.
    ASSERT_EQ(tabelasDoEsquema(conexao), QStringList(kColunasDaEstacao.keys()));

    // For each table, inserts one row that fills only the station's columns. Each other column
    // must allow null or have a default, or the insert fails.
    for (auto [tabela, colunas] : kColunasDaEstacao.asKeyValueRange()) {
        QStringList valores;
        for (const QString& coluna : colunas)
            valores << valorPara(conexao, tabela, coluna);
        Query insercao(&conexao);
        // CONFIG and LOG_SISTEMA list no columns and get "default values". PRODUTO, for example,
        // becomes: insert into PRODUTO (COD_PR, DESC_PR) values ('1', '1'), with values in column
        // order because both lists were built from colunas.
        insercao.setSql(colunas.isEmpty() ? QStringLiteral("insert into %1 default values").arg(tabela)
                                          : QStringLiteral("insert into %1 (%2) values (%3)")
                                                .arg(tabela, colunas.join(", "), valores.join(", ")));
        // The catch is per table, so a rejected insert is reported with its table name and the
        // remaining tables are still tried.
        try {
            insercao.execSql();
        } catch (const std::exception& erro) {
            ADD_FAILURE() << tabela.toStdString() << ": " << erro.what();
        }
    }
}

} // namespace
