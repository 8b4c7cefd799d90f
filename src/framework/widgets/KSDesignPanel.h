#pragma once
#include <QFrame>

// A plain container of controls, without bevel or caption, laid out on a screen and shown at run time as a modal
// window by its TKSPanelForm. It starts without a size of its own (0 × 0): a panel given none opens at the panel
// form's FormWidth × FormHeight.
class TKSDesignPanel : public QFrame
{
    Q_OBJECT
public:
    explicit TKSDesignPanel(QWidget* parent = nullptr);
};
