/*
 * Turns the Qt::UserRole value of a date cell into display text using the stored format. When that
 * value is not a valid date, the cell shows whatever the `vazio` callback returns, or nothing if
 * there is no callback.
 */
#include "check/widgets/DelegateData.h"

#include <QDateTime>

DelegateData::DelegateData(const QString& formato, std::function<QString()> vazio, QObject* parent)
    : QStyledItemDelegate(parent), m_formato(formato), m_vazio(std::move(vazio))
{
}

QString DelegateData::texto(const QModelIndex& indice) const
{
    const QDateTime valor = indice.data(Qt::UserRole).toDateTime();
    return valor.isValid() ? valor.toString(m_formato) : (m_vazio ? m_vazio() : QString());
}

void DelegateData::initStyleOption(QStyleOptionViewItem* opcao, const QModelIndex& indice) const
{
    QStyledItemDelegate::initStyleOption(opcao, indice);
    // Only the text is replaced here, so colours, font and alignment keep what the base delegate
    // gave the cell.
    opcao->text = texto(indice);
}
