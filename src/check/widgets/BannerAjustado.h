#pragma once
#include <QLabel>

// The check screen's banner: its text always shows whole. It is drawn at the largest size up to the design's that
// fits the banner's area, wrapped at words (a word wider than the banner is broken anywhere), never clipped; the
// banner's own size never depends on its text, so a long message does not push the screen's layout around.
class BannerAjustado : public QLabel
{
    Q_OBJECT
public:
    // `pixels` is the design's font size; the text shrinks down to `minimo` pixels before it is broken anywhere.
    BannerAjustado(int pixels, int minimo, QWidget* parent = nullptr);

    // The font size the current text is drawn at.
    int pixelsDoTexto() const;
    // Whether the current text fits the banner whole.
    bool cabeInteiro() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Ajuste
    {
        QFont fonte;
        int opcoes = 0;
        bool cabe = false;
    };
    Ajuste ajustar() const;

    int m_pixels, m_minimo;
};
