/*
 * Turns a form configuration into dialog window flags, size limits and a position, and passes
 * window and key events to optional callbacks. While shown, the dialog filters all application
 * events. With KeyPreview, keys for a focused child therefore reach the key handlers first;
 * otherwise the dialog's own key events do. A key handler consumes a key by setting it to 0, or a
 * character by making it null.
 */
#include "framework/widgets/KSPanelFormWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QScreen>

TKSPanelFormWindow::TKSPanelFormWindow(QWidget* owner) : QDialog(owner) {}

TKSPanelFormWindow::~TKSPanelFormWindow()
{
    // OnDestroy runs while the dialog itself is being destroyed.
    if (OnDestroy)
        OnDestroy();
}

void TKSPanelFormWindow::AplicarConfig(const TFormConfig& config)
{
    setWindowTitle(config.Caption);
    // AlphaBlendValue is on a 0 to 255 scale: 128 gives an opacity of about 0.5.
    setWindowOpacity(config.AlphaBlend ? config.AlphaBlendValue / 255.0 : 1.0);

    using B = TFormBorderStyle;
    const B borda = config.BorderStyle;
    // Both tool borders make a tool window; every other border makes a dialog.
    Qt::WindowFlags flags = (borda == B::bsToolWindow || borda == B::bsSizeToolWin) ? Qt::Tool : Qt::Dialog;
    if (borda == B::bsNone) {
        flags |= Qt::FramelessWindowHint;
    } else {
        // CustomizeWindowHint turns off the default title-bar buttons, so only the ones added
        // below appear.
        flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
        // Without biSystemMenu no button is added at all, not even close.
        if (config.BorderIcons & biSystemMenu) {
            flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
            // Dialog and tool borders have no minimize or maximize box.
            const bool caixas = borda == B::bsSingle || borda == B::bsSizeable;
            if (caixas && (config.BorderIcons & biMinimize))
                flags |= Qt::WindowMinimizeButtonHint;
            if (caixas && (config.BorderIcons & biMaximize))
                flags |= Qt::WindowMaximizeButtonHint;
            if (config.BorderIcons & biHelp)
                flags |= Qt::WindowContextHelpButtonHint;
        }
    }
    if (config.FormStyle == TFormStyle::fsStayOnTop)
        flags |= Qt::WindowStaysOnTopHint;
    // setWindowFlags hides a visible window; Show calls this before exec shows it.
    setWindowFlags(flags);

    const bool redimensionavel = borda == B::bsSizeable || borda == B::bsSizeToolWin;
    if (redimensionavel) {
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    } else {
        // A fixed border locks the window at its current size, so that size must already be set.
        setFixedSize(size());
    }
    posicionar(config.Position);
}

void TKSPanelFormWindow::posicionar(TPosition posicao)
{
    QRect area;
    switch (posicao) {
    // Both centre on the owner's screen, or on the primary screen when there is no owner.
    case TPosition::poScreenCenter:
    case TPosition::poDesktopCenter: {
        const QScreen* tela = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
        if (tela)
            area = tela->geometry();
        break;
    }
    case TPosition::poMainFormCenter:
    // Both centre on the frame of the owner's top-level window.
    case TPosition::poOwnerFormCenter:
        if (parentWidget())
            area = parentWidget()->window()->frameGeometry();
        break;
    default:
        break;   // designed or left to the window system
    }
    // Example: a 400 × 300 window on a 1920 × 1080 screen at the origin moves to (759, 389). An
    // invalid area leaves the position unchanged.
    if (area.isValid())
        move(area.center() - QPoint(width() / 2, height() / 2));
}

void TKSPanelFormWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The application-wide filter exists only while the window is shown and is removed on hide, so
    // a hidden window never intercepts keys.
    qApp->installEventFilter(this);
    if (OnShow)
        OnShow();
}

void TKSPanelFormWindow::hideEvent(QHideEvent* event)
{
    QDialog::hideEvent(event);
    qApp->removeEventFilter(this);
    if (OnHide)
        OnHide();
}

void TKSPanelFormWindow::closeEvent(QCloseEvent* event)
{
    // The close goes ahead unless OnCloseQuery clears podeFechar; OnClose runs only when the close
    // is accepted.
    bool podeFechar = true;
    if (OnCloseQuery)
        OnCloseQuery(podeFechar);
    if (!podeFechar) {
        event->ignore();
        return;
    }
    if (OnClose)
        OnClose();
    QDialog::closeEvent(event);
}

void TKSPanelFormWindow::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    if (OnResize)
        OnResize();
}

void TKSPanelFormWindow::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    if (event->type() != QEvent::ActivationChange)
        return;
    if (isActiveWindow() && OnActivate)
        OnActivate();
    else if (!isActiveWindow() && OnDeactivate)
        OnDeactivate();
}

bool TKSPanelFormWindow::tratarTecla(QKeyEvent* event)
{
    // Example: when OnKeyDown sets tecla to 0, the key stops there. Otherwise OnKeyPress gets the
    // first character of the key's text, and nulling that character stops the key.
    if (event->type() == QEvent::KeyPress) {
        int tecla = event->key();
        if (OnKeyDown) {
            OnKeyDown(tecla, event->modifiers());
            if (tecla == 0)
                return true;
        }
        if (OnKeyPress && !event->text().isEmpty()) {
            QChar caractere = event->text().at(0);
            OnKeyPress(caractere);
            if (caractere.isNull())
                return true;
        }
        // The handlers change only their own copies; the event is unchanged, and only whether the
        // key was consumed is reported.
        return false;
    }
    int tecla = event->key();
    if (OnKeyUp) {
        OnKeyUp(tecla, event->modifiers());
        // A release runs only OnKeyUp.
        return tecla == 0;
    }
    return false;
}

bool TKSPanelFormWindow::previstaPelaJanela() const
{
    QWidget* foco = QApplication::focusWidget();
    // True only with KeyPreview and the focus on a child of this window, not on the window itself;
    // eventFilter has already handled those keys.
    return KeyPreview && foco && foco != this && isAncestorOf(foco);
}

bool TKSPanelFormWindow::eventFilter(QObject* objeto, QEvent* event)
{
    // A key goes first to the focused control: that is where the window looks at it first.
    const bool teclado = event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease;
    // Only the event addressed to the focused widget counts, so a key passed on to its parents is
    // not handled twice.
    if (teclado && objeto == QApplication::focusWidget() && previstaPelaJanela())
        return tratarTecla(static_cast<QKeyEvent*>(event));
    return QDialog::eventFilter(objeto, event);
}

void TKSPanelFormWindow::keyPressEvent(QKeyEvent* event)
{
    // Without preview, the window's own key events go to the handlers; with preview, eventFilter
    // has already run them.
    if (!previstaPelaJanela() && tratarTecla(event))
        return;
    // The window is closed by its close box or its own buttons, not by Escape.
    if (event->key() == Qt::Key_Escape) {
        // Ignoring the key passes it to the parent instead of letting QDialog reject the dialog.
        event->ignore();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TKSPanelFormWindow::keyReleaseEvent(QKeyEvent* event)
{
    if (!previstaPelaJanela() && tratarTecla(event))
        return;
    QDialog::keyReleaseEvent(event);
}
