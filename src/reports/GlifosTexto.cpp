#include "reports/GlifosTexto.h"

#include "reports/MedidaTexto.h"

namespace {

// A long-running station meets new values all the time; past this many texts per font the kept ones are dropped.
constexpr qsizetype kMaximoPorFonte = 20000;

} // namespace

GlifosTexto& GlifosTexto::doPrograma()
{
    // One per thread: a font engine, and the FreeType library under it, belong to the thread that made them and go
    // with it (the station's printing thread draws documents as the window's thread draws previews).
    thread_local GlifosTexto glifos;
    return glifos;
}

GlifosTexto::Fonte& GlifosTexto::fonte(const FonteModelo& modelo, double pixelsPorPonto)
{
    for (Fonte& f : m_fontes)
        if (f.pixelsPorPonto == pixelsPorPonto && f.modelo.tamanho == modelo.tamanho && f.modelo.negrito == modelo.negrito
            && f.modelo.italico == modelo.italico && f.modelo.familia == modelo.familia)
            return f;
    Fonte nova;
    nova.modelo = modelo;
    nova.pixelsPorPonto = pixelsPorPonto;
    nova.crua = QRawFont::fromFont(fonteQt(modelo));
    nova.crua.setPixelSize(modelo.tamanho * pixelsPorPonto);
    m_fontes.append(std::move(nova));
    return m_fontes.last();
}

const QGlyphRun* GlifosTexto::corrida(const FonteModelo& modelo, double pixelsPorPonto, const QString& texto)
{
    Fonte& f = fonte(modelo, pixelsPorPonto);
    auto it = f.corridas.constFind(texto);
    if (it != f.corridas.constEnd())
        return &*it;
    if (!f.crua.isValid())
        return nullptr;
    const QList<quint32> indices = f.crua.glyphIndexesForString(texto);
    if (indices.size() != texto.size() || indices.contains(0u))
        return nullptr;
    const QList<QPointF> avancos = f.crua.advancesForGlyphIndexes(indices, QRawFont::SeparateAdvances | QRawFont::UseDesignMetrics);
    QList<QPointF> posicoes;
    posicoes.reserve(avancos.size());
    QPointF x;
    for (const QPointF& a : avancos) {
        posicoes.append(x);
        x += a;
    }
    QGlyphRun corrida;
    corrida.setRawFont(f.crua);
    corrida.setGlyphIndexes(indices);
    corrida.setPositions(posicoes);
    if (f.corridas.size() >= kMaximoPorFonte)
        f.corridas.clear();
    return &*f.corridas.insert(texto, corrida);
}
