#pragma once
#include "reports/ModeloRelatorio.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QStringList>

// The font of a template object, unhinted so that the layout measured here is the one every device draws.
QFont fonteQt(const FonteModelo& fonte);

// Text measured on one fixed reference resolution, in millimetres, so a report lays out the same lines for the
// screen, the PDF file and the printer.
class MedidaTexto {
public:
    MedidaTexto();

    struct Layout {
        QStringList linhas;
        double alturaLinha = 0;   // distance between baselines
        double ascendente = 0;    // from the top of a line to its baseline
        double altura() const { return alturaLinha * linhas.size(); }
    };

    // The text's lines in the width: "\n" starts a line; with `quebraLinha`, lines break between words (and a word
    // wider than the width between characters).
    Layout dispor(const QString& texto, const FonteModelo& fonte, double largura, bool quebraLinha);
    double largura(const QString& linha, const FonteModelo& fonte);

private:
    const QFontMetricsF& metricas(const FonteModelo& fonte);

    QImage m_referencia;
    QHash<QString, QFontMetricsF> m_metricas;
};
