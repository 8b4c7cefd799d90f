#pragma once
#include "reports/RelatorioPreparado.h"

#include <QString>

// What the preview window shows of a prepared report: the page, the zoom (steps of 0.25), the text found and the
// batch size of its print ("Qtde Paginas por Impressão").
class NavegacaoPreview {
public:
    NavegacaoPreview(const RelatorioPreparado& relatorio, int qtdeMaxEtiqModoDireto);

    int pagina() const { return m_pagina; }        // 0-based
    int totalPaginas() const { return int(m_relatorio.paginas.size()); }
    void primeira();
    void anterior();
    void proxima();
    void ultima();

    double zoom() const { return m_zoom; }
    void aumentarZoom();
    void diminuirZoom();                            // never below one step

    // The next item holding `texto` (case-insensitive), from the one after the last found, wrapping round; the page
    // moves to it. False when no item holds it.
    bool localizar(const QString& texto);
    // The item found on the current page, -1 when none.
    int itemEncontrado() const { return m_achado.first == m_pagina ? m_achado.second : -1; }

    int qtdePorImpressao() const { return m_qtde; }
    void definirQtdePorImpressao(int qtde) { m_qtde = qtde; }
    // Leaving the field: 0 or less becomes 1.
    void sairQtdePorImpressao();

    static constexpr double kPassoZoom = 0.25;

private:
    const RelatorioPreparado& m_relatorio;
    int m_pagina = 0;
    double m_zoom = 1;
    int m_qtde = 1;
    QString m_procurado;
    QPair<int, int> m_achado{-1, -1};
};
