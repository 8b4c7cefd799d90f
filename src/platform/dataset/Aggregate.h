#pragma once

#include "platform/FieldType.h"
#include "platform/db/Decimal.h"

#include <QString>
#include <QVariant>

// A named aggregate of a record set; the one kind the system uses is "SUM(FIELD)".
struct AggregateDef {
    QString name;
    QString fieldName;
};

// Reads "SUM(FIELD)" (case and blanks free); anything else throws RecordSetError.
AggregateDef parseAggregate(const QString& name, const QString& expression);

// Running sum of one numeric field's stored values; nulls are skipped.
class FieldSum {
public:
    explicit FieldSum(const FieldDef& field); // throws RecordSetError for a field that cannot be summed
    void add(const QVariant& stored);
    // Null when nothing was added; Decimal (at the field's scale) for Decimal fields, qlonglong for integer
    // fields, double for Float.
    QVariant result() const;

private:
    FieldType m_type;
    bool m_any = false;
    Decimal m_decimal;
    qlonglong m_integer = 0;
    double m_float = 0.0;
};
