#include "ImagensHtml.h"

#include <QRegularExpression>
#include <QUrl>

namespace {

// The editor writes local pictures as file: addresses or plain paths.
QString caminhoLocal(const QString& fonte)
{
    const QUrl url(fonte);
    return url.isLocalFile() ? url.toLocalFile() : fonte;
}

} // namespace

HtmlComImagens substituirImagens(const QString& html)
{
    static const QRegularExpression fonte(QStringLiteral("src=\"([^\"]*)\""), QRegularExpression::CaseInsensitiveOption);
    HtmlComImagens saida{html, {}};
    // The values are collected first: rewriting as we go must not change which sources are found.
    for (const QRegularExpressionMatch& m : fonte.globalMatch(html)) {
        const QString valor = m.captured(1);
        if (valor.isEmpty())
            continue;
        const QString id = QStringLiteral("%1").arg(saida.imagens.size() + 1, 6, 10, QLatin1Char('0'));
        const qsizetype pos = saida.html.indexOf(valor);
        if (pos >= 0)
            saida.html.replace(pos, valor.size(), QStringLiteral("cid:") + id);
        saida.imagens.append({id, caminhoLocal(valor)});
    }
    return saida;
}
