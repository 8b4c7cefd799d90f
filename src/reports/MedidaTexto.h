#pragma once
#include "reports/ModeloRelatorio.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QRawFont>
#include <QStringList>
#include <QVector>

#include <array>

// The font of a template object, unhinted so that the layout measured here is the one every device draws.
QFont fonteQt(const FonteModelo& fonte);

// Text measured on one fixed reference resolution, in millimetres, so a report lays out the same lines for the
// screen, the PDF file and the printer.
class MedidaTexto {
public:
    MedidaTexto();

    struct Layout {
        QStringList linhas;
        QVector<double> larguras;   // of each line
        double alturaLinha = 0;     // distance between baselines
        double ascendente = 0;      // from the top of a line to its baseline
        double altura() const { return alturaLinha * linhas.size(); }
    };

    // The text's lines in the width: "\n" starts a line; with `quebraLinha`, lines break between words (and a word
    // wider than the width between characters). Each character is measured once, so the time grows with the
    // text's length alone, however long its words.
    Layout dispor(const QString& texto, const FonteModelo& fonte, double largura, bool quebraLinha);

private:
    // One font at the reference resolution: its line metrics and the advance of each character. Widths are sums of
    // advances, without kerning, exactly as the glyphs are later placed on the page.
    struct Fonte {
        FonteModelo modelo;
        QFontMetricsF metricas;
        QRawFont crua;
        std::array<double, 256> avancos{};   // pixels; Latin-1 characters, measured once
        QHash<char32_t, double> outros;      // the other characters met so far
        double avanco(QStringView caractere);   // one character (a surrogate pair is one)
        double largura(QStringView texto);
    };
    Fonte& fonte(const FonteModelo& modelo);

    QImage m_referencia;
    QVector<Fonte> m_fontes;   // the few fonts of a template, searched in order
};
