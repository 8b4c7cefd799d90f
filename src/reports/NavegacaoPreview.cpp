/*
 * Keeps the preview's position over a prepared report it holds by reference, so the report must
 * outlive it. Page moves are clamped to the page range, and zoom moves in fixed steps. A search
 * walks every item of every page in order and remembers the last hit, so repeating it goes on from
 * there.
 */
#include "reports/NavegacaoPreview.h"

// A maximum of zero or less starts the batch size at 1.
NavegacaoPreview::NavegacaoPreview(const RelatorioPreparado& relatorio, int qtdeMaxEtiqModoDireto)
    : m_relatorio(relatorio), m_qtde(qtdeMaxEtiqModoDireto > 0 ? qtdeMaxEtiqModoDireto : 1)
{
}

void NavegacaoPreview::primeira() { m_pagina = 0; }
void NavegacaoPreview::anterior() { m_pagina = std::max(0, m_pagina - 1); }
// With no pages the index stays at 0 rather than going to -1.
void NavegacaoPreview::proxima() { m_pagina = std::max(0, std::min(totalPaginas() - 1, m_pagina + 1)); }
void NavegacaoPreview::ultima() { m_pagina = std::max(0, totalPaginas() - 1); }

void NavegacaoPreview::aumentarZoom() { m_zoom += kPassoZoom; }
void NavegacaoPreview::diminuirZoom() { m_zoom = std::max(kPassoZoom, m_zoom - kPassoZoom); }

bool NavegacaoPreview::localizar(const QString& texto)
{
    if (texto.isEmpty())
        return false;
    // Only a different text, ignoring case, restarts the search; the same text goes on after the
    // last hit.
    if (texto.compare(m_procurado, Qt::CaseInsensitive) != 0) {
        m_procurado = texto;
        m_achado = {m_pagina, -1};
    }
    // Every item once, starting after the last one found.
    QVector<QPair<int, int>> ordem;
    for (int p = 0; p < totalPaginas(); ++p)
        for (int i = 0; i < m_relatorio.paginas[p].itens.size(); ++i)
            ordem.push_back({p, i});
    qsizetype inicio = ordem.indexOf(m_achado) + 1;
    if (m_achado.second < 0)   // a new search starts on the page shown
        inicio = std::find_if(ordem.begin(), ordem.end(), [this](const QPair<int, int>& p) { return p.first >= m_pagina; }) - ordem.begin();
    if (ordem.isEmpty())
        return false;
    for (qsizetype k = 0; k < ordem.size(); ++k) {
        const QPair<int, int> pos = ordem[(inicio + k) % ordem.size()];
        const ItemPreparado& item = m_relatorio.paginas[pos.first].itens[pos.second];
        if (item.linhas.join(u' ').contains(texto, Qt::CaseInsensitive)) {
            m_achado = pos;
            m_pagina = pos.first;
            return true;
        }
    }
    return false;
}

void NavegacaoPreview::sairQtdePorImpressao()
{
    if (m_qtde <= 0)
        m_qtde = 1;
}
