/*
 * Makes the pictures for the two forms: the task picture paints the caller's top-level window onto
 * a black canvas sized to the screen's available area, and the ticket picture hands the window
 * grab to imagemTicket.
 */
#include "features/redmine/widgets/CapturaTela.h"

#include "features/redmine/ImagemTela.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QWidget>

QImage capturaTelaTarefa(QWidget* janela)
{
    QScreen* tela = janela ? janela->screen() : QGuiApplication::primaryScreen();
    const QRect area = tela ? tela->availableGeometry() : QRect(0, 0, 1, 1);
    QImage imagem(area.size(), QImage::Format_RGB32);
    imagem.fill(Qt::black);
    QPainter pintor(&imagem);
    if (janela) {
        QWidget* topo = janela->window();
        // Subtracting the area's origin places the window at its on-screen spot; whatever falls
        // outside the canvas is clipped.
        pintor.drawPixmap(topo->frameGeometry().topLeft() - area.topLeft(), topo->grab());
    } else if (tela) {
        pintor.drawPixmap(0, 0, tela->grabWindow(0, area.x(), area.y(), area.width(), area.height()));
    }
    return imagem;
}

QImage capturaTelaTicket(QWidget* janela)
{
    return janela ? imagemTicket(janela->window()->grab().toImage()) : QImage();
}
