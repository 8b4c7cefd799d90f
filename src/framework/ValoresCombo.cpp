/*
 * Maps a combo box choice to the value kept in parallel with its items.
 */
#include "framework/ValoresCombo.h"

QString valorSelecionado(int indice, const QStringList& itens, const QStringList& valores)
{
    if (indice < 0)
        return {};
    // An index past the items as well names an empty item in the message.
    if (indice >= valores.size())
        throw EValorNaoEncontrado(itens.value(indice));
    return valores[indice];
}
