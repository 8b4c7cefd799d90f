#pragma once

#include "platform/FieldType.h"

#include <QVariant>

// Comparisons of stored values (values already in their field's type, see FieldConversion.h).

// Index order of two values of one field: null first, then ascending. Text compares without regard to case first,
// and a lower-case letter comes before its upper-case twin, so "abc" < "ABC" < "abd".
int compareStored(FieldType type, const QVariant& a, const QVariant& b);

// Locate's test of one field. `wanted` is null, a QString for text fields (not cut to the field's size, so a
// longer text never matches) or a stored-type value for other fields. Case and partial key apply to text only.
bool matchesStored(FieldType type, const QVariant& stored, const QVariant& wanted, bool caseInsensitive,
                   bool partialKey);
