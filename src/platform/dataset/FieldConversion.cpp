/*
 * Converts any incoming QVariant into the one representation its field's FieldType names, and
 * reads stored values back as other types. toFieldValue first turns empty input into null. It then
 * dispatches on the field type to one converter, which returns the normalized value or throws
 * RecordSetError naming the value, the field and the type. The storedAs functions go the other
 * way: null reads as zero, an empty Decimal or an invalid date-time, and other values go through
 * the same converters.
 */
#include "platform/dataset/FieldConversion.h"

#include "platform/dataset/FieldText.h"
#include "platform/dataset/RecordSetError.h"

#include <QMetaType>
#include <cmath>
#include <limits>
#include <optional>

namespace {

// Firebird keeps NUMERIC/DECIMAL in 64 bits: at most 18 digits in all.
constexpr int maxDecimalDigits = 18;

[[noreturn]] void throwInvalid(const FieldDef& field, const QVariant& value)
{
    const QString shown = value.metaType() == QMetaType::fromType<Decimal>() ? value.value<Decimal>().toString()
                                                                              : value.toString();
    throw RecordSetError(QStringLiteral("Valor \"%1\" inválido para o campo %2 (%3).")
                             .arg(shown, field.name, fieldTypeName(field.type)));
}

[[noreturn]] void throwOutOfRange(const FieldDef& field, const QString& shown)
{
    throw RecordSetError(QStringLiteral("Valor %1 fora dos limites do campo %2 (%3).")
                             .arg(shown, field.name, fieldTypeName(field.type)));
}

bool isDecimal(const QVariant& v) { return v.metaType() == QMetaType::fromType<Decimal>(); }

// Every built-in integer type maps to qint64; unsigned types narrower than 64 bits always fit.
// ULongLong above qint64's maximum gives no value, as do floating, Decimal and text, which callers
// convert themselves.
std::optional<qint64> integerOf(const QVariant& v)
{
    switch (v.metaType().id()) {
    case QMetaType::Int: case QMetaType::Short: case QMetaType::Long: case QMetaType::LongLong:
    case QMetaType::SChar: case QMetaType::Char:
        return v.toLongLong();
    case QMetaType::UInt: case QMetaType::UShort: case QMetaType::ULong: case QMetaType::UChar: {
        return qint64(v.toULongLong());
    }
    case QMetaType::ULongLong: {
        const qulonglong u = v.toULongLong();
        if (u > qulonglong(std::numeric_limits<qint64>::max()))
            return std::nullopt;
        return qint64(u);
    }
    default:
        return std::nullopt;
    }
}

bool isFloating(const QVariant& v)
{
    return v.metaType().id() == QMetaType::Double || v.metaType().id() == QMetaType::Float;
}

// Number text as typed at the workstation: blanks around it ignored, a lone ',' taken as the decimal point.
QString numberText(const QString& text)
{
    QString t = text.trimmed();
    // "3,5" becomes "3.5", while "1.234,5" holds both marks and is left for the parser.
    if (t.contains(QLatin1Char(',')) && !t.contains(QLatin1Char('.')))
        t.replace(QLatin1Char(','), QLatin1Char('.'));
    return t;
}

// 10 to the n by repeated multiplication; 10^18, the digit limit above, still fits qint64.
qint64 powerOfTen(int n)
{
    qint64 p = 1;
    for (int i = 0; i < n; ++i)
        p *= 10;
    return p;
}

int integerDigits(const Decimal& d)
{
    const qint64 u = d.units();
    // The magnitude is taken without negating the smallest qint64. Units 123456 at scale 2 gives
    // 1234, 4 digits; units -5 at scale 2 gives 0, 0 digits.
    quint64 whole = (u < 0 ? quint64(-(u + 1)) + 1 : quint64(u)) / quint64(powerOfTen(d.scale()));
    int digits = 0;
    for (; whole > 0; whole /= 10)
        ++digits;
    return digits;
}

QVariant toInteger(const FieldDef& field, const QVariant& value)
{
    std::optional<qint64> n = integerOf(value);
    // A floating value must be finite, whole and within about ±9.2e18: 3.0 gives 3, while 3.5
    // throws.
    if (!n && isFloating(value)) {
        const double d = value.toDouble();
        if (!std::isfinite(d) || d != std::trunc(d) || std::fabs(d) > 9.2e18)
            throwInvalid(field, value);
        n = qint64(d);
    } else if (!n && isDecimal(value)) {
        // A Decimal must have no fraction: 12.00 at scale 2 is units 1200, 1200 % 100 == 0, giving
        // 12, while 12.50 throws.
        const Decimal d = value.value<Decimal>();
        const qint64 p = powerOfTen(d.scale());
        if (d.units() % p != 0)
            throwInvalid(field, value);
        n = d.units() / p;
    } else if (!n && value.metaType().id() == QMetaType::QString) {
        bool ok = false;
        n = value.toString().trimmed().toLongLong(&ok);
        if (!ok)
            throwInvalid(field, value);
    }
    if (!n)
        throwInvalid(field, value);
    // LargeInt keeps all 64 bits; an Integer field throws out of range beyond int, e.g. for
    // 3000000000.
    if (field.type == FieldType::LargeInt)
        return QVariant::fromValue(qlonglong(*n));
    if (*n < std::numeric_limits<int>::min() || *n > std::numeric_limits<int>::max())
        throwOutOfRange(field, QString::number(*n));
    return QVariant(int(*n));
}

QVariant toDecimal(const FieldDef& field, const QVariant& value)
{
    const int scale = field.scale;
    Decimal d;
    if (isDecimal(value)) {
        d = value.value<Decimal>();
    } else if (const auto n = integerOf(value)) {
        d = Decimal(*n, 0);
    } else if (isFloating(value)) {
        const double v = value.toDouble();
        // A double is checked against 10^(18 - scale) before it becomes a Decimal at the field's
        // scale. With scale 2, magnitudes from 1e16 up throw.
        if (!std::isfinite(v) || std::fabs(v) >= double(powerOfTen(maxDecimalDigits - scale)))
            throwInvalid(field, value);
        d = Decimal::fromDouble(v, scale);
    } else if (value.metaType().id() == QMetaType::QString) {
        const auto parsed = Decimal::parse(numberText(value.toString()));
        if (!parsed)
            throwInvalid(field, value);
        d = *parsed;
    } else {
        throwInvalid(field, value);
    }
    // Integer digits allowed = precision (18 when 0, never above 18) minus scale. NUMERIC(9,2)
    // allows 7: 1234567.89 passes and 12345678 throws out of range.
    const int allowed = std::min(field.precision > 0 ? field.precision : maxDecimalDigits, maxDecimalDigits) - scale;
    if (integerDigits(d) > allowed)
        throwOutOfRange(field, d.toString());
    return QVariant::fromValue(d.rescaled(scale));
}

QVariant toFloat(const FieldDef& field, const QVariant& value)
{
    // Text goes through numberText, so "2,5" gives 2.5. Text that does not parse, and any other
    // type, throws.
    if (isDecimal(value))
        return value.value<Decimal>().toDouble();
    if (const auto n = integerOf(value))
        return double(*n);
    if (isFloating(value))
        return value.toDouble();
    if (value.metaType().id() == QMetaType::QString) {
        bool ok = false;
        const double d = numberText(value.toString()).toDouble(&ok);
        if (ok)
            return d;
    }
    throwInvalid(field, value);
}

QDateTime parseDateTime(const QString& text)
{
    const QString t = text.trimmed();
    // Day-first formats are tried with seconds, then minutes, then date only, and lastly ISO 8601
    // with milliseconds. Text matching none gives an invalid QDateTime, which every caller
    // rejects.
    for (const char* format : {"dd/MM/yyyy hh:mm:ss", "dd/MM/yyyy hh:mm", "dd/MM/yyyy"}) {
        const QDateTime dt = QDateTime::fromString(t, QLatin1String(format));
        if (dt.isValid())
            return dt;
    }
    return QDateTime::fromString(t, Qt::ISODateWithMs);
}

QVariant toDate(const FieldDef& field, const QVariant& value)
{
    QDate d;
    // A QDateTime gives its date, and text may carry a time, which is dropped.
    if (value.metaType().id() == QMetaType::QDate)
        d = value.toDate();
    else if (value.metaType().id() == QMetaType::QDateTime)
        d = value.toDateTime().date();
    else if (value.metaType().id() == QMetaType::QString)
        d = parseDateTime(value.toString()).date();
    if (!d.isValid())
        throwInvalid(field, value);
    return d;
}

QVariant toTime(const FieldDef& field, const QVariant& value)
{
    QTime t;
    if (value.metaType().id() == QMetaType::QTime) {
        t = value.toTime();
    } else if (value.metaType().id() == QMetaType::QDateTime) {
        t = value.toDateTime().time();
    } else if (value.metaType().id() == QMetaType::QString) {
        const QString text = value.toString().trimmed();
        // Formats go from most to least precise, and the first valid one wins.
        for (const char* format : {"hh:mm:ss.zzz", "hh:mm:ss", "hh:mm"}) {
            t = QTime::fromString(text, QLatin1String(format));
            if (t.isValid())
                break;
        }
    }
    if (!t.isValid())
        throwInvalid(field, value);
    return t;
}

QVariant toDateTime(const FieldDef& field, const QVariant& value)
{
    // A lone QDate becomes the start of that day.
    QDateTime dt;
    if (value.metaType().id() == QMetaType::QDateTime)
        dt = value.toDateTime();
    else if (value.metaType().id() == QMetaType::QDate)
        dt = value.toDate().startOfDay();
    else if (value.metaType().id() == QMetaType::QString)
        dt = parseDateTime(value.toString());
    if (!dt.isValid())
        throwInvalid(field, value);
    return dt;
}

QVariant toBoolean(const FieldDef& field, const QVariant& value)
{
    if (value.metaType().id() == QMetaType::Bool)
        return value.toBool();
    // Integers count only as 0 or 1, so 2 throws. Text takes S/T/TRUE/1 and N/F/FALSE/0 after
    // trimming, in any case.
    if (const auto n = integerOf(value); n && (*n == 0 || *n == 1))
        return *n == 1;
    if (value.metaType().id() == QMetaType::QString) {
        const QString t = value.toString().trimmed().toUpper();
        if (t == QLatin1String("S") || t == QLatin1String("T") || t == QLatin1String("TRUE") || t == QLatin1String("1"))
            return true;
        if (t == QLatin1String("N") || t == QLatin1String("F") || t == QLatin1String("FALSE") || t == QLatin1String("0"))
            return false;
    }
    throwInvalid(field, value);
}

QVariant toText(const FieldDef& field, const QVariant& value)
{
    QString text;
    if (value.metaType().id() == QMetaType::QString)
        text = value.toString();
    else if (value.metaType().id() == QMetaType::QByteArray)
        text = QString::fromUtf8(value.toByteArray());
    else
        text = valueText(value);
    // Only String fields with a positive size are cut, to their first size characters; Memo is
    // never cut. Non-text values are first formatted by valueText.
    if (field.type == FieldType::String && field.size > 0 && text.size() > field.size)
        text.truncate(field.size);
    // An empty result is stored as null, so text fields never hold an empty string.
    return text.isEmpty() ? QVariant() : QVariant(text);
}

QVariant toBlob(const FieldDef& field, const QVariant& value)
{
    QByteArray bytes;
    if (value.metaType().id() == QMetaType::QByteArray)
        bytes = value.toByteArray();
    else if (value.metaType().id() == QMetaType::QString)
        bytes = value.toString().toUtf8();
    else
        throwInvalid(field, value);
    // Text becomes its UTF-8 bytes, and empty bytes are stored as null.
    return bytes.isEmpty() ? QVariant() : QVariant(bytes);
}

bool isEmptyInput(const QVariant& value)
{
    // Numbers and booleans are never empty, including 0 and false.
    if (!value.isValid() || value.isNull())
        return true;
    switch (value.metaType().id()) {
    case QMetaType::QString: return value.toString().isEmpty();
    case QMetaType::QByteArray: return value.toByteArray().isEmpty();
    case QMetaType::QDate: return !value.toDate().isValid();
    case QMetaType::QTime: return !value.toTime().isValid();
    case QMetaType::QDateTime: return !value.toDateTime().isValid();
    default: return false;
    }
}

} // namespace

