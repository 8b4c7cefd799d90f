#pragma once
#include <QImage>
#include <QWidget>

// A dimmed copy of a window laid over it, for example while a lengthy consultation runs.
class TKSBackgroundPanel : public QWidget
{
    Q_OBJECT
public:
    explicit TKSBackgroundPanel(QWidget* janela);

    // Copies the window's current image with brightness and contrast changed by percentages (0: unchanged), then
    // covers the window's client area with it and follows its size.
    void Capturar(int brilho, int contraste);
    QImage Imagem() const { return m_imagem; }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* objeto, QEvent* event) override;

private:
    QWidget* m_janela;
    QImage m_imagem;
};
