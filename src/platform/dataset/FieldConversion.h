#pragma once

#include "platform/FieldType.h"
#include "platform/db/Decimal.h"

#include <QDateTime>
#include <QVariant>

// Conversions between the values callers hand over or ask for and the values a field stores (the QVariant types
// listed with FieldType). Everything that does not fit throws RecordSetError naming the field.

// The value as the field stores it: converted to the field's type, text cut to the field's size, decimals rescaled
// to the field's scale. Null, and an empty text or byte array, become null (QVariant()).
QVariant toFieldValue(const FieldDef& field, const QVariant& value);

// Readers of a stored value; null reads as 0, zero or an invalid date-time.
int storedAsInteger(const FieldDef& field, const QVariant& stored);
double storedAsFloat(const FieldDef& field, const QVariant& stored);
Decimal storedAsDecimal(const FieldDef& field, const QVariant& stored);
QDateTime storedAsDateTime(const FieldDef& field, const QVariant& stored);

bool isTextField(FieldType type);     // String or Memo
bool isNumericField(FieldType type);  // Integer, LargeInt, Decimal, Float
QString fieldTypeName(FieldType type);