bool isTextField(FieldType type) { return type == FieldType::String || type == FieldType::Memo; }

bool isNumericField(FieldType type)
{
    return type == FieldType::Integer || type == FieldType::LargeInt || type == FieldType::Decimal
        || type == FieldType::Float;
}

QString fieldTypeName(FieldType type)
{
    switch (type) {
    case FieldType::String: return QStringLiteral("texto");
    case FieldType::Integer: return QStringLiteral("inteiro");
    case FieldType::LargeInt: return QStringLiteral("inteiro longo");
    case FieldType::Decimal: return QStringLiteral("decimal");
    case FieldType::Float: return QStringLiteral("número real");
    case FieldType::Date: return QStringLiteral("data");
    case FieldType::Time: return QStringLiteral("hora");
    case FieldType::DateTime: return QStringLiteral("data e hora");
    case FieldType::Boolean: return QStringLiteral("lógico");
    case FieldType::Memo: return QStringLiteral("memorando");
    case FieldType::Blob: return QStringLiteral("binário");
    case FieldType::DataSet: return QStringLiteral("conjunto de dados");
    }
    // Reached only for a value outside the enum.
    return QString();
}

QVariant toFieldValue(const FieldDef& field, const QVariant& value)
{
    // A nested record set is rejected before the value is looked at.
    if (field.type == FieldType::DataSet)
        throw RecordSetError(QStringLiteral("O campo %1 é um conjunto de dados aninhado e não recebe valores.")
                                 .arg(field.name));
    // A blank text means "no value" for every non-text field, as typed into an edit.
    const bool blankText = value.metaType().id() == QMetaType::QString && !isTextField(field.type)
        && field.type != FieldType::Blob && value.toString().trimmed().isEmpty();
    // Empty input becomes null before any converter runs. Blank text still reaches String, Memo
    // and Blob, so "  " is kept there as it is.
    if (isEmptyInput(value) || blankText)
        return QVariant();
    switch (field.type) {
    case FieldType::String:
    case FieldType::Memo: return toText(field, value);
    case FieldType::Integer:
    case FieldType::LargeInt: return toInteger(field, value);
    case FieldType::Decimal: return toDecimal(field, value);
    case FieldType::Float: return toFloat(field, value);
    case FieldType::Date: return toDate(field, value);
    case FieldType::Time: return toTime(field, value);
    case FieldType::DateTime: return toDateTime(field, value);
    case FieldType::Boolean: return toBoolean(field, value);
    case FieldType::Blob: return toBlob(field, value);
    case FieldType::DataSet: break;
    }
    // Reached only for DataSet or an unknown type, already rejected or unmatched above.
    throwInvalid(field, value);
}

