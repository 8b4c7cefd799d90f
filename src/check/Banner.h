#pragma once
#include <QColor>
#include <QString>

// The feedback banner: what it says and its background. Neutral is the desktop's window-face colour.
struct Banner
{
    enum class Tipo { Neutro, Sucesso, Erro };
    Tipo tipo = Tipo::Neutro;
    QString texto;

    QColor cor() const
    {
        switch (tipo) {
        case Tipo::Sucesso: return QColor(0, 128, 0);
        case Tipo::Erro: return QColor(255, 0, 0);
        case Tipo::Neutro: break;
        }
        return QColor(); // invalid: the widget uses its palette's window colour
    }
};
