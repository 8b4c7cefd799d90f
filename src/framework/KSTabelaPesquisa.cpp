/*
 * Translates between general-table categories and their category codes through one constant table,
 * and gives each search kind the query number and the kind of person its search screen is prepared
 * with. Both table lookups scan the rows front to back and stop at the first match. Which
 * categories the data-aware edit offers follows from the enum's declaration order, not from the
 * table.
 */
#include "framework/KSTabelaPesquisa.h"

namespace {

// One row: a category and its code as a plain C string, read as Latin-1 when returned.
struct CodigoTabela
{
    TKSListaTabelas tabela;
    const char* codigo;
};

// Row order does not matter to the lookups. Each code text appears in only one row, so turning a
// code into a category and back gives the same code.
constexpr CodigoTabela kCodigos[] = {
    {ltNenhumaTabela, ""},
    {ltAliqPorEstado, "25"},
    {ltBanco, "50"},
    {ltCadastroDeFacas, "FC"},
    {ltCentroDeCusto, "57"},
    {ltClassificacaoFiscal, "26"},
    {ltColecao, "03"},
    {ltComponenteFichaTecnica, "39"},
    {ltCondicoesPagamento, "18"},
    {ltCodSorvan, "47"},
    {ltCores, "23"},
    {ltDefeito, "49"},
    {ltDefinicaoTamanho, "40"},
    {ltDepartamentos, "53"},
    {ltEmbalagem, "CX"},
    {ltFavorecidos, "42"},
    {ltGradePadrao, "28"},
    {ltGrauDificuldade, "55"},
    {ltGrupoDeCliente, "31"},
    {ltGrupoMPrimaInventario, "73"},
    {ltGrupoMPrima, "30"},
    {ltGrupoProduto, "06"},
    {lbHistoricoDespesas, "36"},
    {ltIndice, "01"},
    {ltLinhaDeProduto, "05"},
    {ltMarca, "70"},
    {ltMotivoCancelamentoPedido, "45"},
    {ltMotivoAbatimento, "MA"},
    {ltMotivoDevolucaoAutorizados, "37"},
    {ltNaturezaDeOperacao, "17"},
    {ltNumeroTamanho, "22"},
    {ltOcorrenciasDoRetorno, "54"},
    {ltPais, "33"},
    {ltPlanoDeContaContabilAuxiliar, "PA"},
    {ltPrevisaoEntregaPedido, "PL"},
    {ltPrioridadePedido, "32"},
    {ltRegiao, "16"},
    {ltSetores, "56"},
    {ltSetoresFicha, "SF"},
    {ltSituacaoDocto, "12"},
    {ltSolucaoConcertosDev, "48"},
    {ltSubRegiao, "76"},
    {ltSubGrupoMPrima, "72"},
    {ltTabelaDeOperacoesProducao, "OP"},
    {ltTabelaDePrazos, "98"},
    {ltTamanhoExportacao, "44"},
    {ltTamanhoCaixas, "34"},
    {ltTipoCCCliente, "62"},
    {ltTipoCCFornecedor, "61"},
    {ltTipoCCRepresentante, "60"},
    {ltTipoContaCorrenteRepres, "29"},
    {ltTipoDeBaixaIntegrada, "TP"},
    {ltTipoCliente, "14"},
    {ltTipoCobranca, "52"},
    {ltTipoDeContato, "CR"},
    {ltTipoDeDobra, "TD"},
    {ltTipoDeDuplicata, "20"},
    {ltTipoDeEmbalagemDeCaixaColetiva, "EC"},
    {ltTipoDeEmbalagemDeCaixaUnit, "EU"},
    {ltTipoDeEndereco, "41"},
    {ltTipoDeFornecedor, "15"},
    {ltTipoDeFrete, "87"},
    {ltTipoDeMateriaPrima, "04"},
    {ltTipoDeMoeda, "08"},
    {ltTipoDeOcorrenciaCartaCorrecao, "02"},
    {ltTipoDePadronizacao, "PD"},
    {ltTipoDePedidoVenda, "86"},
    {ltTipoDeRepresentante, "19"},
    {ltTipoDeServicoExterno, "35"},
    {ltTipoEspecieDocto, "11"},
    {ltTipoFiscalItem, "TF"},
    {ltTipoLancamentoBancario, "13"},
    {ltTipoMovtoEstoque, "09"},
    {ltTipoPedCompra, "85"},
    {ltTipoTabelaDePrecos, "46"},
    {ltTributacaoIcms, "24"},
    {ltUnidadeMedida, "07"},
    {ltVarianteLogisticaDun14, "VL"},
    {ltEquipamentoFaca, "EF"},
    {ltTipoRetrabalho, "TR"},
    {ltMotivoEntSaiMp, "74"},
    {ltFranqueadoCli, "FQ"},
    {ltTipoClassifTitulo, "TT"},
    {ltTipoSola, "SO"},
    {ltMotivoDevolCheque, "MC"},
    {ltClassificacaoCliente, "CC"},
    {ltRedeSocial, "RS"},
    {ltCategoria, "CA"},
    {ltSubGrupoProduto, "6B"},
    {ltGrupoCodContabil, "GC"},
    {ltTipoFichaFacaCorte, "F9"},
    {ltEmLinhaProduto, "EL"},
    {ltFuncionarios, "38"},
};

} // namespace

