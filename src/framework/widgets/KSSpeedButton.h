#pragma once
#include "framework/LayoutBotao.h"

#include <QImage>
#include <QToolButton>

// A flat tool button with a PNG picture of its own. Without a picture it is a plain tool button; with one it draws
// the tool-button frame of its state, then picture and caption by the same layout rules as TKSButton. The
// picture is never greyed; the caption is embossed when disabled.
class TKSSpeedButton : public QToolButton
{
    Q_OBJECT
public:
    explicit TKSSpeedButton(QWidget* parent = nullptr);

    QImage Icon() const { return m_icon; }
    void SetIcon(const QImage& icon);

    TButtonLayout Layout() const { return m_layout; }
    void SetLayout(TButtonLayout layout);
    int Margin() const { return m_margin; }
    void SetMargin(int margem);
    int Spacing() const { return m_spacing; }
    void SetSpacing(int espacamento);

    // Where picture and caption stand now, in the button's coordinates.
    PosicoesBotao Posicoes() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage m_icon;
    TButtonLayout m_layout = TButtonLayout::blGlyphLeft;
    int m_margin = -1;
    int m_spacing = 4;
};
