/*
 * Draws a tool button with a picture of its own. Each setter stores its value and repaints; a new
 * picture also refreshes the size hint. Posicoes places the picture and caption inside the
 * rectangle, shrunk by one pixel per side, through posicionarImagemELegenda. Without a picture,
 * sizeHint and paintEvent fall back to the plain tool button.
 */
#include "framework/widgets/KSSpeedButton.h"

#include "framework/widgets/DesenhoBotao.h"

#include <QStyleOptionToolButton>
#include <QStylePainter>

TKSSpeedButton::TKSSpeedButton(QWidget* parent) : QToolButton(parent)
{
    // Auto-raise keeps the button flat until the mouse is over it.
    setAutoRaise(true);
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
}

void TKSSpeedButton::SetIcon(const QImage& icon)
{
    m_icon = icon;
    // A new picture changes the size hint, so the layout is told.
    updateGeometry();
    update();
}

void TKSSpeedButton::SetLayout(TButtonLayout layout)
{
    m_layout = layout;
    update();
}

void TKSSpeedButton::SetMargin(int margem)
{
    m_margin = margem;
    update();
}

void TKSSpeedButton::SetSpacing(int espacamento)
{
    m_spacing = espacamento;
    update();
}

PosicoesBotao TKSSpeedButton::Posicoes() const
{
    // Down (pressed or held checked), picture and caption sink one pixel right and down.
    const QPoint deslocamento = (isDown() || isChecked()) ? QPoint(1, 1) : QPoint(0, 0);
    // A one-pixel border stays clear for the frame.
    return posicionarImagemELegenda(rect().adjusted(1, 1, -1, -1), m_icon.size(), fontMetrics(), text(), m_layout,
                                    m_margin, m_spacing, layoutDirection(), deslocamento, deslocamento);
}

QSize TKSSpeedButton::sizeHint() const
{
    if (m_icon.isNull())
        return QToolButton::sizeHint();
    const QSize legenda = tamanhoLegenda(fontMetrics(), text());
    // A negative spacing counts as 0, and there is no spacing without a caption.
    const int espaco = legenda.isEmpty() ? 0 : std::max(m_spacing, 0);
    // Example: a 16 × 16 picture, spacing 4 and a 40 × 14 caption give 68 × 24, that is 16 + 4 +
    // 40 + 8 wide and max(16, 14) + 8 high.
    return QSize(m_icon.width() + espaco + legenda.width() + 8, std::max(m_icon.height(), legenda.height()) + 8);
}

void TKSSpeedButton::paintEvent(QPaintEvent* event)
{
    if (m_icon.isNull()) {
        QToolButton::paintEvent(event);
        return;
    }
    QStylePainter pintor(this);
    QStyleOptionToolButton opcao;
    initStyleOption(&opcao);
    // A flat button shows its frame only under the mouse or when down.
    const bool comMoldura = !autoRaise() || (opcao.state & (QStyle::State_MouseOver | QStyle::State_Sunken | QStyle::State_On));
    if (comMoldura)
        pintor.drawPrimitive(QStyle::PE_PanelButtonTool, opcao);
    const PosicoesBotao posicoes = Posicoes();
    // The picture is drawn as it is in every state; only the caption gets isEnabled.
    pintor.drawImage(posicoes.imagem, m_icon);
    desenharLegenda(pintor, posicoes.legenda, text(), isEnabled(), palette());
}
