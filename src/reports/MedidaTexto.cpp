#include "reports/MedidaTexto.h"

namespace {

constexpr double kDpiReferencia = 1200;
constexpr double kMmPorPixel = 25.4 / kDpiReferencia;

QString chave(const FonteModelo& f)
{
    return QStringLiteral("%1|%2|%3|%4").arg(f.familia).arg(f.tamanho).arg(f.negrito).arg(f.italico);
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

const QFontMetricsF& MedidaTexto::metricas(const FonteModelo& fonte)
{
    const QString k = chave(fonte);
    auto it = m_metricas.find(k);
    if (it == m_metricas.end())
        it = m_metricas.insert(k, QFontMetricsF(fonteQt(fonte), &m_referencia));
    return *it;
}

double MedidaTexto::largura(const QString& linha, const FonteModelo& fonte)
{
    return metricas(fonte).horizontalAdvance(linha) * kMmPorPixel;
}

MedidaTexto::Layout MedidaTexto::dispor(const QString& texto, const FonteModelo& fonte, double largura, bool quebraLinha)
{
    const QFontMetricsF& fm = metricas(fonte);
    Layout layout;
    layout.alturaLinha = fm.height() * kMmPorPixel;
    layout.ascendente = fm.ascent() * kMmPorPixel;
    const double limite = largura / kMmPorPixel;
    QString normalizado = texto;
    normalizado.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(u'\r', u'\n');

    for (const QString& paragrafo : normalizado.split(u'\n')) {
        if (!quebraLinha || fm.horizontalAdvance(paragrafo) <= limite) {
            layout.linhas << paragrafo;
            continue;
        }
        QString linha;
        for (const QString& palavra : paragrafo.split(u' ')) {
            const QString candidata = linha.isEmpty() ? palavra : linha + u' ' + palavra;
            if (fm.horizontalAdvance(candidata) <= limite) {
                linha = candidata;
                continue;
            }
            if (!linha.isEmpty())
                layout.linhas << linha;
            linha = palavra;
            // A word wider than the whole width is cut between characters.
            while (linha.size() > 1 && fm.horizontalAdvance(linha) > limite) {
                qsizetype cabe = linha.size() - 1;
                while (cabe > 1 && fm.horizontalAdvance(linha.left(cabe)) > limite)
                    --cabe;
                layout.linhas << linha.left(cabe);
                linha = linha.mid(cabe);
            }
        }
        layout.linhas << linha;
    }
    return layout;
}
