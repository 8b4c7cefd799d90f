/*
 * Opens a menu of the ItensPopup choices at the mouse position after a click and reports the
 * chosen entry through OnClickPopup. The menu is rebuilt from the list at every opening, so
 * changes to ItensPopup show at the next click.
 */
#include "framework/widgets/KSButtonPopup.h"

#include <QAction>
#include <QCursor>
#include <QMenu>

TKSButtonPopup::TKSButtonPopup(QWidget* parent) : TKSButtonPopup(QString(), parent) {}

TKSButtonPopup::TKSButtonPopup(const QString& caption, QWidget* parent) : TKSButton(caption, parent), m_menu(new QMenu(this))
{
    // Queued, so the menu opens after every click handler of the button has run.
    connect(this, &QAbstractButton::clicked, this, &TKSButtonPopup::abrirMenu, Qt::QueuedConnection);
}

void TKSButtonPopup::MontarMenu()
{
    m_menu->clear();
    if (m_botaoImpressao) {
        // The case-insensitive check appends each printing choice once, however often the menu is
        // rebuilt.
        for (const QString escolha : {QStringLiteral("Matricial"), QStringLiteral("Laser")})
            if (!m_itensPopup.contains(escolha, Qt::CaseInsensitive))
                m_itensPopup << escolha;
    }
    for (int i = 0; i < m_itensPopup.size(); ++i) {
        QAction* entrada = m_menu->addAction(m_itensPopup[i]);
        // The entry's data holds its position in ItensPopup, passed on as posicao.
        entrada->setData(i);
        connect(entrada, &QAction::triggered, this, [this, entrada] { escolher(entrada); });
    }
}

void TKSButtonPopup::abrirMenu()
{
    MontarMenu();
    m_menu->popup(QCursor::pos());
}

void TKSButtonPopup::escolher(QAction* entrada)
{
    // Without a handler the choice is not recorded in MenuItemSelecionado either.
    if (!OnClickPopup)
        return;
    m_menuItemSelecionado = entrada->text();
    OnClickPopup(this, entrada, entrada->data().toInt(), entrada->text());
}
