#pragma once
#include "framework/widgets/KSButton.h"

#include <QStringList>
#include <functional>

class QAction;
class QMenu;
class TKSButtonPopup;

using TClickPopup = std::function<void(TKSButtonPopup* sender, QAction* menuItem, int posicao,
                                       const QString& legendaMenuItem)>;

// A picture button that, after its click handlers have run, opens a menu of choices at the mouse position.
class TKSButtonPopup : public TKSButton
{
    Q_OBJECT
public:
    explicit TKSButtonPopup(QWidget* parent = nullptr);
    explicit TKSButtonPopup(const QString& caption, QWidget* parent = nullptr);

    QStringList ItensPopup() const { return m_itensPopup; }
    void SetItensPopup(const QStringList& itens) { m_itensPopup = itens; }
    // Offers the printing choices "Matricial" and "Laser" as well.
    bool BotaoImpressao() const { return m_botaoImpressao; }
    void SetBotaoImpressao(bool ligado) { m_botaoImpressao = ligado; }
    // The text of the last choice made; empty until then.
    QString MenuItemSelecionado() const { return m_menuItemSelecionado; }

    // Raised for a choice, with the chosen entry, its position in ItensPopup and its text. Unassigned, a choice
    // does nothing.
    TClickPopup OnClickPopup;

    QMenu* Menu() const { return m_menu; }
    // Rebuilds the menu from ItensPopup, adding the printing choices first when asked for (they stay in the list).
    void MontarMenu();

private:
    void abrirMenu();
    void escolher(QAction* entrada);

    QStringList m_itensPopup;
    bool m_botaoImpressao = false;
    QString m_menuItemSelecionado;
    QMenu* m_menu;
};
