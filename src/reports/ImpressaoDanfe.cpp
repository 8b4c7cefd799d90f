/*
 * Prints an order's invoice document. The document builder fills m_cdsDados from the invoice XML
 * through the copied system's connection. The report module is created on the first print and
 * reused after that; it prints the chosen report. A zero report code, or a build that does not end
 * in SituacaoDanfe::Montado, throws ERelatorio before anything is printed.
 */
#include "reports/ImpressaoDanfe.h"

#include "document/MontadorDanfe.h"
#include "reports/ERelatorio.h"
#include "reports/EntregaDanfe.h"
#include "reports/TdmFastReport.h"
#include "reports/XmlDanfe.h"
#include "startup/Sistema.h"

ImpressaoDanfe::ImpressaoDanfe(const TSistema& sistema) : m_sistema(sistema.CopiaParaOutraLinha()) {}

ImpressaoDanfe::~ImpressaoDanfe() = default;

void ImpressaoDanfe::imprimir(const DocumentoPedido& documento)
{
    if (documento.codRelatorio == 0)
        throw ERelatorio(QStringLiteral("Código do Relatório não Informado."));
    MontadorDanfe montador(m_cdsDados, m_sistema->Conexao);
    ConfiguracaoDanfe configuracao;
    configuracao.gerarDupXmlAVista = documento.gerarDupXmlAVista;
    configuracao.caminhos = m_sistema->Caminhos;
    const ResultadoDanfe resultado = montador.MontarDanfe(DadosPedidoDanfe::daLinha(documento.pedido), configuracao);
    // A document that cannot be built from its authorised XML is not printed: an empty page is no document.
    if (resultado.situacao != SituacaoDanfe::Montado)
        throw ERelatorio(resultado.mensagem);

    if (!m_relatorio)
        m_relatorio = std::make_unique<TdmFastReport>(nullptr, m_sistema.get());
    // Whether the built file records a cancellation goes to the module with the record, before the
    // report is printed.
    const bool cancelada = cancelamentoRegistradoNoArquivo(resultado.arquivo);
    entregarDocumentoDanfe(*m_relatorio, m_cdsDados, cancelada);
    m_relatorio->ImprimirRelatorio(documento.codRelatorio);
}
