#pragma once
#include <QStringList>
#include <stdexcept>

// A combo box item without a value behind it.
class EValorNaoEncontrado : public std::runtime_error
{
public:
    explicit EValorNaoEncontrado(const QString& item)
        : std::runtime_error((QStringLiteral("Valor não encontrado para o item ") + item).toStdString())
    {
    }
};

// The value behind the selected item of a combo box whose values run parallel to its items: empty when nothing is
// selected (indice < 0); EValorNaoEncontrado when the item has no value.
QString valorSelecionado(int indice, const QStringList& itens, const QStringList& valores);
