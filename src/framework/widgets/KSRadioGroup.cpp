/*
 * Each setter reapplies the look. With Borders the caption shows and the box is framed. Without
 * it, the title, frame and top margin go, and the caption is kept for later.
 */
#include "framework/widgets/KSRadioGroup.h"

TKSRadioGroup::TKSRadioGroup(const QString& caption, QWidget* parent) : QGroupBox(parent), m_caption(caption)
{
    aplicar();
}

void TKSRadioGroup::SetBorders(bool borders)
{
    m_borders = borders;
    aplicar();
}

void TKSRadioGroup::SetCaption(const QString& caption)
{
    m_caption = caption;
    aplicar();
}

void TKSRadioGroup::aplicar()
{
    setTitle(m_borders ? m_caption : QString());
    setFlat(!m_borders);
    // The style sheet is cleared with borders, so the style's own frame comes back.
    setStyleSheet(m_borders ? QString() : QStringLiteral("QGroupBox { border: none; margin-top: 0; }"));
}
