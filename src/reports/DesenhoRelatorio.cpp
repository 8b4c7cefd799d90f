#include "reports/DesenhoRelatorio.h"

#include "reports/MedidaTexto.h"

#include <QPagedPaintDevice>
#include <QPainter>
#include <QPainterPath>

namespace {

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
    QPen pen(Qt::black, std::max(e(espessura), 1.0));
    pen.setCapStyle(Qt::SquareCap);
    pen.setJoinStyle(Qt::MiterJoin);
    return pen;
}

void desenharTexto(QPainter& p, const Escala& e, const ItemPreparado& item)
{
    const QRectF area = item.area;
    if (item.corFundo.isValid())
        p.fillRect(e(area), item.corFundo);
    if (item.bordas != SemBorda) {
        p.setPen(caneta(e, item.espessura));
        if (item.bordas & BordaEsquerda)
            p.drawLine(e(area.left(), area.top()), e(area.left(), area.bottom()));
        if (item.bordas & BordaTopo)
            p.drawLine(e(area.left(), area.top()), e(area.right(), area.top()));
        if (item.bordas & BordaDireita)
            p.drawLine(e(area.right(), area.top()), e(area.right(), area.bottom()));
        if (item.bordas & BordaBase)
            p.drawLine(e(area.left(), area.bottom()), e(area.right(), area.bottom()));
    }
    if (item.linhas.isEmpty())
        return;
    p.setFont(fonteQt(item.fonte));
    p.setPen(item.cor);
    const QFontMetricsF fm = p.fontMetrics();
    const double esquerda = area.left() + item.recuo;
    const double largura = area.width() - 2 * item.recuo;
    bool recortado = false;
    for (qsizetype i = 0; i < item.linhas.size(); ++i) {
        const QString& linha = item.linhas[i];
        if (linha.isEmpty())
            continue;
        const double larguraLinha = fm.horizontalAdvance(linha) / e(1);
        double x = esquerda;
        if (item.alinhamentoH == AlinhamentoH::Centro)
            x += (largura - larguraLinha) / 2;
        else if (item.alinhamentoH == AlinhamentoH::Direita)
            x += largura - larguraLinha;
        // A line wider than its box is cut at the box's edges instead of running over its neighbours.
        if (larguraLinha > largura + 0.05 && !recortado) {
            p.save();
            p.setClipRect(e(area));
            recortado = true;
        }
        p.drawText(e(x, area.top() + item.topoTexto + i * item.alturaLinha + item.ascendente), linha);
    }
    if (recortado)
        p.restore();
}

void desenharItem(QPainter& p, const Escala& e, const ItemPreparado& item)
{
    switch (item.tipo) {
    case ItemPreparado::Tipo::Texto:
        desenharTexto(p, e, item);
        break;
    case ItemPreparado::Tipo::Linha:
        p.setPen(caneta(e, item.espessura));
        p.drawLine(e(item.area.left(), item.area.top()), e(item.area.right(), item.area.bottom()));
        break;
    case ItemPreparado::Tipo::Caixa: {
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
        tamanho.scale(item.area.size(), Qt::KeepAspectRatio);
        const QRectF destino(item.area.center() - QPointF(tamanho.width() / 2, tamanho.height() / 2), tamanho);
        p.drawImage(e(destino), item.imagem);
        break;
    }
    case ItemPreparado::Tipo::CodigoBarras:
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
    for (const ItemPreparado& item : pagina.itens)
        desenharItem(painter, e, item);
}

bool desenharRelatorio(QPagedPaintDevice& dispositivo, const RelatorioPreparado& relatorio)
{
    if (relatorio.paginas.isEmpty())
        return true;
    const auto tamanho = [](const PaginaPreparada& p) {
        return QPageSize(p.tamanho, QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
    };
    dispositivo.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    dispositivo.setPageSize(tamanho(relatorio.paginas.first()));
    QPainter painter;
    if (!painter.begin(&dispositivo))
        return false;
    for (qsizetype i = 0; i < relatorio.paginas.size(); ++i) {
        const PaginaPreparada& pagina = relatorio.paginas[i];
        if (i > 0) {
            dispositivo.setPageSize(tamanho(pagina));
            if (!dispositivo.newPage())
                return false;
        }
        desenharPagina(painter, pagina, dispositivo.logicalDpiX() / 25.4);
    }
    return painter.end();
}
