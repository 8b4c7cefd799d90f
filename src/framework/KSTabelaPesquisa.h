#pragma once
#include <QString>
#include <optional>

// What a lookup edit holds, choosing the search screen it opens (ordinal values are the registry's kinds).
enum TKSTabelaPesquisa {
    tpAcaoManut, tpAcerto, tpAgenciaBancaria, tpCfop, tpContas, tpCidades, tpContaContabil, tpCondicaoPagamento,
    tpCliente, tpFacas, tpFormas, tpFornecedor, tpGerente, tpIdentificador, tpMateriaPrima, tpLote, tpOcorrBanco,
    tpPadronizacao, tpPedVenda, tpPreposto, tpProduto, tpRepresentante, tpSetor, tpTabelas, tpTerceirizado,
    tpTabelaPreco, tpTransportadora, tpUF, tpUsuario, tpProdCli, tpFornecedorSinc, tpTipoDoctoFiscal,
    tpTipoTituloCred, tpFilial, tpPedVendaBloqueio, tpPedCompra, tpNCM, tpRepresPrepGerente, tpIdentifAtivo,
    tpIPCRegiao, tpIPCMicroregiao, tpIPCMesoregiao, tpCodAjusteC197, tpPictograma, tpMotoristas, tpMunicipioIBGE,
    tpPais, tpOrigemPed, tpAtivEconContPrev, tpIntegracao, tpEquipamentoProducao, tpParametroFaturLote,
    tpFilialSerieFat, tpDefeitos, tpFornecTransp, tpContaContabAnalitica, tpPerfilIntegrador, tpCarteira,
    tpFuncionarios
};
inline constexpr int kQuantidadeTabelasPesquisa = 59;

// Categories of the shared code table TABELA (its NUM_TA), for the general-table lookups.
enum TKSListaTabelas {
    ltNenhumaTabela, ltAliqPorEstado, ltBanco, ltCadastroDeFacas, ltCentroDeCusto, ltClassificacaoFiscal, ltColecao,
    ltComponenteFichaTecnica, ltCondicoesPagamento, ltCodSorvan, ltCores, ltDefeito, ltDefinicaoTamanho,
    ltDepartamentos, ltEmbalagem, ltFavorecidos, ltGradePadrao, ltGrauDificuldade, ltGrupoDeCliente,
    ltGrupoMPrimaInventario, ltGrupoMPrima, ltGrupoProduto, lbHistoricoDespesas, ltIndice, ltLinhaDeProduto,
    ltMarca, ltMotivoCancelamentoPedido, ltMotivoAbatimento, ltMotivoDevolucaoAutorizados, ltNaturezaDeOperacao,
    ltNumeroTamanho, ltOcorrenciasDoRetorno, ltPais, ltPlanoDeContaContabilAuxiliar, ltPrevisaoEntregaPedido,
    ltPrioridadePedido, ltRegiao, ltSetores, ltSetoresFicha, ltSituacaoDocto, ltSolucaoConcertosDev, ltSubRegiao,
    ltSubGrupoMPrima, ltTabelaDeOperacoesProducao, ltTabelaDePrazos, ltTamanhoExportacao, ltTamanhoCaixas,
    ltTipoCCCliente, ltTipoCCFornecedor, ltTipoCCRepresentante, ltTipoContaCorrenteRepres, ltTipoDeBaixaIntegrada,
    ltTipoCliente, ltTipoCobranca, ltTipoDeContato, ltTipoDeDobra, ltTipoDeDuplicata,
    ltTipoDeEmbalagemDeCaixaColetiva, ltTipoDeEmbalagemDeCaixaUnit, ltTipoDeEndereco, ltTipoDeFornecedor,
    ltTipoDeFrete, ltTipoDeMateriaPrima, ltTipoDeMoeda, ltTipoDeOcorrenciaCartaCorrecao, ltTipoDePadronizacao,
    ltTipoDePedidoVenda, ltTipoDeRepresentante, ltTipoDeServicoExterno, ltTipoEspecieDocto, ltTipoFiscalItem,
    ltTipoLancamentoBancario, ltTipoMovtoEstoque, ltTipoPedCompra, ltTipoTabelaDePrecos, ltTributacaoIcms,
    ltUnidadeMedida, ltVarianteLogisticaDun14, ltEquipamentoFaca, ltTipoRetrabalho, ltMotivoEntSaiMp,
    ltFranqueadoCli, ltTipoClassifTitulo, ltTipoSola, ltMotivoDevolCheque, ltClassificacaoCliente, ltRedeSocial,
    ltCategoria, ltSubGrupoProduto, ltGrupoCodContabil, ltTipoFichaFacaCorte, ltEmLinhaProduto,
    ltFuncionarios // only the data-aware edit offers it
};

// The category code of a general table ("" for ltNenhumaTabela).
QString codigoTabelaGeral(TKSListaTabelas tabela);
// The general table with that code, when there is one.
std::optional<TKSListaTabelas> tabelaGeralDoCodigo(const QString& codigo);
// Whether the data-aware edit offers the table: up to ltTipoSola, and ltFuncionarios.
bool tabelaGeralDoEditDados(TKSListaTabelas tabela);

// How the search screen of a kind is prepared: the query number of the generic search ("edtCodPesquisa"), empty
// when the kind sets none, and the kind of person of the representative and supplier searches ("edTipoConsulta").
QString numeroConsultaPesquisa(TKSTabelaPesquisa tipo);
std::optional<QString> tipoConsultaPesquisa(TKSTabelaPesquisa tipo);
