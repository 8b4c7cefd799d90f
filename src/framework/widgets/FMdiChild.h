#pragma once
#include "framework/KSImageList.h"
#include "framework/MenuTela.h"
#include "framework/widgets/JanelaMdiChild.h"

#include <QHash>
#include <QPointer>
#include <QWidget>

class QAction;
class QEventLoop;
class QKeyEvent;
class QMdiArea;
class QMenu;
class QToolButton;
class TSistema;
class PreviaTeclas;

// The base of the system's screens: window defaults, fields emptied when shown as a multi-document child, Enter
// moving from field to field, the branch check, minimizing to a tile, and the title-bar menu of support functions.
class TfMdiChild : public QWidget
{
    Q_OBJECT
public:
    // `caminhoTela` identifies the screen to the issue-tracker and parameter windows; `sistema` gives the user, the
    // branches and the current-screen slot (none in a screen built alone).
    TfMdiChild(QWidget* owner, const QString& caminhoTela, TSistema* sistema);
    ~TfMdiChild() override;

    QString CaminhoTela;
    QString FormularioReport;
    TSistema* SistemaDaTela() const { return m_sistema; }

    // Shows the screen as a multi-document child of `area`, centred, with the title-bar button.
    JanelaMdiChild* MostrarComoFilha(QMdiArea* area);
    JanelaMdiChild* Moldura() const { return m_moldura; }

    // Shows the screen as a modal window without the minimize icon and returns its modal result.
    int ShowModal();
    bool Modal() const { return m_modal; }
    int ModalResult = 0;

    // False, after the warning, when the user is restricted to some branches and no branch field is filled.
    bool FilialPreenchida();

    // The show handler is set aside while a tile hides and restores the screen, so its fields stay as they were.
    void SuspenderFormShow(bool suspenso) { m_formShowSuspenso = suspenso; }
    bool FormShowSuspenso() const { return m_formShowSuspenso; }

    // Marks a field that handles Enter itself: the screen leaves that key to it.
    static void TratarEnterProprio(QWidget* campo, bool trata = true);

    QToolButton* cpbLogSis() const { return m_cpbLogSis; }
    QMenu* pmMenu() const { return m_pmMenu; }
    QAction* EntradaMenu(EntradaMenuTela entrada) const { return m_entradas.value(entrada); }
    QAction* mmTicket() const { return m_mmTicket; }
    // Prepares the menu for the current user and opens it at the mouse.
    void cpbLogSisClick();
    // Entries shown and enabled as they would be at a click now.
    void PrepararMenu();

signals:
    void fechada();

protected:
    // Key preview: every key pressed while the focus is inside the screen comes here first, before the focused
    // control; true consumes it.
    virtual bool FormKeyDown(QKeyEvent* tecla);
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    friend class PreviaTeclas;
    void FormShow();
    void limparCampos();
    bool previaTecla(QObject* destino, QEvent* event);
    bool FormKeyPress(QWidget* foco);
    void avancarFoco(QWidget* foco);
    void montarMenu();
    void executarEntrada(EntradaMenuTela entrada);

    TSistema* m_sistema;
    QPointer<JanelaMdiChild> m_moldura;
    bool m_modal = false;
    bool m_cursorEspera = false;
    bool m_formShowSuspenso = false;
    QEventLoop* m_lacoModal = nullptr;
    TKSImageList m_ilLogSis;
    QToolButton* m_cpbLogSis;
    QMenu* m_pmMenu;
    QAction* m_mmTicket;
    QHash<EntradaMenuTela, QAction*> m_entradas;
    PreviaTeclas* m_previaTeclas;
};