int storedAsInteger(const FieldDef& field, const QVariant& stored)
{
    // A null stored value reads as 0.
    if (!stored.isValid())
        return 0;
    switch (field.type) {
    case FieldType::Integer:
    case FieldType::LargeInt:
    // Boolean is stored as bool and reads as 0 or 1.
    case FieldType::Boolean: return int(stored.toLongLong());
    // Float rounds to the nearest integer, halves away from zero: 2.5 gives 3 and -2.5 gives -3.
    case FieldType::Float: return int(std::llround(stored.toDouble()));
    case FieldType::Decimal: return int(stored.value<Decimal>().rescaled(0).units());
    // Text and other types go through toInteger as an Integer field: "12" gives 12, while "abc"
    // and dates throw.
    default: return toInteger(FieldDef{field.name, FieldType::Integer}, stored).toInt();
    }
}

double storedAsFloat(const FieldDef& field, const QVariant& stored)
{
    if (!stored.isValid())
        return 0.0;
    // Reuses toFloat with the field's own definition, so text such as "2,5" gives 2.5.
    return toFloat(field, stored).toDouble();
}

Decimal storedAsDecimal(const FieldDef& field, const QVariant& stored)
{
    if (!stored.isValid())
        return Decimal();
    // A Decimal field's value is returned at its stored scale.
    if (field.type == FieldType::Decimal)
        return stored.value<Decimal>();
    // Other fields read at four decimals, the usual money scale.
    FieldDef asDecimal{field.name, FieldType::Decimal};
    // Text is parsed at the scale it was written with: "2,50" gives 2.50.
    asDecimal.scale = field.type == FieldType::Float ? 4 : 0;
    if (field.type == FieldType::String || field.type == FieldType::Memo) {
        const auto parsed = Decimal::parse(numberText(stored.toString()));
        if (!parsed)
            throwInvalid(field, stored);
        return *parsed;
    }
    return toDecimal(asDecimal, stored).value<Decimal>();
}

QDateTime storedAsDateTime(const FieldDef& field, const QVariant& stored)
{
    if (!stored.isValid())
        return QDateTime();
    if (field.type == FieldType::Time)
        return QDateTime(QDate(1899, 12, 30), stored.toTime());
    // Other fields go through toDateTime: a stored Date gives the start of its day, and non-date
    // types throw.
    return toDateTime(field, stored).toDateTime();
}
