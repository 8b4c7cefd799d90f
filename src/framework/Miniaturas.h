#pragma once
#include <QColor>
#include <QList>
#include <QPoint>
#include <QString>
#include <optional>

// The rules of the tiles that stand for minimized screens.

inline constexpr int TagMiniatura = 99;          // marks a tile among the frame's children
inline constexpr int TagRestauradaPelaMiniatura = 100;   // a screen made visible again through its tile

// The caption shown on a tile: at most 40 characters, a longer one cut and followed by "...".
QString legendaMiniatura(const QString& legenda);

// Where the tiles go among the frame's children (given in creation order by their tags): walked from the last to
// the first, the i-th tile met is placed at left 1, top i × altura + 1. Children that are not tiles get nothing.
QList<std::optional<QPoint>> posicoesMiniaturas(const QList<int>& tags, int altura);

// A tile lights up under the mouse: picture 1 and a darker band instead of picture 0 and the normal band.
class IluminacaoMiniatura
{
public:
    // Each tells whether the look changed.
    bool entrar();
    bool sair();

    bool acesa() const { return m_acesa; }
    int indiceImagem() const { return m_acesa ? 1 : 0; }
    QColor corFaixa() const { return m_acesa ? QColor(8, 92, 246) : QColor(65, 131, 251); }

private:
    bool m_acesa = false;
};
