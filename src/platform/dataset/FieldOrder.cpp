/*
 * Orders and matches values already stored in a field's type, for the record set's index and its
 * Locate search. Nulls are handled first in both functions, so the type-specific comparisons only
 * ever see valid values. Text gets its own rule: an ordering that ignores case but breaks
 * case-only ties in a fixed way, and a match that can ignore case or test only a prefix. Every
 * other type matches when the index ordering calls the two values equal.
 */
#include "platform/dataset/FieldOrder.h"

#include "platform/db/Decimal.h"

#include <QDateTime>

namespace {

// Stored text values are always QString (a shared copy: no characters are copied).
QString storedText(const QVariant& v) { return v.toString(); }

// Only operator< is needed, so types that define nothing else, such as Decimal and the Qt date
// types, still yield -1, 0 or 1.
template <typename T> int threeWay(const T& a, const T& b) { return a < b ? -1 : (b < a ? 1 : 0); }

int compareText(const QString& a, const QString& b)
{
    // A non-zero result here decides the order for all texts that differ beyond case, e.g. "abc"
    // before "abd".
    const int folded = QString::compare(a, b, Qt::CaseInsensitive);
    if (folded != 0)
        return folded;
    // Equal but for case: the first differing character is a case pair, and lower case goes first.
    return -QString::compare(a, b, Qt::CaseSensitive);
}

} // namespace

// Nulls are checked before the switch. A null a with a valid b gives 0 - 1 = -1, so null sorts
// first, and two nulls compare equal.
int compareStored(FieldType type, const QVariant& a, const QVariant& b)
{
    if (!a.isValid() || !b.isValid())
        return int(a.isValid()) - int(b.isValid());
    switch (type) {
    case FieldType::String:
    case FieldType::Memo: return compareText(storedText(a), storedText(b));
    case FieldType::Integer:
    // Integer and LargeInt both widen to 64 bits, so the two field types compare alike.
    case FieldType::LargeInt: return threeWay(a.toLongLong(), b.toLongLong());
    case FieldType::Decimal: return threeWay(a.value<Decimal>(), b.value<Decimal>());
    case FieldType::Float: return threeWay(a.toDouble(), b.toDouble());
    case FieldType::Date: return threeWay(a.toDate(), b.toDate());
    case FieldType::Time: return threeWay(a.toTime(), b.toTime());
    case FieldType::DateTime: return threeWay(a.toDateTime(), b.toDateTime());
    // Under operator< on bool, false sorts before true.
    case FieldType::Boolean: return threeWay(a.toBool(), b.toBool());
    case FieldType::Blob: return threeWay(a.toByteArray(), b.toByteArray());
    // Nested-set columns carry no orderable value, so they never decide the order and the index
    // falls through to later keys.
    case FieldType::DataSet: return 0;
    }
    return 0;
}

bool matchesStored(FieldType type, const QVariant& stored, const QVariant& wanted, bool caseInsensitive,
                   bool partialKey)
{
    // A null key matches only a null stored value, and a valid key never matches a null.
    if (!wanted.isValid())
        return !stored.isValid();
    if (!stored.isValid())
        return false;
    if (type == FieldType::String || type == FieldType::Memo) {
        const Qt::CaseSensitivity cs = caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive;
        const QString& text = storedText(stored);
        const QString& key = storedText(wanted);
        // With partialKey set, "Ab" matches a stored "Abacus", or also "abacus" when case is
        // ignored. Without it the whole text must be equal.
        return partialKey ? text.startsWith(key, cs) : QString::compare(text, key, cs) == 0;
    }
    // Every type other than text matches when the index ordering calls the values equal.
    return compareStored(type, stored, wanted) == 0;
}
