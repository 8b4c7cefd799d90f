#include "reports/MedidaTexto.h"

namespace {

constexpr double kDpiReferencia = 1200;
constexpr double kMmPorPixel = 25.4 / kDpiReferencia;

bool mesmaFonte(const FonteModelo& a, const FonteModelo& b)
{
    return a.tamanho == b.tamanho && a.negrito == b.negrito && a.italico == b.italico && a.familia == b.familia;
}

} // namespace

QFont fonteQt(const FonteModelo& fonte)
{
    QFont f(fonte.familia);
    f.setPointSizeF(fonte.tamanho);
    f.setBold(fonte.negrito);
    f.setItalic(fonte.italico);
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

double MedidaTexto::Fonte::largura(const QString& texto) const
{
    double soma = 0;
    for (const QChar c : texto) {
        if (c.unicode() < avancos.size() && avancos[c.unicode()] >= 0)
            soma += avancos[c.unicode()];
        else
            return metricas.horizontalAdvance(texto);   // beyond Latin-1 the system's own layout decides
    }
    return soma;
}

const MedidaTexto::Fonte& MedidaTexto::fonte(const FonteModelo& modelo)
{
    for (const Fonte& f : m_fontes)
        if (mesmaFonte(f.modelo, modelo))
            return f;
    const QFont qfont = fonteQt(modelo);
    Fonte f{modelo, QFontMetricsF(qfont, &m_referencia), QRawFont::fromFont(qfont), {}};
    f.crua.setPixelSize(modelo.tamanho * kDpiReferencia / 72);
    for (int c = 0; c < int(f.avancos.size()); ++c) {
        const quint32 glifo = f.crua.isValid() && c >= 32 ? f.crua.glyphIndexesForString(QString(QChar(c))).value(0) : 0;
        f.avancos[c] = glifo ? f.crua.advancesForGlyphIndexes({glifo}, QRawFont::SeparateAdvances | QRawFont::UseDesignMetrics).value(0).x() : -1;
    }
    m_fontes.append(std::move(f));
    return m_fontes.last();
}

MedidaTexto::Layout MedidaTexto::dispor(const QString& texto, const FonteModelo& modelo, double largura, bool quebraLinha)
{
    const Fonte& f = fonte(modelo);
    Layout layout;
    layout.alturaLinha = f.metricas.height() * kMmPorPixel;
    layout.ascendente = f.metricas.ascent() * kMmPorPixel;
    const double limite = largura / kMmPorPixel;
    const auto linha = [&layout](const QString& l, double pixels) {
        layout.linhas << l;
        layout.larguras << pixels * kMmPorPixel;
    };
    QString normalizado = texto;
    if (normalizado.contains(u'\r'))
        normalizado.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(u'\r', u'\n');

    for (const QString& paragrafo : normalizado.split(u'\n')) {
        const double inteiro = f.largura(paragrafo);
        if (!quebraLinha || inteiro <= limite) {
            linha(paragrafo, inteiro);
            continue;
        }
        QString atual;
        double larguraAtual = 0;
        for (const QString& palavra : paragrafo.split(u' ')) {
            const QString candidata = atual.isEmpty() ? palavra : atual + u' ' + palavra;
            const double larguraCandidata = f.largura(candidata);
            if (larguraCandidata <= limite) {
                atual = candidata;
                larguraAtual = larguraCandidata;
                continue;
            }
            if (!atual.isEmpty())
                linha(atual, larguraAtual);
            atual = palavra;
            larguraAtual = f.largura(atual);
            // A word wider than the whole width is cut between characters.
            while (atual.size() > 1 && larguraAtual > limite) {
                qsizetype cabe = atual.size() - 1;
                while (cabe > 1 && f.largura(atual.left(cabe)) > limite)
                    --cabe;
                linha(atual.left(cabe), f.largura(atual.left(cabe)));
                atual = atual.mid(cabe);
                larguraAtual = f.largura(atual);
            }
        }
        linha(atual, larguraAtual);
    }
    return layout;
}
