#include "framework/widgets/JanelaMdiChild.h"

#include "framework/widgets/FMdiChild.h"
#include "framework/widgets/FormJanelaMinimizada.h"

#include <QWindowStateChangeEvent>
#include <QMdiArea>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QToolButton>

JanelaMdiChild::JanelaMdiChild(TfMdiChild* tela) : m_tela(tela)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWidget(tela);
    setWindowTitle(tela->windowTitle());
    tela->cpbLogSis()->setParent(this);
    tela->cpbLogSis()->show();
    posicionarBotao();
}

QRect JanelaMdiChild::AreaBotaoMinimizar() const
{
    QStyleOptionTitleBar opcao;
    opcao.initFrom(this);
    opcao.titleBarFlags = windowFlags();
    opcao.titleBarState = int(windowState());
    opcao.subControls = QStyle::SC_All;
    opcao.text = windowTitle();
    const int altura = style()->pixelMetric(QStyle::PM_TitleBarHeight, &opcao, this);
    opcao.rect = QRect(0, 0, width(), altura);
    return style()->subControlRect(QStyle::CC_TitleBar, &opcao, QStyle::SC_TitleBarMinButton, this);
}

void JanelaMdiChild::posicionarBotao()
{
    const QRect minimizar = AreaBotaoMinimizar();
    const int lado = qMax(16, minimizar.height());
    m_tela->cpbLogSis()->setGeometry(minimizar.left() - lado - 4, minimizar.center().y() - lado / 2 + 1, lado, lado);
    m_tela->cpbLogSis()->raise();
}

void JanelaMdiChild::resizeEvent(QResizeEvent* event)
{
    QMdiSubWindow::resizeEvent(event);
    posicionarBotao();
}

void JanelaMdiChild::changeEvent(QEvent* event)
{
    if (event->type() != QEvent::WindowStateChange) {
        QMdiSubWindow::changeEvent(event);
        if (event->type() == QEvent::StyleChange)
            posicionarBotao();
        return;
    }
    if (m_desfazendoMinimizacao)
        return;   // the frame never saw the minimizing: nothing to undo in it
    const auto anterior = static_cast<QWindowStateChangeEvent*>(event)->oldState();
    if ((windowState() & Qt::WindowMinimized) && !(anterior & Qt::WindowMinimized) && !m_tela->Modal()) {
        m_desfazendoMinimizacao = true;
        setWindowState(anterior);
        m_desfazendoMinimizacao = false;
        // After the minimize command is over: it shows the window again once the state is set.
        QMetaObject::invokeMethod(this, &JanelaMdiChild::minimizarParaMiniatura, Qt::QueuedConnection);
        return;
    }
    // Maximizing or restoring hides and shows the frame again: not a new showing of the screen.
    const bool suspenso = m_tela->FormShowSuspenso();
    m_tela->SuspenderFormShow(true);
    QMdiSubWindow::changeEvent(event);
    m_tela->SuspenderFormShow(suspenso);
    posicionarBotao();
}

// The tile takes the frame's place; the screen is hidden with its show handler set aside, so its fields stay.
void JanelaMdiChild::minimizarParaMiniatura()
{
    QMdiArea* area = mdiArea();
    auto* miniatura = new TfrmFormJanelaMinimizada(m_tela, geometry());
    miniatura->SetCaption(windowTitle());
    area->addSubWindow(miniatura);
    miniatura->show();
    const bool suspenso = m_tela->FormShowSuspenso();
    m_tela->SuspenderFormShow(true);
    hide();
    m_tela->SuspenderFormShow(suspenso);
    ArranjarMiniaturas(area);
}
