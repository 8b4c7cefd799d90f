/*
 * Maps every lookup kind to the search screen, key field and grid name it opens with, and hands
 * the whole table to a TKSConfigPesq registry. Each row names one kind, and rows run in kind
 * order. The table's length is checked at compile time against kQuantidadeTabelasPesquisa. A new
 * kind without a row, or an extra row, therefore stops the build instead of leaving a kind with no
 * search screen.
 */
#include "framework/PesquisasRegistradas.h"

#include "framework/KSConfigPesq.h"
#include "framework/KSTabelaPesquisa.h"

#include <iterator>

namespace {

// One table row: the lookup kind, the class name of the screen that searches it, its key field and
// the object name of its results grid. Most rows use the grid dbgProcura; tpAgenciaBancaria and
// tpFornecedorSinc use dbgConsulta.
struct Pesquisa
{
    TKSTabelaPesquisa tipo;
    const char* classeTela;
    const char* campoChave;
    const char* nomeGrade;
};

// By lookup kind. The kinds the station's database has tables for open our own generic search
// (TfrmPesquisaGeral); the others name the ERP's search screens, which this station does not have.
constexpr Pesquisa kPesquisas[] = {
    {tpAcaoManut, "TfrmPesquisa", "COD_AM", "dbgProcura"},
    {tpAcerto, "TfrmPesqAcerto", "NUM_AC", "dbgProcura"},
    {tpAgenciaBancaria, "TfrmPesqAgenciaBancaria", "ID_AB", "dbgConsulta"},
    {tpCfop, "TfrmPesquisa", "COD_CFOP", "dbgProcura"},
    {tpContas, "TfrmPesquisa", "COD_CT", "dbgProcura"},
    {tpCidades, "TfrmPesquisa", "NOME_CI", "dbgProcura"},
    {tpContaContabil, "TfrmPesquisa", "COD_CC", "dbgProcura"},
    {tpCondicaoPagamento, "TfrmPesqPrazoPagto", "COD_PZ", "dbgProcura"},
    {tpCliente, "TfrmPesquisaGeral", "COD_CL", "dbgProcura"},
    {tpFacas, "TfrmPesquisa", "COD_FC", "dbgProcura"},
    {tpFormas, "TfrmPesquisa", "COD_FO", "dbgProcura"},
    {tpFornecedor, "TfrmPesquisaGeral", "CODIGO", "dbgProcura"},
    {tpGerente, "TfrmPesquisaGeral", "COD_RE", "dbgProcura"},
    {tpIdentificador, "TfrmPesquisa", "COD_ID", "dbgProcura"},
    {tpMateriaPrima, "TfrmPesqMPrima", "COD_MP", "dbgProcura"},
    {tpLote, "TfrmPesquisa", "NUM_LT", "dbgProcura"},
    {tpOcorrBanco, "TfrmPesquisa", "COD_OB", "dbgProcura"},
    {tpPadronizacao, "TfrmPesqPadronizacao", "PADRONIZ_PP", "dbgProcura"},
    {tpPedVenda, "TfrmPesqPedVenda", "NUM_PV", "dbgProcura"},
    {tpPreposto, "TfrmPesquisaGeral", "COD_RE", "dbgProcura"},
    {tpProduto, "TfrmPesquisaGeral", "COD_PR", "dbgProcura"},
    {tpRepresentante, "TfrmPesquisaGeral", "COD_RE", "dbgProcura"},
    {tpSetor, "TfrmPesquisa", "COD_SE", "dbgProcura"},
    {tpTabelas, "TfrmPesquisaGeral", "COD_TA", "dbgProcura"},
    {tpTerceirizado, "TfrmPesqTerceirizado", "COD_TE", "dbgProcura"},
    {tpTabelaPreco, "TfrmPesqTabelaPreco", "COD_TP", "dbgProcura"},
    {tpTransportadora, "TfrmPesquisaGeral", "CODIGO", "dbgProcura"},
    {tpUF, "TfrmPesquisa", "UF_UF", "dbgProcura"},
    {tpUsuario, "TfrmPesquisa", "NOME_US", "dbgProcura"},
    {tpProdCli, "TfrmPesqProdCli", "COD_PC", "dbgProcura"},
    {tpFornecedorSinc, "TfrmPesqFornecedor", "CODIGO", "dbgConsulta"},
    {tpTipoDoctoFiscal, "TfrmPesquisa", "COD_TD", "dbgProcura"},
    {tpTipoTituloCred, "TfrmPesquisa", "COD_TT", "dbgProcura"},
    {tpFilial, "TfrmPesquisaGeral", "COD_FI", "dbgProcura"},
    {tpPedVendaBloqueio, "TfrmPesquisa", "NUM_PV", "dbgProcura"},
    {tpPedCompra, "TfrmPesqPedCompra", "NUM_PC", "dbgProcura"},
    {tpNCM, "TfrmPesqNCM", "COD_NCM", "dbgProcura"},
    {tpRepresPrepGerente, "TfrmPesquisaGeral", "COD_RE", "dbgProcura"},
    {tpIdentifAtivo, "TfrmPesquisa", "COD_IA", "dbgProcura"},
    {tpIPCRegiao, "TfrmPesquisa", "COD_RG", "dbgProcura"},
    {tpIPCMicroregiao, "TfrmPesquisa", "COD_MR", "dbgProcura"},
    {tpIPCMesoregiao, "TfrmPesquisa", "COD_MS", "dbgProcura"},
    {tpCodAjusteC197, "TfrmPesquisa", "COD_AJ", "dbgProcura"},
    {tpPictograma, "TfrmPesquisa", "COD_PG", "dbgProcura"},
    {tpMotoristas, "TfrmPesquisa", "COD_MO", "dbgProcura"},
    {tpMunicipioIBGE, "TfrmPesqMunicipio", "COD_MU", "dbgProcura"},
    {tpPais, "TfrmPesquisa", "COD_PA", "dbgProcura"},
    {tpOrigemPed, "TfrmPesquisa", "COD_OP", "dbgProcura"},
    {tpAtivEconContPrev, "TfrmPesquisa", "COD_AE", "dbgProcura"},
    {tpIntegracao, "TfrmPesquisa", "ID_IN", "dbgProcura"},
    {tpEquipamentoProducao, "TfrmPesquisa", "COD_EP", "dbgProcura"},
    {tpParametroFaturLote, "TfrmPesquisa", "COD_FL", "dbgProcura"},
    {tpFilialSerieFat, "TfrmPesquisa", "COD_FS", "dbgProcura"},
    {tpDefeitos, "TfrmPesquisa", "COD_DF", "dbgProcura"},
    {tpFornecTransp, "TfrmPesquisaGeral", "CODIGO", "dbgProcura"},
    {tpContaContabAnalitica, "TfrmPesquisa", "COD_CC", "dbgProcura"},
    {tpPerfilIntegrador, "TfrmPesquisa", "ID_PI", "dbgProcura"},
    {tpCarteira, "TfrmPesquisa", "COD_CA", "dbgProcura"},
    {tpFuncionarios, "TfrmPesquisa", "COD_FU", "dbgProcura"},
};
// Only the length is checked, not that each kind appears once or in order. Key fields may repeat
// across kinds: tpGerente, tpPreposto, tpRepresentante and tpRepresPrepGerente all use COD_RE, and
// tpFornecedor, tpTransportadora, tpFornecTransp and tpFornecedorSinc use CODIGO.
static_assert(std::size(kPesquisas) == kQuantidadeTabelasPesquisa);

} // namespace

void registrarPesquisas(TKSConfigPesq& registro)
{
    // Rows are passed in table order. The plain-ASCII literals become QStrings through Latin-1,
    // which keeps each character as written.
    for (const Pesquisa& p : kPesquisas)
        registro.Adicionar(p.tipo, QString::fromLatin1(p.classeTela), QString::fromLatin1(p.campoChave),
                           QString::fromLatin1(p.nomeGrade));
}
