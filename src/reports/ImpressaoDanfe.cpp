#include "reports/ImpressaoDanfe.h"

#include "document/MontadorDanfe.h"
#include "reports/EntregaDanfe.h"
#include "reports/TdmFastReport.h"
#include "reports/XmlDanfe.h"
#include "startup/Sistema.h"

ImpressaoDanfe::ImpressaoDanfe(TSistema& sistema) : m_sistema(sistema) {}

ImpressaoDanfe::~ImpressaoDanfe() = default;

void ImpressaoDanfe::imprimir(const DocumentoPedido& documento)
{
    MontadorDanfe montador(m_cdsDados, m_sistema.Conexao);
    ConfiguracaoDanfe configuracao;
    configuracao.gerarDupXmlAVista = documento.gerarDupXmlAVista;
    configuracao.caminhos = m_sistema.Caminhos;
    const ResultadoDanfe resultado = montador.MontarDanfe(DadosPedidoDanfe::daLinha(documento.pedido), configuracao);
    switch (resultado.situacao) {
    case SituacaoDanfe::Montado:
        break;
    case SituacaoDanfe::XmlNaoLocalizado:
    case SituacaoDanfe::Contingencia:
        // The operator is told; the report then runs over the empty record, which prints no page.
        TSistema::MensagemAlerta(resultado.mensagem);
        break;
    case SituacaoDanfe::AmbienteHomologacao:
        TSistema::MensagemErro(resultado.mensagem);
        return;
    }

    if (!m_relatorio)
        m_relatorio = std::make_unique<TdmFastReport>(nullptr, &m_sistema);
    const bool cancelada = resultado.situacao == SituacaoDanfe::Montado && cancelamentoRegistradoNoArquivo(resultado.arquivo);
    entregarDocumentoDanfe(*m_relatorio, m_cdsDados, cancelada);
    m_relatorio->ImprimirRelatorio(documento.codRelatorio);
}
