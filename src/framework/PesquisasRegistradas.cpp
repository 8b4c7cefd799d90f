#include "framework/PesquisasRegistradas.h"

#include "framework/KSConfigPesq.h"

#include <iterator>

namespace {

struct Pesquisa
{
    const char* classeTela;
    const char* campoChave;
};

// By lookup kind: the search screen and the key field it returns. Every search screen shows its result in the
// grid "dbgPesquisa".
constexpr Pesquisa kPesquisas[] = {
    {"TfrmPesqProduto", "COD_PR"},               // 0
    {"TfrmPesqCliente", "COD_CL"},               // 1
    {"TfrmPesqFornecedor", "CODIGO"},            // 2
    {"TfrmPesqRepresentante", "COD_RE"},         // 3
    {"TfrmPesqFilial", "COD_FI"},                // 4
    {"TfrmPesqTabelaPreco", "NUM_TA"},           // 5
    {"TfrmPesqPadronizacao", "PADRONIZ_PP"},     // 6
    {"TfrmPesqTransportadora", "COD_TR"},        // 7
    {"TfrmPesqMateriaPrima", "COD_MP"},          // 8
    {"TfrmPesqCor", "COD_CR"},                   // 9
    {"TfrmPesqPrazoPagto", "COD_PZ"},            // 10
    {"TfrmPesqCfop", "COD_CFOP"},                // 11
    {"TfrmPesqConta", "COD_CT"},                 // 12
    {"TfrmPesqCentroCusto", "COD_CC"},           // 13
    {"TfrmPesqFuncionario", "COD_FU"},           // 14
    {"TfrmPesqSetor", "COD_SE"},                 // 15
    {"TfrmPesqOperacao", "COD_OP"},              // 16
    {"TfrmPesqForma", "COD_FO"},                 // 17
    {"TfrmPesqFaca", "COD_FC"},                  // 18
    {"TfrmPesqGrade", "COD_GR"},                 // 19
    {"TfrmPesqMarca", "COD_MA"},                 // 20
    {"TfrmPesqLinha", "COD_LI"},                 // 21
    {"TfrmPesqColecao", "COD_CO"},               // 22
    {"TfrmPesqGrupoProduto", "COD_GP"},          // 23
    {"TfrmPesqSubgrupoProduto", "COD_SG"},       // 24
    {"TfrmPesqUnidade", "COD_UN"},               // 25
    {"TfrmPesqNcm", "COD_NCM"},                  // 26
    {"TfrmPesqPedidoVenda", "NUM_PV"},           // 27
    {"TfrmPesqPedidoCompra", "NUM_PC"},          // 28
    {"TfrmPesqNotaSaida", "DOCTO_NS"},           // 29
    {"TfrmPesqNotaEntrada", "DOCTO_NE"},         // 30
    {"TfrmPesqTitulo", "NUM_TI"},                // 31
    {"TfrmPesqDuplicata", "NUM_DU"},             // 32
    {"TfrmPesqBanco", "COD_BC"},                 // 33
    {"TfrmPesqPortador", "COD_PO"},              // 34
    {"TfrmPesqCidade", "COD_CI"},                // 35
    {"TfrmPesqEstado", "SIGLA_UF"},              // 36
    {"TfrmPesqPais", "COD_PA"},                  // 37
    {"TfrmPesqRegiao", "COD_RG"},                // 38
    {"TfrmPesqRamoAtividade", "COD_RA"},         // 39
    {"TfrmPesqTipoCobranca", "COD_TC"},          // 40
    {"TfrmPesqNatureza", "COD_NA"},              // 41
    {"TfrmPesqClassificacaoFiscal", "COD_CF"},   // 42
    {"TfrmPesqTributacao", "COD_TB"},            // 43
    {"TfrmPesqMensagemNota", "COD_MN"},          // 44
    {"TfrmPesqEmbalagem", "COD_EB"},             // 45
    {"TfrmPesqLote", "NUM_LT"},                  // 46
    {"TfrmPesqProgramacao", "NUM_PG"},           // 47
    {"TfrmPesqFichaTecnica", "COD_FT"},          // 48
    {"TfrmPesqCotacao", "NUM_CQ"},               // 49
    {"TfrmPesqExterno", "COD_EX"},               // 50
    {"TfrmPesqAtivoImobilizado", "COD_AI"},      // 51
    {"TfrmPesqUsuario", "NOME_US"},              // 52
    {"TfrmPesqGrupoUsuario", "CODIGO_GR"},       // 53
    {"TfrmPesqCarga", "NUM_CA"},                 // 54
    {"TfrmPesqVeiculo", "PLACA_VE"},             // 55
    {"TfrmPesqMotorista", "COD_MO"},             // 56
    {"TfrmPesqPerfilIntegracao", "ID_PI"},       // 57
    {"TfrmPesqPedidoEcommerce", "ID_PE"},        // 58
};
static_assert(std::size(kPesquisas) == 59);

} // namespace

void registrarPesquisas(TKSConfigPesq& registro)
{
    for (int tipo = 0; tipo < int(std::size(kPesquisas)); ++tipo)
        registro.Adicionar(tipo, QString::fromLatin1(kPesquisas[tipo].classeTela),
                           QString::fromLatin1(kPesquisas[tipo].campoChave), QStringLiteral("dbgPesquisa"));
}
