/*
 * Item-grid delegate. For each row it compares the ordered quantity with the counted boxes, both
 * read from Qt::UserRole of the two configured columns. When they are equal, the whole row is
 * filled light green with black text; otherwise the default painting is used. On both paths, the
 * text of the quantity and count columns comes from textoCelula through initStyleOption.
 */
#include "check/widgets/GradeItensDelegate.h"

#include "platform/dataset/FieldText.h"
#include "platform/db/Decimal.h"

#include <QPainter>
#include <cmath>

GradeItensDelegate::GradeItensDelegate(int colunaQuantidade, int colunaContados, QObject* parent)
    : QStyledItemDelegate(parent), m_colunaQuantidade(colunaQuantidade), m_colunaContados(colunaContados)
{
}

void GradeItensDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QVariant quantidade = index.sibling(index.row(), m_colunaQuantidade).data(Qt::UserRole);
    // The quantity may be a Decimal or any number; either way it is truncated toward zero before
    // the comparison. For example, 3.0000 ordered and 3 counted match, while 2.5 ordered compares
    // as 2.
    const qint64 pedida = quantidade.metaType() == QMetaType::fromType<Decimal>()
                              ? static_cast<qint64>(std::trunc(quantidade.value<Decimal>().toDouble()))
                              : static_cast<qint64>(std::trunc(quantidade.toDouble()));
    const qint64 contados = index.sibling(index.row(), m_colunaContados).data(Qt::UserRole).toLongLong();
    if (pedida != contados) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    painter->save();
    // The whole cell is filled, including any selection highlight, so a finished row stays green
    // even when it is selected.
    painter->fillRect(option.rect, QColor(128, 255, 128));
    painter->setPen(Qt::black);
    painter->setFont(option.font);
    const Qt::Alignment alinhamento =
        index.data(Qt::TextAlignmentRole).isValid() ? Qt::Alignment(index.data(Qt::TextAlignmentRole).toInt())
                                                    : (Qt::AlignLeft | Qt::AlignVCenter);
    QStyleOptionViewItem opcao = option;
    initStyleOption(&opcao, index);
    // The text is inset 3 px on each side. It is the same text the default path would draw, since
    // both go through initStyleOption.
    painter->drawText(option.rect.adjusted(3, 0, -3, 0), alinhamento, opcao.text);
    painter->restore();
}

void GradeItensDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    if (index.column() == m_colunaQuantidade || index.column() == m_colunaContados)
        option->text = textoCelula(index);
}

QString GradeItensDelegate::textoCelula(const QModelIndex& index) const
{
    if (index.column() == m_colunaQuantidade)
        return valueText(index.data(Qt::UserRole), DecimalDigits::Significant);
    if (index.column() == m_colunaContados)
        return QString::number(index.data(Qt::UserRole).toLongLong());
    return index.data().toString();
}
