#pragma once
#include <QComboBox>
#include <QStringList>

// A drop-down list with a value behind each item (Values runs parallel to the items).
class TKSComboBox : public QComboBox
{
    Q_OBJECT
public:
    explicit TKSComboBox(QWidget* parent = nullptr) : QComboBox(parent) { setEditable(false); }

    QStringList Values;
    // The selected item's value; empty when nothing is selected; EValorNaoEncontrado when the item has none.
    QString SelectedValue() const;
};
