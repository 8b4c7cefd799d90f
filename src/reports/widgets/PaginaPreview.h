#pragma once
#include "reports/RelatorioPreparado.h"

#include <QWidget>

// One prepared page drawn at a zoom (1 = the sheet's real size on the screen), with the found item highlighted.
class PaginaPreview : public QWidget {
    Q_OBJECT
public:
    explicit PaginaPreview(QWidget* parent = nullptr);
    void mostrar(const PaginaPreparada* pagina, double zoom, int destaque);
    QSize sizeHint() const override;

signals:
    // A double click on the page: the item under it (-1 for none).
    void itemDuploClique(int item);

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseDoubleClickEvent(QMouseEvent* evento) override;

private:
    double pixelsPorMm() const;

    const PaginaPreparada* m_pagina = nullptr;
    double m_zoom = 1;
    int m_destaque = -1;
};
