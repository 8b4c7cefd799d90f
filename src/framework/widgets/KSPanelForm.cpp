/*
 * Builds the panel form's dialog at once, with a margin-free vertical layout, and moves the
 * assigned panel into it. SetPanel sizes the window from the panel, or from FormWidth ×
 * FormHeight, and ties the panel form's life to the panel. Show copies the configuration and the
 * window events onto the dialog before each modal run. The key settings read and write the
 * dialog's own members.
 */
#include "framework/widgets/KSPanelForm.h"

#include "framework/widgets/KSDesignPanel.h"
#include "framework/widgets/KSPanelFormWindow.h"

#include <QVBoxLayout>

TKSPanelForm::TKSPanelForm(QWidget* owner) : QObject(owner), m_form(new TKSPanelFormWindow(owner))
{
    auto* layout = new QVBoxLayout(m_form);
    // With no margins or spacing the panel fills the window edge to edge, so the client size
    // equals the panel's.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Renaming the panel form renames the panel as well.
    connect(this, &QObject::objectNameChanged, this, &TKSPanelForm::nomearPainel);
}

TKSPanelForm::~TKSPanelForm()
{
    // The disconnect comes before deleting the window, which also destroys the panel inside it;
    // otherwise the destroyed handler would call deleteLater on this object while it is being
    // destroyed.
    if (m_panel)
        disconnect(m_panel, nullptr, this, nullptr);
    delete m_form;
}

void TKSPanelForm::nomearPainel()
{
    if (m_panel)
        m_panel->setObjectName(objectName() + QStringLiteral("_Panel"));
}

void TKSPanelForm::SetPanel(TKSDesignPanel* panel)
{
    if (m_panel)
        disconnect(m_panel, nullptr, this, nullptr);
    m_panel = panel;
    if (!panel)
        return;
    nomearPainel();
    // Example: a panel still at the design panel's 0 × 0 opens at FormWidth × FormHeight, while a
    // 300-pixel-wide panel keeps its own size.
    const QSize cliente = panel->width() < 1 ? QSize(FormWidth, FormHeight) : panel->size();
    // The panel keeps the font it was laid out with on its screen.
    panel->setFont(panel->font());
    m_form->layout()->addWidget(panel);
    panel->show();
    m_form->resize(cliente);
    // When the panel is destroyed, the panel form schedules its own deletion from the event loop.
    connect(panel, &QObject::destroyed, this, [this] {
        m_panel = nullptr;
        deleteLater();
    });
}

bool TKSPanelForm::KeyPreview() const { return m_form->KeyPreview; }

void TKSPanelForm::SetKeyPreview(bool ligado) { m_form->KeyPreview = ligado; }

// The handler is returned by reference, so callers assign handlers straight onto the window.
std::function<void(int&, Qt::KeyboardModifiers)>& TKSPanelForm::OnKeyDown() { return m_form->OnKeyDown; }

std::function<void(QChar&)>& TKSPanelForm::OnKeyPress() { return m_form->OnKeyPress; }

std::function<void(int&, Qt::KeyboardModifiers)>& TKSPanelForm::OnKeyUp() { return m_form->OnKeyUp; }

void TKSPanelForm::Show()
{
    TKSPanelFormWindow& janela = *m_form;
    // The events are copied at each Show, so a handler changed later takes effect at the next
    // showing.
    janela.AplicarConfig(FormConfig);
    janela.OnActivate = OnActivate;
    janela.OnDeactivate = OnDeactivate;
    janela.OnShow = OnShow;
    janela.OnHide = OnHide;
    janela.OnResize = OnResize;
    janela.OnClose = OnClose;
    janela.OnCloseQuery = OnCloseQuery;
    janela.OnDestroy = OnDestroy;
    // exec blocks until the window closes.
    janela.exec();
}
