#pragma once
#include <QStyledItemDelegate>

// Paints an item row light green once its count has reached its ordered quantity, and shows quantities without
// their empty decimals.
class GradeItensDelegate : public QStyledItemDelegate
{
public:
    GradeItensDelegate(int colunaQuantidade, int colunaContados, QObject* parent = nullptr);
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // The text a cell shows: quantities without their empty decimals ("2", not "2,0000"), and a line not yet counted
    // has 0 boxes counted.
    QString textoCelula(const QModelIndex& index) const;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

private:
    int m_colunaQuantidade;
    int m_colunaContados;
};
