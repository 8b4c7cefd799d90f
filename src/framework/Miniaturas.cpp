/*
 * Cuts tile captions, places tiles and tracks whether a tile is lit.
 */
#include "framework/Miniaturas.h"

QString legendaMiniatura(const QString& legenda)
{
    // A 41-character caption becomes its first 40 characters plus "...", 43 in all.
    return legenda.size() > 40 ? legenda.left(40) + QStringLiteral("...") : legenda;
}

QList<std::optional<QPoint>> posicoesMiniaturas(const QList<int>& tags, int altura)
{
    QList<std::optional<QPoint>> posicoes(tags.size());
    int i = 0;
    // The walk goes backwards, so the last-created tile gets top 1; with altura 20 the next tile
    // gets top 21.
    for (qsizetype n = tags.size() - 1; n >= 0; --n)
        if (tags[n] == TagMiniatura)
            posicoes[n] = QPoint(1, i++ * altura + 1);
    return posicoes;
}

bool IluminacaoMiniatura::entrar()
{
    if (m_acesa)
        return false;
    m_acesa = true;
    return true;
}

bool IluminacaoMiniatura::sair()
{
    if (!m_acesa)
        return false;
    m_acesa = false;
    return true;
}
