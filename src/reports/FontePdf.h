#pragma once
#include "reports/ModeloRelatorio.h"

#include <QByteArray>
#include <QHash>
#include <QRawFont>
#include <QString>
#include <QVector>

#include <array>
#include <vector>

// A TrueType face ready to be embedded in PDF files, read once for the program's run: its tables, the glyph of each
// character and the glyphs' advances. Each file embeds only the glyphs it uses, at their own indexes, so the
// page's glyph codes are the font's (the PDF's CIDs map to glyphs one to one).
class FontePdf {
public:
    // The face of `modelo` (its size does not matter); one kept per face for the program's run (reports are written
    // on the user-interface thread only). nullptr when the system gives no TrueType outlines for it or its licence
    // does not allow embedding them.
    static FontePdf* doPrograma(const FonteModelo& modelo);

    // The glyph of a character (UTF-32), 0 when the face lacks it.
    quint16 glifo(char32_t caractere);
    // A glyph's advance in thousandths of the em, as PDF widths are given.
    double avanco(quint16 glifo) const;

    QString nomePostScript() const { return m_nome; }
    int unidadesPorEm() const { return m_unidadesPorEm; }
    std::array<int, 4> caixa() const { return m_caixa; }   // xMin yMin xMax yMax, thousandths of the em
    int ascendente() const { return m_ascendente; }
    int descendente() const { return m_descendente; }

    // A font file holding the glyphs `usados` (true at the index of each one used; components of composite glyphs
    // are added), compressed for a FontFile2 stream, and its size before. The last one made is kept: consecutive
    // documents mostly use the same glyphs.
    struct Arquivo {
        QByteArray comprimido;
        qsizetype tamanho = 0;
    };
    const Arquivo& arquivo(const std::vector<bool>& usados);

private:
    explicit FontePdf(const QRawFont& crua);
    bool valida() const { return m_numeroGlifos > 0; }
    QByteArrayView dadosGlifo(quint16 glifo) const;
    QByteArray subconjunto(std::vector<bool> usados) const;

    QRawFont m_crua;
    QString m_nome;
    QByteArray m_head, m_hhea, m_maxp, m_hmtx, m_loca, m_glyf, m_cvt, m_fpgm, m_prep;
    int m_numeroGlifos = 0, m_metricasH = 0, m_unidadesPorEm = 1000;
    bool m_locaLonga = false;
    std::array<int, 4> m_caixa{};
    int m_ascendente = 0, m_descendente = 0;
    std::array<qint32, 256> m_latin1;     // glyph per Latin-1 character, -1 until looked up
    QHash<char32_t, quint16> m_outros;
    std::vector<bool> m_ultimosUsados;
    Arquivo m_ultimoArquivo;
};
