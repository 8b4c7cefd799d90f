#include "framework/widgets/KSBackgroundPanel.h"

#include "framework/EfeitosImagem.h"

#include <QEvent>
#include <QPainter>

TKSBackgroundPanel::TKSBackgroundPanel(QWidget* janela) : QWidget(janela), m_janela(janela)
{
    hide();
}

void TKSBackgroundPanel::Capturar(int brilho, int contraste)
{
    // The copy is taken before the panel shows, so it holds the window as the operator saw it.
    hide();
    m_imagem = ajustarBrilhoContraste(m_janela->grab().toImage(), brilho, contraste);
    setGeometry(m_janela->rect());
    m_janela->installEventFilter(this);
    show();
    raise();
}

bool TKSBackgroundPanel::eventFilter(QObject* objeto, QEvent* event)
{
    if (objeto == m_janela && event->type() == QEvent::Resize)
        setGeometry(m_janela->rect());
    return QWidget::eventFilter(objeto, event);
}

void TKSBackgroundPanel::paintEvent(QPaintEvent*)
{
    QPainter pintor(this);
    pintor.drawImage(0, 0, m_imagem);
}
