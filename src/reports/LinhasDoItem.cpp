/*
 * Turns a prepared text item into drawing positions. bordasDoItem adds one segment per set border
 * flag to the page's lines. linhasPostas gives each non-empty text line its baseline start, after
 * the horizontal inset and the alignment are applied.
 */
#include "reports/LinhasDoItem.h"

#include "reports/TracosPagina.h"

void bordasDoItem(TracosPagina& tracos, const ItemPreparado& item)
{
    const QRectF area = item.area;
    if (item.bordas & BordaEsquerda)
        tracos.adicionar(item.espessura, area.topLeft(), area.bottomLeft());
    if (item.bordas & BordaTopo)
        tracos.adicionar(item.espessura, area.topLeft(), area.topRight());
    if (item.bordas & BordaDireita)
        tracos.adicionar(item.espessura, area.topRight(), area.bottomRight());
    if (item.bordas & BordaBase)
        tracos.adicionar(item.espessura, area.bottomLeft(), area.bottomRight());
}

QList<LinhaPosta> linhasPostas(const ItemPreparado& item)
{
    const QRectF area = item.area;
    const double esquerda = area.left() + item.recuo;
    const double largura = area.width() - 2 * item.recuo;
    QList<LinhaPosta> postas;
    for (qsizetype i = 0; i < item.linhas.size(); ++i) {
        if (item.linhas[i].isEmpty())
            continue;
        const double larguraLinha = item.larguras.value(i);
        double x = esquerda;
        if (item.alinhamentoH == AlinhamentoH::Centro)
            x += (largura - larguraLinha) / 2;
        else if (item.alinhamentoH == AlinhamentoH::Direita)
            x += largura - larguraLinha;
        postas.append({i, QPointF(x, area.top() + item.topoTexto + i * item.alturaLinha + item.ascendente),
                       larguraLinha > largura + 0.05});
    }
    return postas;
}
