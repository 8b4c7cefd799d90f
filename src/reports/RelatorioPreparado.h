#pragma once
#include "reports/CodigoBarras.h"
#include "reports/ModeloRelatorio.h"

#include <QColor>
#include <QImage>
#include <QRectF>
#include <QSizeF>
#include <QStringList>
#include <QVector>

// A report laid out: pages of positioned items in millimetres from the sheet's top left corner, texts already
// evaluated and broken into lines. Drawing it on a device (PDF file, printer, preview) needs nothing else.
struct ItemPreparado {
    enum class Tipo { Texto, Linha, Caixa, Imagem, CodigoBarras };
    Tipo tipo = Tipo::Texto;
    QRectF area;

    // Texto
    QStringList linhas;
    QVector<double> larguras;       // of each line, as measured for the layout
    FonteModelo fonte;
    AlinhamentoH alinhamentoH = AlinhamentoH::Esquerda;
    double alturaLinha = 0, ascendente = 0;
    double topoTexto = 0;           // from the top of the area to the first line
    double recuo = 0;
    int bordas = SemBorda;
    QColor cor = Qt::black;

    // Linha (from the area's top left to its bottom right), Caixa, borders
    double espessura = 0.2;
    double raio = 0;
    QColor corFundo;

    QImage imagem;
    QVector<Barra> barras;
};

struct PaginaPreparada {
    QSizeF tamanho{210, 297};
    QVector<ItemPreparado> itens;
};

struct RelatorioPreparado {
    QVector<PaginaPreparada> paginas;
};
