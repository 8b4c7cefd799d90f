#pragma once
#include "reports/MedidaTexto.h"
#include "reports/ModeloRelatorio.h"
#include "reports/RelatorioPreparado.h"
#include "reports/TextoExpressoes.h"

#include <QHash>
#include <QImage>

class AmbienteScript;
class FontesDados;
class RecordSet;

// Lays a template out into pages: the report title at the top of the first page, the page header at the top of
// every page (below the title on the first) and the page footer at its bottom, each data band once per row of its
// dataset with its detail bands under every row, data headers before the first row (and again on each new page when
// asked), data footers after the last, the summary at the end. A band that does not fit in what is left of the page
// goes to a new page; texts that can grow make their band taller.
// TotalPaginas is known only at the end: texts that show it are completed once the pages are counted (with Pagina
// the number of their own page); when a condition or the template's script uses it, the layout runs twice instead.
class MotorRelatorio {
public:
    // What one document may produce: a template whose bands multiply (data bands nested on the same list) is
    // stopped long before it holds the station's memory or time. A real document stays far below: a 990-item DANFE
    // is a few dozen pages of a few hundred bands and objects.
    static constexpr int kMaximoPaginas = 2000;
    static constexpr qint64 kMaximoElementos = 200000;   // bands and objects laid out

    MotorRelatorio(AmbienteScript& script, FontesDados& fontes);

    // Raises ERelatorio for an empty template, an unknown dataset, a failing script or expression (saying in which
    // band and object), or a document past the limits above; datasets are left where the layout moved them.
    RelatorioPreparado preparar(const ModeloRelatorio& modelo);

private:
    // A template text, parsed once, and which of its expressions wait for the page count.
    struct TextoObjeto {
        TextoExpressoes texto;
        QVector<bool> esperaTotal;
        bool algumaEsperaTotal = false;
    };
    // A placed text that shows the page count: its evaluated parts, completed at the end.
    struct TextoPendente {
        qsizetype item = 0;    // in its band while measuring, then in its page
        int pagina = 0;
        const ObjetoModelo* objeto = nullptr;
        QStringList partes;
    };
    struct BandaMedida {
        double altura = 0;
        QVector<ItemPreparado> itens;   // relative to the band's top left corner
        QVector<TextoPendente> pendentes;
    };

    void prepararUmaVez(const ModeloRelatorio& modelo, int totalPaginas);
    void prepararPagina(const PaginaModelo& pagina);
    void percorrer(const BandaModelo& banda);
    void imprimirBanda(const BandaModelo& banda);
    void novaPagina(const BandaModelo* titulo = nullptr);
    void fecharPagina();
    void colocar(const BandaMedida& medida, double y);
    void completarPendentes(int totalPaginas);
    bool visivel(const BandaModelo& banda, const ObjetoModelo* objeto, const QString& condicao);
    double alturaVisivel(const BandaModelo* banda);
    BandaMedida medir(const BandaModelo& banda);
    bool medirObjeto(const ObjetoModelo& objeto, ItemPreparado& item, QStringList* partes);
    void disporTexto(const ObjetoModelo& objeto, const QString& conteudo, ItemPreparado& item);
    bool semDados(const PaginaModelo& pagina) const;
    void mostrarLinha(const QString& dataset, const RecordSet& registros);
    const TextoObjeto& texto(const ObjetoModelo& objeto);
    QImage imagem(const ObjetoModelo& objeto, const QString& arquivo);

    AmbienteScript& m_script;
    FontesDados& m_fontes;
    MedidaTexto m_medida;
    QHash<const ObjetoModelo*, TextoObjeto> m_textos;
    QHash<QString, QImage> m_imagens;
    QHash<QString, QVector<Barra>> m_barras;

    // The run in progress.
    RelatorioPreparado m_saida;
    bool m_completarNoFim = false;      // texts with TotalPaginas are completed after the layout
    QVector<TextoPendente> m_pendentes;
    QHash<QString, QPair<const RecordSet*, int>> m_linhasMostradas;   // the row each dataset object shows
    const PaginaModelo* m_pagina = nullptr;
    const BandaModelo* m_cabecalhoPagina = nullptr;
    const BandaModelo* m_rodapePagina = nullptr;
    QVector<const BandaModelo*> m_repetidos;   // data headers printed again on each new page
    int m_numeroPagina = 0;
    qint64 m_elementos = 0;     // laid out so far, against kMaximoElementos
    double m_y = 0;             // where the next band goes
    double m_topoCorpo = 0;     // below the page header and repeated headers
    double m_limite = 0;        // above the page footer
    bool m_paginaAberta = false;
};
