#pragma once
#include "reports/ModeloRelatorio.h"

#include <QGlyphRun>
#include <QHash>
#include <QRawFont>
#include <QString>
#include <QVector>

// Texts turned into glyphs once and kept: the same captions and values come back on every page and in every
// document, and drawing ready glyphs spares the text layout of each call. Each character takes the font's own glyph
// and advance, without kerning, as the layout measured it.
class GlifosTexto {
public:
    // The glyphs of `texto` for a device of `pixelsPorPonto` pixels per typographic point; nullptr when the font
    // lacks a character (the caller then draws the text itself, letting the system find another font).
    const QGlyphRun* corrida(const FonteModelo& fonte, double pixelsPorPonto, const QString& texto);

    // The one kept for the program's run on the calling thread.
    static GlifosTexto& doPrograma();

private:
    struct Fonte {
        FonteModelo modelo;
        double pixelsPorPonto = 0;
        QRawFont crua;
        QHash<QString, QGlyphRun> corridas;
    };
    Fonte& fonte(const FonteModelo& modelo, double pixelsPorPonto);

    QVector<Fonte> m_fontes;
};
