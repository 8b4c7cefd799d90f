/*
 * Runs the optional enter and leave callbacks after the label's own handling; unset ones are
 * skipped.
 */
#include "framework/widgets/KSImage.h"

void TKSImage::enterEvent(QEnterEvent* event)
{
    QLabel::enterEvent(event);
    if (OnMouseEnter)
        OnMouseEnter();
}

void TKSImage::leaveEvent(QEvent* event)
{
    QLabel::leaveEvent(event);
    if (OnMouseLeave)
        OnMouseLeave();
}
