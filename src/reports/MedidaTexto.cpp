/*
 * Measures and breaks text the same way for every output device. Fonts are realised once against a
 * 1200 dpi image, and widths are sums of per-character advances without kerning. dispor splits the
 * text into paragraphs and then into greedy word lines, in millimetres. Fonts are cached in
 * m_fontes, Latin-1 advances in a table filled when a font is first seen, and other characters in
 * a hash on first use.
 */
#include "reports/MedidaTexto.h"

namespace {

constexpr double kDpiReferencia = 1200;
// One reference pixel is 25.4 / 1200 ≈ 0.0212 mm, so a 10 mm box is about 472 pixels.
constexpr double kMmPorPixel = 25.4 / kDpiReferencia;

bool mesmaFonte(const FonteModelo& a, const FonteModelo& b)
{
    return a.tamanho == b.tamanho && a.negrito == b.negrito && a.italico == b.italico && a.familia == b.familia;
}

// A character's length in UTF-16 units at position i: a surrogate pair is one character.
qsizetype tamanhoCaractere(QStringView texto, qsizetype i)
{
    // A high surrogate at the end of the text, or one not followed by a low surrogate, counts as
    // one unit, so the loops always advance.
    return texto[i].isHighSurrogate() && i + 1 < texto.size() && texto[i + 1].isLowSurrogate() ? 2 : 1;
}

// Calls parte(piece, its position) for each piece of texto between separators, empty ones included ("a  b" has
// three).
template<typename Parte>
void cadaParte(QStringView texto, QChar separador, Parte parte)
{
    qsizetype inicio = 0;
    for (;;) {
        const qsizetype fim = texto.indexOf(separador, inicio);
        // Example: "a  b" with separator ' ' gives "a" at 0, "" at 2 and "b" at 3.
        parte(texto.sliced(inicio, (fim < 0 ? texto.size() : fim) - inicio), inicio);
        if (fim < 0)
            return;
        inicio = fim + 1;
    }
}

} // namespace

QFont fonteQt(const FonteModelo& fonte)
{
    QFont f(fonte.familia);
    f.setPointSizeF(fonte.tamanho);
    f.setBold(fonte.negrito);
    f.setItalic(fonte.italico);
    // No hinting and no kerning keep each advance independent of device resolution and of
    // neighbouring characters. This matches the sum-of-advances widths used below.
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setKerning(false);
    return f;
}

MedidaTexto::MedidaTexto() : m_referencia(1, 1, QImage::Format_RGB32)
{
    const int pontosPorMetro = qRound(kDpiReferencia / 0.0254);
    m_referencia.setDotsPerMeterX(pontosPorMetro);
    m_referencia.setDotsPerMeterY(pontosPorMetro);
}

double MedidaTexto::Fonte::avanco(QStringView caractere)
{
    const char16_t c = caractere.front().unicode();
    // A single UTF-16 unit below 256 with a measured advance comes from the table. A value of -1
    // marks a character with no glyph in the raw font.
    if (caractere.size() == 1 && c < avancos.size() && avancos[c] >= 0)
        return avancos[c];
    // Beyond Latin-1 (or a character the font lacks) the system's own layout measures it, once.
    const char32_t codigo = caractere.size() == 2 ? QChar::surrogateToUcs4(caractere[0], caractere[1]) : c;
    auto it = outros.constFind(codigo);
    if (it == outros.constEnd())
        it = outros.insert(codigo, metricas.horizontalAdvance(caractere.toString()));
    return *it;
}

double MedidaTexto::Fonte::largura(QStringView texto)
{
    double soma = 0;
    for (qsizetype i = 0; i < texto.size();) {
        const qsizetype n = tamanhoCaractere(texto, i);
        soma += avanco(texto.mid(i, n));
        i += n;
    }
    return soma;
}

