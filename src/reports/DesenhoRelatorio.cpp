/*
 * Paints prepared report pages with QPainter. Item positions are in millimetres and go through
 * Escala to device pixels. Fills, boxes, pictures, barcodes and text are painted as each item
 * comes. Straight lines and text borders are only collected in a TracosPagina and stroked after
 * every item, grouped by thickness, so they lie over the fills. desenharRelatorio sets each
 * sheet's size before painting begins or before the page is added.
 */
#include "reports/DesenhoRelatorio.h"

#include "reports/GlifosTexto.h"
#include "reports/LinhasDoItem.h"
#include "reports/MedidaTexto.h"
#include "reports/TracosPagina.h"

#include <QPagedPaintDevice>
#include <QPainter>
#include <QPainterPath>


namespace {

// Multiplies millimetres by the device's pixels per millimetre, for lengths, points and rectangles
// alike.
class Escala {
public:
    explicit Escala(double pixelsPorMm) : m_f(pixelsPorMm) {}
    double operator()(double mm) const { return mm * m_f; }
    QRectF operator()(const QRectF& r) const { return {r.x() * m_f, r.y() * m_f, r.width() * m_f, r.height() * m_f}; }
    QPointF operator()(double x, double y) const { return {x * m_f, y * m_f}; }

private:
    double m_f;
};

QPen caneta(const Escala& e, double espessura)
{
    // The pen is at least one device pixel wide, so hairlines stay visible: 0.1 mm at 11.81 px/mm
    // gives 1.18 px, while 0.05 mm gives 1 px. Square caps and mitre joins close the corners where
    // lines meet.
    QPen pen(Qt::black, std::max(e(espessura), 1.0));
    pen.setCapStyle(Qt::SquareCap);
    pen.setJoinStyle(Qt::MiterJoin);
    return pen;
}

void desenharTracos(QPainter& p, const Escala& e, const TracosPagina& tracos)
{
    for (const auto& [espessura, linhas] : tracos.porEspessura()) {
        // The thickness keys are hundredths of a millimetre: a key of 30 is drawn with a 0.3 mm
        // pen.
        p.setPen(caneta(e, espessura / 100.0));
        QVector<QLineF> escaladas;
        escaladas.reserve(linhas.size());
        for (const QLineF& l : linhas)
            escaladas.append(QLineF(e(l.x1(), l.y1()), e(l.x2(), l.y2())));
        p.drawLines(escaladas);
    }
}

void desenharTexto(QPainter& p, const Escala& e, const ItemPreparado& item, TracosPagina& tracos)
{
    const QRectF area = item.area;
    // The background goes first, so the text and the later borders are painted over it.
    if (item.corFundo.isValid())
        p.fillRect(e(area), item.corFundo);
    // Borders are only collected here; desenharPagina strokes them after all items.
    bordasDoItem(tracos, item);
    if (item.linhas.isEmpty())
        return;
    p.setFont(fonteQt(item.fonte));
    p.setPen(item.cor);
    // The clip is set once, at the first line that overflows the area, and stays for the remaining
    // lines; the matching restore follows the loop.
    bool recortado = false;
    for (const LinhaPosta& posta : linhasPostas(item)) {
        if (posta.larga && !recortado) {
            p.save();
            p.setClipRect(e(area));
            recortado = true;
        }
        const QString& linha = item.linhas[posta.indice];
        const QPointF origem = e(posta.origem.x(), posta.origem.y());
        // The second argument is the size of one point in device pixels; when GlifosTexto gives no
        // glyph run, the line is drawn with drawText in the painter's font.
        if (const QGlyphRun* glifos = GlifosTexto::doPrograma().corrida(item.fonte, e(25.4 / 72), linha))
            p.drawGlyphRun(origem, *glifos);
        else
            p.drawText(origem, linha);
    }
    if (recortado)
        p.restore();
}

void desenharItem(QPainter& p, const Escala& e, const ItemPreparado& item, TracosPagina& tracos)
{
    switch (item.tipo) {
    case ItemPreparado::Tipo::Texto:
        desenharTexto(p, e, item, tracos);
        break;
    case ItemPreparado::Tipo::Linha:
        // Only collected; stroked with the other lines at the end of the page.
        tracos.adicionar(item.espessura, item.area.topLeft(), item.area.bottomRight());
        break;
    case ItemPreparado::Tipo::Caixa: {
        // Zero thickness means no outline and an invalid background means no fill; the brush is
        // cleared afterwards, so whatever is drawn next gets no fill.
        p.setPen(item.espessura > 0 ? caneta(e, item.espessura) : QPen(Qt::NoPen));
        p.setBrush(item.corFundo.isValid() ? QBrush(item.corFundo) : QBrush(Qt::NoBrush));
        if (item.raio > 0)
            p.drawRoundedRect(e(item.area), e(item.raio), e(item.raio));
        else
            p.drawRect(e(item.area));
        p.setBrush(Qt::NoBrush);
        break;
    }
    case ItemPreparado::Tipo::Imagem: {
        // Kept in proportion and centred in its box.
        QSizeF tamanho = item.imagem.size();
        // Example: a 400 x 200 picture in a 30 x 30 mm box scales to 30 x 15 mm and is placed 7.5
        // mm below the box's top.
        tamanho.scale(item.area.size(), Qt::KeepAspectRatio);
        const QRectF destino(item.area.center() - QPointF(tamanho.width() / 2, tamanho.height() / 2), tamanho);
        p.drawImage(e(destino), item.imagem);
        break;
    }
    case ItemPreparado::Tipo::CodigoBarras:
        // A bar at inicio 0.5 and largura 0.01 in a 40 mm box lies 20 mm from the box's left, is
        // 0.4 mm wide and fills the box's height.
        for (const Barra& b : item.barras)
            p.fillRect(e(QRectF(item.area.left() + b.inicio * item.area.width(), item.area.top(),
                                b.largura * item.area.width(), item.area.height())),
                       Qt::black);
        break;
    }
}

} // namespace

void desenharPagina(QPainter& painter, const PaginaPreparada& pagina, double pixelsPorMm)
{
    const Escala e(pixelsPorMm);
    TracosPagina tracos;
    for (const ItemPreparado& item : pagina.itens)
        desenharItem(painter, e, item, tracos);
    // Stroked last, so lines lie over every fill on the page.
    desenharTracos(painter, e, tracos);
}

bool desenharRelatorio(QPagedPaintDevice& dispositivo, const RelatorioPreparado& relatorio)
{
    // No pages: the device is never touched and the call counts as a success.
    if (relatorio.paginas.isEmpty())
        return true;
    const auto tamanho = [](const PaginaPreparada& p) {
        return QPageSize(p.tamanho, QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
    };
    // Margins and the first sheet's size are set before begin, so the first sheet comes out at its
    // own size.
    dispositivo.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    dispositivo.setPageSize(tamanho(relatorio.paginas.first()));
    QPainter painter;
    if (!painter.begin(&dispositivo))
        return false;
    for (qsizetype i = 0; i < relatorio.paginas.size(); ++i) {
        const PaginaPreparada& pagina = relatorio.paginas[i];
        // The next sheet's size is set before newPage, so the new sheet takes it.
        if (i > 0) {
            dispositivo.setPageSize(tamanho(pagina));
            if (!dispositivo.newPage())
                return false;
        }
        // Dots per inch divided by 25.4 give pixels per millimetre: 300 dpi gives about 11.81.
        desenharPagina(painter, pagina, dispositivo.logicalDpiX() / 25.4);
    }
    return painter.end();
}
