/*
 * Collects the item texts so valorSelecionado can match the current index against Values.
 */
#include "framework/widgets/KSComboBox.h"

#include "framework/ValoresCombo.h"

QString TKSComboBox::SelectedValue() const
{
    QStringList itens;
    for (int i = 0; i < count(); ++i)
        itens << itemText(i);
    return valorSelecionado(currentIndex(), itens, Values);
}