MedidaTexto::Fonte& MedidaTexto::fonte(const FonteModelo& modelo)
{
    for (Fonte& f : m_fontes)
        if (mesmaFonte(f.modelo, modelo))
            return f;
    const QFont qfont = fonteQt(modelo);
    Fonte f{modelo, QFontMetricsF(qfont, &m_referencia), QRawFont::fromFont(qfont), {}, {}};
    // Points to pixels at 1200 dpi: a 7.5 pt font is 7.5 × 1200 / 72 = 125 pixels.
    f.crua.setPixelSize(modelo.tamanho * kDpiReferencia / 72);
    for (int c = 0; c < int(f.avancos.size()); ++c) {
        // Control characters below 32 get glyph 0 and therefore -1, as does every character when
        // the raw font is invalid. These are measured through QFontMetricsF in avanco.
        const quint32 glifo = f.crua.isValid() && c >= 32 ? f.crua.glyphIndexesForString(QString(QChar(c))).value(0) : 0;
        f.avancos[c] = glifo ? f.crua.advancesForGlyphIndexes({glifo}, QRawFont::SeparateAdvances | QRawFont::UseDesignMetrics).value(0).x() : -1;
    }
    m_fontes.append(std::move(f));
    return m_fontes.last();
}


MedidaTexto::Layout MedidaTexto::dispor(const QString& texto, const FonteModelo& modelo, double largura, bool quebraLinha)
{
    Fonte& f = fonte(modelo);
    Layout layout;
    layout.alturaLinha = f.metricas.height() * kMmPorPixel;
    layout.ascendente = f.metricas.ascent() * kMmPorPixel;
    const double limite = largura / kMmPorPixel;
    const auto linha = [&layout](QStringView l, double pixels) {
        layout.linhas << l.toString();
        layout.larguras << pixels * kMmPorPixel;
    };
    QString normalizado = texto;
    // CRLF first becomes one LF, then any lone CR becomes LF, so "\r\n" never adds an empty line.
    if (normalizado.contains(u'\r'))
        normalizado.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(u'\r', u'\n');
    const double espaco = f.avanco(u" ");

    cadaParte(normalizado, u'\n', [&](QStringView paragrafo, qsizetype) {
        const double inteiro = f.largura(paragrafo);
        // A paragraph that fits is one line. Without quebraLinha, every paragraph is one line,
        // even when it is wider than the box.
        if (!quebraLinha || inteiro <= limite) {
            linha(paragrafo, inteiro);
            return;
        }
        // The current line is paragrafo[inicio, fim); its width adds up character by character, left to right.
        qsizetype inicio = 0, fim = 0;
        double larguraAtual = 0;
        cadaParte(paragrafo, u' ', [&](QStringView palavra, qsizetype posicao) {
            const bool vazia = fim == inicio;
            // A word joins a non-empty line with one space's advance before it. Summing stops once
            // the candidate exceeds the limit, so a long word is not measured past the width here.
            double candidata = vazia ? 0 : larguraAtual + espaco;
            for (qsizetype i = 0; i < palavra.size() && candidata <= limite;) {
                const qsizetype n = tamanhoCaractere(palavra, i);
                candidata += f.avanco(palavra.mid(i, n));
                i += n;
            }
            if (candidata <= limite) {
                if (vazia)
                    inicio = posicao;
                fim = posicao + palavra.size();
                larguraAtual = candidata;
                return;
            }
            if (!vazia)
                linha(paragrafo.mid(inicio, fim - inicio), larguraAtual);
            // The word starts a line; one wider than the whole width is cut between characters.
            inicio = fim = posicao;
            larguraAtual = 0;
            for (qsizetype i = 0; i < palavra.size();) {
                const qsizetype n = tamanhoCaractere(palavra, i);
                const double avanco = f.avanco(palavra.mid(i, n));
                // fim > inicio keeps at least one character per line, so a character wider than
                // the box still moves the loop forward.
                if (fim > inicio && larguraAtual + avanco > limite) {
                    linha(paragrafo.mid(inicio, fim - inicio), larguraAtual);
                    inicio = fim;
                    larguraAtual = 0;
                }
                larguraAtual += avanco;
                fim += n;
                i += n;
            }
        });
        linha(paragrafo.mid(inicio, fim - inicio), larguraAtual);
    });
    return layout;
}
