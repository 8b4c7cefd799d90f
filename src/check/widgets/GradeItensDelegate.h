#pragma once
#include <QStyledItemDelegate>

// Paints an item row light green once its count has reached its ordered quantity.
class GradeItensDelegate : public QStyledItemDelegate
{
public:
    GradeItensDelegate(int colunaQuantidade, int colunaContados, QObject* parent = nullptr);
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    int m_colunaQuantidade;
    int m_colunaContados;
};
