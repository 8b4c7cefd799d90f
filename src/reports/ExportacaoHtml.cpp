/*
 * Turns a laid-out report into a single HTML page. exportarHtml writes each page as a white box
 * that is positioned relatively and sized in millimetres, and passes every item to item(), which
 * picks a form by the item's type. Text becomes a bordered box holding one absolutely placed div
 * per laid-out line. Frames and straight lines become styled divs. Everything else goes through
 * comoImagem, which draws the item with desenharPagina into a PNG embedded as a data address.
 * Every style passes through estilo, and template font names also pass through textoCss.
 */
#include "reports/ExportacaoHtml.h"

#include "reports/DesenhoRelatorio.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>

namespace {

// A 20 × 5 mm barcode therefore becomes a 240 × 60 pixel PNG.
constexpr double kPixelsPorMm = 12;   // about 300 dpi for the pictures drawn here

QString mm(double valor)
{
    // Two decimals, so 3.5 becomes "3.50mm".
    return QString::number(valor, 'f', 2) + QStringLiteral("mm");
}

QString posicao(const QRectF& area)
{
    // Coordinates are relative to the nearest positioned ancestor: the page div for items, and the
    // text box itself for its lines.
    return QStringLiteral("position:absolute;left:%1;top:%2;width:%3;height:%4;")
        .arg(mm(area.left()), mm(area.top()), mm(area.width()), mm(area.height()));
}

QString cor(const QColor& c)
{
    // Only #rrggbb is written, so any alpha in the colour is dropped.
    return c.name(QColor::HexRgb);
}

// A CSS string: a template's font name is the template author's text, so every character but letters, digits and
// blanks is written as a CSS escape; no quote, semicolon or angle bracket of it reaches the style.
QString textoCss(const QString& texto)
{
    QString css = QStringLiteral("'");
    for (const QChar c : texto) {
        if (c.isLetterOrNumber() || c == u' ')
            css += c;
        else
            css += QStringLiteral("\\%1 ").arg(c.unicode(), 0, 16);
    }
    return css + QLatin1Char('\'');
}

// A style attribute: its value escaped as every attribute value of the document is.
QString estilo(const QString& css)
{
    // toHtmlEscaped turns quotes into &quot;, so nothing in the CSS can close the attribute.
    return QStringLiteral(" style=\"") + css.toHtmlEscaped() + QLatin1Char('"');
}

// An item drawn alone into a picture of its own box, the same way the printer gets it.
QString comoImagem(const ItemPreparado& item)
{
    // The picture is enlarged by the stroke thickness on every side, so a line or frame stroke
    // that extends past the item's area is not cut off.
    const QRectF area = item.area.normalized().adjusted(-item.espessura, -item.espessura, item.espessura, item.espessura);
    // For example, a 10 × 0.5 mm line with espessura 0.25 covers 10.5 × 1 mm, giving 126 × 12
    // pixels; the minimum of 1 keeps the image from being null.
    QImage imagem(QSize(std::max(1, int(std::ceil(area.width() * kPixelsPorMm))), std::max(1, int(std::ceil(area.height() * kPixelsPorMm)))),
                  QImage::Format_ARGB32);
    imagem.fill(Qt::transparent);
    PaginaPreparada sozinho;
    sozinho.tamanho = area.size();
    ItemPreparado deslocado = item;
    // The copy is shifted so the enlarged area starts at the page origin of its own one-item page.
    deslocado.area.translate(-area.topLeft());
    sozinho.itens << deslocado;
    {
        QPainter p(&imagem);
        p.setRenderHint(QPainter::Antialiasing);
        desenharPagina(p, sozinho, kPixelsPorMm);
    }
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    imagem.save(&buffer, "PNG");
    // The img uses the enlarged area, so its pixels land where the printer would draw them.
    return QStringLiteral("<img%1 src=\"data:image/png;base64,%2\" alt=\"\"/>")
        .arg(estilo(posicao(area)), QString::fromLatin1(png.toBase64()));
}

QString bordas(const ItemPreparado& item)
{
    QString css;
    const QString linha = mm(item.espessura) + QStringLiteral(" solid #000;");
    const std::pair<int, const char*> lados[] = {
        {BordaEsquerda, "left"}, {BordaTopo, "top"}, {BordaDireita, "right"}, {BordaBase, "bottom"}};
    for (const auto& [lado, nome] : lados)
        if (item.bordas & lado)
            css += QStringLiteral("border-%1:%2").arg(QLatin1String(nome), linha);
    return css;
}

QString texto(const ItemPreparado& item)
{
    // border-box keeps the borders inside the laid-out width and height instead of adding to them.
    QString html = QStringLiteral("<div%1>").arg(estilo(
        posicao(item.area) + QStringLiteral("box-sizing:border-box;overflow:hidden;") + bordas(item)
        + (item.corFundo.isValid() ? QStringLiteral("background:%1;").arg(cor(item.corFundo)) : QString())));
    const char* alinhamento = item.alinhamentoH == AlinhamentoH::Centro   ? "center"
                              : item.alinhamentoH == AlinhamentoH::Direita ? "right"
                                                                           : "left";
    const QString fonte = QStringLiteral("font-family:%1,sans-serif;font-size:%2pt;%3%4color:%5;")
                              .arg(textoCss(item.fonte.familia), QString::number(item.fonte.tamanho),
                                   item.fonte.negrito ? QStringLiteral("font-weight:bold;") : QString(),
                                   item.fonte.italico ? QStringLiteral("font-style:italic;") : QString(), cor(item.cor));
    for (qsizetype i = 0; i < item.linhas.size(); ++i) {
        // Skipped lines still count in i, so the lines after them keep their laid-out vertical
        // positions.
        if (item.linhas[i].isEmpty())
            continue;
        // Line i sits at topoTexto + i × alturaLinha inside the box and is inset by recuo on both
        // sides.
        const QRectF linha(item.recuo, item.topoTexto + i * item.alturaLinha, item.area.width() - 2 * item.recuo, item.alturaLinha);
        html += QStringLiteral("<div%1>%2</div>")
                    .arg(estilo(posicao(linha) + fonte
                                + QStringLiteral("text-align:%1;white-space:pre;line-height:%2;")
                                      .arg(QLatin1String(alinhamento), mm(item.alturaLinha))),
                         item.linhas[i].toHtmlEscaped());
    }
    return html + QStringLiteral("</div>");
}

QString item(const ItemPreparado& i)
{
    switch (i.tipo) {
    case ItemPreparado::Tipo::Texto:
        return texto(i);
    case ItemPreparado::Tipo::Linha:
        // A horizontal or vertical line becomes a black div whose zero dimension is widened to the
        // thickness; a 50 mm horizontal line of 0.3 mm becomes a 50 × 0.3 mm div.
        if (i.area.width() == 0 || i.area.height() == 0)
            return QStringLiteral("<div%1></div>")
                .arg(estilo(posicao(i.area.normalized().adjusted(0, 0, i.area.width() == 0 ? i.espessura : 0,
                                                                 i.area.height() == 0 ? i.espessura : 0))
                            + QStringLiteral("background:#000;")));
        // Slanted lines cannot be a div, so they are drawn as a picture.
        return comoImagem(i);
    case ItemPreparado::Tipo::Caixa:
        return QStringLiteral("<div%1></div>")
            .arg(estilo(posicao(i.area) + QStringLiteral("box-sizing:border-box;")
                        + (i.espessura > 0 ? QStringLiteral("border:%1 solid #000;").arg(mm(i.espessura)) : QString())
                        + (i.raio > 0 ? QStringLiteral("border-radius:%1;").arg(mm(i.raio)) : QString())
                        + (i.corFundo.isValid() ? QStringLiteral("background:%1;").arg(cor(i.corFundo)) : QString())));
    case ItemPreparado::Tipo::Imagem:
    case ItemPreparado::Tipo::CodigoBarras:
        return comoImagem(i);
    }
    return {};
}

} // namespace

QByteArray exportarHtml(const RelatorioPreparado& relatorio, const QString& titulo)
{
    QString html = QStringLiteral("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"/><title>%1</title></head>\n"
                                  "<body style=\"margin:0;background:#888;\">\n")
                       .arg(titulo.toHtmlEscaped());
    for (qsizetype n = 0; n < relatorio.paginas.size(); ++n) {
        const PaginaPreparada& pagina = relatorio.paginas[n];
        // Page ids count from 1. page-break-after makes printing start each page on a new sheet.
        html += QStringLiteral("<div class=\"pagina\" id=\"pagina%1\"%2>\n")
                    .arg(QString::number(n + 1),
                         estilo(QStringLiteral("position:relative;overflow:hidden;width:%1;height:%2;"
                                               "margin:4mm auto;background:#fff;page-break-after:always;")
                                    .arg(mm(pagina.tamanho.width()), mm(pagina.tamanho.height()))));
        for (const ItemPreparado& i : pagina.itens)
            html += item(i) + u'\n';
        html += QStringLiteral("</div>\n");
    }
    // Encoded as UTF-8 to match the meta charset in the head.
    return (html + QStringLiteral("</body></html>\n")).toUtf8();
}
