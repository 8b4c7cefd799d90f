/*
 * Parses the one accepted aggregate form and keeps running sums. FieldSum picks its accumulator
 * from the field's type at construction, so add and result must see values stored for that same
 * field.
 */
#include "platform/dataset/Aggregate.h"

#include "platform/dataset/FieldConversion.h"
#include "platform/dataset/RecordSetError.h"

#include <QRegularExpression>

AggregateDef parseAggregate(const QString& name, const QString& expression)
{
    // The field name may hold letters, digits, '_' and '$' only: "sum( TOTAL )" captures TOTAL,
    // while "SUM(A+B)" throws.
    static const QRegularExpression sum(QStringLiteral("^\\s*SUM\\s*\\(\\s*([A-Za-z0-9_$]+)\\s*\\)\\s*$"),
                                        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = sum.match(expression);
    if (!m.hasMatch())
        throw RecordSetError(QStringLiteral("Expressão \"%1\" do agregado %2 não suportada: use SUM(CAMPO).")
                                 .arg(expression, name));
    return AggregateDef{name, m.captured(1)};
}

// The Decimal accumulator starts at zero with the field's scale, so a Decimal result keeps that
// scale.
FieldSum::FieldSum(const FieldDef& field) : m_type(field.type), m_decimal(0, field.scale)
{
    if (!isNumericField(field.type))
        throw RecordSetError(QStringLiteral("O campo %1 (%2) não pode ser somado.")
                                 .arg(field.name, fieldTypeName(field.type)));
}

void FieldSum::add(const QVariant& stored)
{
    if (!stored.isValid())
        return;
    m_any = true;
    switch (m_type) {
    case FieldType::Decimal: m_decimal = m_decimal + stored.value<Decimal>(); break;
    case FieldType::Float: m_float += stored.toDouble(); break;
    // Integer and LargeInt both add as qlonglong, so an Integer field's sum may pass int's range.
    default: m_integer += stored.toLongLong(); break;
    }
}

QVariant FieldSum::result() const
{
    // Null only when every added value was null: an all-null column sums to null, not zero.
    if (!m_any)
        return QVariant();
    switch (m_type) {
    case FieldType::Decimal: return QVariant::fromValue(m_decimal);
    case FieldType::Float: return m_float;
    default: return QVariant::fromValue(m_integer);
    }
}
