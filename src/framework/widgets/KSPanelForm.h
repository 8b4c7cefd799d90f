#pragma once
#include "framework/FormConfig.h"
#include "framework/widgets/KSDesignPanel.h"
#include "framework/widgets/KSPanelFormWindow.h"

#include <QObject>
#include <QPointer>
#include <functional>

// Shows a panel laid out on a screen as a separate modal window. The window is created with the panel form; the
// panel is moved into it when assigned, and both stay with the screen, so the panel's controls keep what they
// hold between showings. The panel is named after the panel form ("<name>_Panel"), also when the panel form is
// renamed; when the panel is destroyed the panel form goes too.
class TKSPanelForm : public QObject
{
    Q_OBJECT
public:
    explicit TKSPanelForm(QWidget* owner);
    ~TKSPanelForm() override;

    // Client size of the window for a panel without a width of its own; set before the panel.
    int FormWidth = 0;
    int FormHeight = 0;

    TKSDesignPanel* Panel() const { return m_panel; }
    // Moves the panel into the window, which takes the panel's size (or FormWidth × FormHeight when the panel's
    // width is below 1); the panel fills the window.
    void SetPanel(TKSDesignPanel* panel);

    TFormConfig FormConfig;

    // Window events, handed to the window each time it is shown.
    std::function<void()> OnActivate, OnDeactivate, OnShow, OnHide, OnResize, OnClose, OnDestroy;
    std::function<void(bool& podeFechar)> OnCloseQuery;

    // Key handling lives on the window itself.
    bool KeyPreview() const;
    void SetKeyPreview(bool ligado);
    std::function<void(int&, Qt::KeyboardModifiers)>& OnKeyDown();
    std::function<void(QChar&)>& OnKeyPress();
    std::function<void(int&, Qt::KeyboardModifiers)>& OnKeyUp();

    TKSPanelFormWindow* Form() const { return m_form; }

    // Applies the settings and events to the window and shows it modally; returns when it closes.
    void Show();

private:
    void nomearPainel();

    QPointer<TKSPanelFormWindow> m_form;
    QPointer<TKSDesignPanel> m_panel;
};
