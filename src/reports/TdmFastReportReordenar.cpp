// Re-sorting a report from the designer's preview.
#include "reports/TdmFastReport.h"

#include "framework/MenuTela.h"
#include "platform/dataset/RecordSet.h"
#include "startup/Sistema.h"

#include <exception>

bool TdmFastReport::PodeReordenar() const
{
    // "SO" mode, or a module without a system object, never allows re-sorting.
    if (!ModoProjeto || !m_sistema || FModoOrdenacao == u"SO")
        return false;
    // The support account is enough on its own. Group membership counts only when the setting
    // authorizes users.
    return usuarioSuporte(m_sistema->Usuario)
           || (FAutorizAlteracaoUsuario && m_sistema->UsuarioNoGrupo(QStringLiteral("FAST_REPORT")));
}

ControlesOrdenacao TdmFastReport::AbrirOrdenacao()
{
    // In the other modes the controls are returned as they were last filled.
    if (FModoOrdenacao == u"OP" && DataSetPrincipal) {
        m_controles = ControlesOrdenacao();
        m_controles.cbListaDB << kDataSetPrincipal;
        // A temporary sort row lets SelecionarDataSetOrdenacao fill both lists from the current
        // specification.
        m_ordenacoes[kDataSetPrincipal].frxUserName = kDataSetPrincipal;
        m_ordenacoes[kDataSetPrincipal].ordenacao = FOrdenacaoAtual;
        SelecionarDataSetOrdenacao(kDataSetPrincipal);
        // "OP" keeps no sort rows: the main dataset's order is the report's ORDEM_RP.
        m_ordenacoes.remove(kDataSetPrincipal);
    }
    return m_controles;
}

RelatorioPreparado TdmFastReport::Reordenar(const ControlesOrdenacao& confirmados)
{
    // For example, "CLIENTE" and "DATA" descending give "CLIENTE;DATA @DESC". An empty selection
    // stays empty with no suffix, which clears the order.
    QString especificacao = confirmados.listSelec.join(u';');
    if (confirmados.cbOrdenarDecrescente && !especificacao.isEmpty())
        especificacao += QStringLiteral(" @DESC");
    const QString nome = confirmados.datasetAtual.isEmpty() ? kDataSetPrincipal : confirmados.datasetAtual;
    if (nome == kDataSetPrincipal)
        FOrdenacaoAtual = especificacao;
    // A dataset other than the main one changes its order only in "TD" mode and only when it has a
    // sort row.
    if (FModoOrdenacao == u"TD" && m_ordenacoes.contains(nome))
        m_ordenacoes[nome].ordenacao = especificacao;
    try {
        // Any standard exception from the layout is swallowed, and an empty prepared report is
        // returned.
        return PrepararPaginas();
    } catch (const std::exception&) {
        return {};
    }
}
