/*
 * A frameless container that starts at 0 × 0, with no size of its own.
 */
#include "framework/widgets/KSDesignPanel.h"

TKSDesignPanel::TKSDesignPanel(QWidget* parent) : QFrame(parent)
{
    setFrameShape(QFrame::NoFrame);
    resize(0, 0);
}
