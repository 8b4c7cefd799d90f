#include "platform/ui/IconeVarnek.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

QPixmap desenhar(int lado)
{
    QPixmap imagem(lado, lado);
    imagem.fill(Qt::transparent);
    QPainter p(&imagem);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(lado / 32.0, lado / 32.0);
    // The box, its lid's seam and the tape across it.
    p.setPen(QPen(QColor(110, 70, 30), 1.5));
    p.setBrush(QColor(205, 150, 90));
    p.drawRect(QRectF(3, 9, 26, 20));
    p.drawLine(QPointF(3, 14), QPointF(29, 14));
    p.fillRect(QRectF(14, 9, 4, 5), QColor(240, 220, 170));
    // The check mark of a checked order, in the success banner's green.
    QPainterPath marca;
    marca.moveTo(8, 19);
    marca.lineTo(14, 25);
    marca.lineTo(27, 4);
    p.setPen(QPen(QColor(0, 128, 0), 4.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(marca);
    return imagem;
}

} // namespace

QIcon iconeVarnek()
{
    QIcon icone;
    for (int lado : {16, 32, 48, 64})
        icone.addPixmap(desenhar(lado));
    return icone;
}