QString codigoTabelaGeral(TKSListaTabelas tabela)
{
    // Example: ltBanco stops at the row holding "50" and returns that text; a category with no row
    // falls through to an empty string.
    for (const CodigoTabela& c : kCodigos)
        if (c.tabela == tabela)
            return QString::fromLatin1(c.codigo);
    return {};
}

std::optional<TKSListaTabelas> tabelaGeralDoCodigo(const QString& codigo)
{
    // Empty input returns no value before the scan, so the row of ltNenhumaTabela, whose code is
    // empty, never maps back.
    if (codigo.isEmpty())
        return std::nullopt;
    for (const CodigoTabela& c : kCodigos)
        if (codigo == QLatin1String(c.codigo))
            return c.tabela;
    return std::nullopt;
}

bool tabelaGeralDoEditDados(TKSListaTabelas tabela)
{
    // Relies on declaration order: every enumerator from ltNenhumaTabela to ltTipoSola passes,
    // ltMotivoDevolCheque through ltEmLinhaProduto fail, and ltFuncionarios is let in by name.
    // Inserting a category before ltTipoSola in the enum makes it pass.
    return tabela <= ltTipoSola || tabela == ltFuncionarios;
}

QString numeroConsultaPesquisa(TKSTabelaPesquisa tipo)
{
    // Kinds with no case here, such as tpCliente or tpProduto, get an empty string; the numbers
    // are text and single digits carry no leading zero.
    switch (tipo) {
    case tpAcaoManut: return QStringLiteral("14");
    case tpCfop: return QStringLiteral("17");
    case tpContas: return QStringLiteral("15");
    case tpCidades: return QStringLiteral("11");
    case tpContaContabil: return QStringLiteral("7");
    case tpFacas: return QStringLiteral("16");
    case tpFormas: return QStringLiteral("18");
    case tpIdentificador: return QStringLiteral("10");
    case tpLote: return QStringLiteral("8");
    case tpOcorrBanco: return QStringLiteral("22");
    case tpSetor: return QStringLiteral("9");
    case tpUF: return QStringLiteral("12");
    case tpUsuario: return QStringLiteral("13");
    case tpTipoDoctoFiscal: return QStringLiteral("19");
    case tpTipoTituloCred: return QStringLiteral("37");
    case tpFilial: return QStringLiteral("20");
    case tpPedVendaBloqueio: return QStringLiteral("21");
    case tpIdentifAtivo: return QStringLiteral("23");
    case tpIPCRegiao: return QStringLiteral("24");
    case tpIPCMicroregiao: return QStringLiteral("25");
    case tpIPCMesoregiao: return QStringLiteral("26");
    case tpCodAjusteC197: return QStringLiteral("27");
    case tpPictograma: return QStringLiteral("28");
    case tpMotoristas: return QStringLiteral("29");
    case tpPais: return QStringLiteral("31");
    case tpOrigemPed: return QStringLiteral("32");
    case tpAtivEconContPrev: return QStringLiteral("30");
    case tpIntegracao: return QStringLiteral("33");
    case tpEquipamentoProducao: return QStringLiteral("34");
    case tpParametroFaturLote: return QStringLiteral("35");
    case tpFilialSerieFat: return QStringLiteral("36");
    case tpDefeitos: return QStringLiteral("38");
    case tpContaContabAnalitica: return QStringLiteral("39");
    case tpPerfilIntegrador: return QStringLiteral("40");
    case tpCarteira: return QStringLiteral("41");
    case tpFuncionarios: return QStringLiteral("42");
    default: return {};
    }
}

std::optional<QString> tipoConsultaPesquisa(TKSTabelaPesquisa tipo)
{
    // Three outcomes: a name for the listed person kinds, an engaged empty string for
    // tpRepresPrepGerente, and no value for every other kind, so a caller can tell an empty
    // setting from none.
    switch (tipo) {
    case tpRepresentante: return QStringLiteral("Representante");
    case tpPreposto: return QStringLiteral("Preposto");
    case tpGerente: return QStringLiteral("Gerente");
    case tpRepresPrepGerente: return QString();
    case tpFornecedor: return QStringLiteral("Fornecedor");
    case tpTransportadora: return QStringLiteral("Transportadora");
    case tpFornecTransp: return QStringLiteral("FornecTransp");
    default: return std::nullopt;
    }
}
