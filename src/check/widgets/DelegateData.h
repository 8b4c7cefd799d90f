#pragma once
#include <QStyledItemDelegate>
#include <functional>

// A date column of a grid: the value in its format; an empty one shows what `vazio` says (a print stamp not written
// yet: "pendente" when the print is due).
class DelegateData : public QStyledItemDelegate
{
public:
    DelegateData(const QString& formato, std::function<QString()> vazio, QObject* parent);

    // The text the cell shows.
    QString texto(const QModelIndex& indice) const;

protected:
    void initStyleOption(QStyleOptionViewItem* opcao, const QModelIndex& indice) const override;

private:
    QString m_formato;
    std::function<QString()> m_vazio;
};
