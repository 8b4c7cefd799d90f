#pragma once
#include <QMdiSubWindow>

class TfMdiChild;

// The multi-document frame of a screen. Its title bar carries the screen's menu button (a child button laid over
// the title bar, left of the frame's own buttons), and the minimize command of a screen that is not modal puts a
// tile in the frame and hides the screen instead of minimizing it.
class JanelaMdiChild : public QMdiSubWindow
{
    Q_OBJECT
public:
    explicit JanelaMdiChild(TfMdiChild* tela);

    TfMdiChild* Tela() const { return m_tela; }
    // Where the title bar's own minimize button is, in the frame's coordinates.
    QRect AreaBotaoMinimizar() const;

protected:
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void posicionarBotao();
    void minimizarParaMiniatura();

    TfMdiChild* m_tela;
    bool m_desfazendoMinimizacao = false;
};
