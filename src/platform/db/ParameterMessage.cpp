/*
 * Builds a statement's input message from Qt values. Each non-null value picks a slot whose type
 * may differ from the described one; the described metadata is rebuilt with those slots, and a
 * zeroed buffer is filled at the offsets the rebuilt metadata gives. Nulls keep the described type
 * and only set their flag. BLOB values are written in the given transaction while filling, and
 * only their ids enter the message.
 */
#include "platform/db/ParameterMessage.h"

#include "platform/db/DbError.h"
#include "platform/db/Decimal.h"
#include "platform/db/FbCallCounts.h"
#include "platform/db/FbTime.h"
#include "platform/text/Win1252.h"

#include <cstring>
#include <limits>

using namespace Firebird;

namespace {

constexpr unsigned kCharsetOctets = 1;
constexpr unsigned kCharsetWin1252 = 53;
// Blob contents go out in pieces of at most this many bytes: 70000 bytes take 32768, 32768 and
// 4432.
constexpr unsigned kMaxSegment = 32768;

// Invalid dates and times count as null: the engine has no value for them.
bool isNull(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return true;
    switch (v.typeId()) {
    case QMetaType::QDate:
        return !v.toDate().isValid();
    case QMetaType::QTime:
        return !v.toTime().isValid();
    case QMetaType::QDateTime:
        return !v.toDateTime().isValid();
    default:
        return false;
    }
}

// The slot a value needs: type, length, scale, sub-type and character set; `bytes` holds text and blob contents.
struct Slot {
    unsigned type = SQL_VARYING;
    unsigned length = 1;
    int scale = 0;
    int subType = 0;
    unsigned charset = kCharsetWin1252;
    QByteArray bytes;
    qint64 integer = 0;
    double real = 0;
};

Slot text(QByteArray bytes, unsigned charset)
{
    Slot s;
    s.type = SQL_VARYING;
    s.length = std::max<unsigned>(1, unsigned(bytes.size()));   // an empty slot is not a valid message item
    s.charset = charset;
    s.bytes = std::move(bytes);
    return s;
}

Slot integer(qint64 v, int scale = 0)
{
    Slot s;
    s.type = SQL_INT64;
    s.length = sizeof(ISC_INT64);
    s.integer = v;
    // The message scale is the negated Decimal scale: 12.34, 1234 units at scale 2, goes out as
    // 1234 at scale -2.
    s.scale = -scale;
    return s;
}

Slot fixed(unsigned type, unsigned length)
{
    Slot s;
    s.type = type;
    s.length = length;
    return s;
}

Slot slotFor(const QVariant& v, unsigned describedType, int describedSubType, const QString& name)
{
    const int id = v.typeId();
    // Blob columns go by the described type: a QByteArray goes in unchanged, any other value as
    // Windows-1252 text.
    if (describedType == SQL_BLOB) {
        Slot s = fixed(SQL_BLOB, sizeof(ISC_QUAD));
        s.subType = describedSubType;
        s.bytes = id == QMetaType::QByteArray ? v.toByteArray() : toWin1252(v.toString());
        return s;
    }
    switch (id) {
    case QMetaType::QString:
        return text(toWin1252(v.toString()), kCharsetWin1252);
    case QMetaType::QByteArray:
        // Byte arrays travel with the octets character set instead, so no text conversion applies
        // to them.
        return text(v.toByteArray(), kCharsetOctets);
    case QMetaType::Bool:
        if (describedType == SQL_BOOLEAN) {
            Slot s = fixed(SQL_BOOLEAN, 1);
            s.integer = v.toBool() ? 1 : 0;
            return s;
        }
        // Other columns get a bool as the integer 0 or 1.
        return integer(v.toBool() ? 1 : 0);
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        return integer(v.toLongLong());
    case QMetaType::ULong:
    case QMetaType::ULongLong:
        // Unsigned values above the qint64 maximum have no INT64 form and are refused.
        if (v.toULongLong() > quint64(std::numeric_limits<qint64>::max()))
            throw DbError(QStringLiteral("Valor grande demais para o parâmetro \"%1\"").arg(name));
        return integer(qint64(v.toULongLong()));
    case QMetaType::Double:
    case QMetaType::Float: {
        Slot s = fixed(SQL_DOUBLE, sizeof(double));
        s.real = v.toDouble();
        return s;
    }
    case QMetaType::QDate:
        // Date and time slots fix only type and length; store() converts the value itself.
        return fixed(SQL_TYPE_DATE, sizeof(ISC_DATE));
    case QMetaType::QTime:
        return fixed(SQL_TYPE_TIME, sizeof(ISC_TIME));
    case QMetaType::QDateTime:
        return fixed(SQL_TIMESTAMP, sizeof(ISC_TIMESTAMP));
    default:
        break;
    }
    // Decimal's type id is registered at run time, so it cannot be a case label.
    if (id == qMetaTypeId<Decimal>()) {
        const auto d = v.value<Decimal>();
        return integer(d.units(), d.scale());
    }
    // Any other type with a text form goes as Windows-1252 text.
    if (v.canConvert<QString>())
        return text(toWin1252(v.toString()), kCharsetWin1252);
    throw DbError(QStringLiteral("Tipo de valor não aceito no parâmetro \"%1\": %2").arg(name, QString::fromLatin1(v.typeName())));
}

// Counts rise before each call, so failed calls are counted too; the id returned is what the
// message carries.
ISC_QUAD writeBlob(FbStatus& status, IAttachment* attachment, ITransaction* transaction, const QByteArray& bytes)
{
    ISC_QUAD id{};
    FbCallCounts& calls = fbCallCounts();
    ++calls.blobOpen;
    FbRef<IBlob> blob(attachment->createBlob(status.get(), transaction, &id, 0, nullptr));
    for (qsizetype at = 0; at < bytes.size(); at += kMaxSegment) {
        const auto length = unsigned(std::min<qsizetype>(kMaxSegment, bytes.size() - at));
        ++calls.blobSegment;
        blob->putSegment(status.get(), length, bytes.constData() + at);
    }
    ++calls.blobClose;
    blob->close(status.get());
    // A call that throws before this point leaves the blob in the FbRef, which releases it on
    // unwinding.
    blob.forget();
    return id;
}

void store(FbStatus& status, IAttachment* attachment, ITransaction* transaction, const Slot& s, const QVariant& v,
           unsigned char* at)
{
    switch (s.type) {
    case SQL_VARYING: {
        // A 2-byte length, then the bytes: "abc" writes 3, then 'a', 'b', 'c'.
        const auto length = ISC_USHORT(s.bytes.size());
        std::memcpy(at, &length, sizeof length);
        std::memcpy(at + sizeof length, s.bytes.constData(), size_t(s.bytes.size()));
        break;
    }
    case SQL_INT64: {
        const ISC_INT64 value = s.integer;
        std::memcpy(at, &value, sizeof value);
        break;
    }
    case SQL_BOOLEAN:
        *at = s.integer ? FB_TRUE : FB_FALSE;
        break;
    case SQL_DOUBLE:
        std::memcpy(at, &s.real, sizeof s.real);
        break;
    case SQL_TYPE_DATE: {
        const ISC_DATE value = dateToFb(v.toDate());
        std::memcpy(at, &value, sizeof value);
        break;
    }
    case SQL_TYPE_TIME: {
        const ISC_TIME value = timeToFb(v.toTime());
        std::memcpy(at, &value, sizeof value);
        break;
    }
    case SQL_TIMESTAMP: {
        const ISC_TIMESTAMP value = dateTimeToFb(v.toDateTime());
        std::memcpy(at, &value, sizeof value);
        break;
    }
    case SQL_BLOB: {
        // The blob is created now, so it exists in the transaction before the statement runs.
        const ISC_QUAD id = writeBlob(status, attachment, transaction, s.bytes);
        std::memcpy(at, &id, sizeof id);
        break;
    }
    }
}

} // namespace

ParameterMessage::ParameterMessage(FbStatus& status, IAttachment* attachment, ITransaction* transaction,
                                   IMessageMetadata* described, const QStringList& names, const QVariantList& values)
{
    // One value per '?'; names only label error texts and may be shorter.
    const unsigned count = described->getCount(status.get());
    if (count != unsigned(values.size()))
        throw DbError(QStringLiteral("A instrução espera %1 parâmetros e recebeu %2").arg(count).arg(values.size()));

    // The builder starts from the described metadata, so null items keep the described type.
    FbRef<IMetadataBuilder> builder(described->getBuilder(status.get()));
    QList<Slot> prepared(values.size());
    for (unsigned i = 0; i < count; ++i) {
        if (isNull(values[i]))
            continue;   // the described type serves a null
        prepared[i] = slotFor(values[i], described->getType(status.get(), i), described->getSubType(status.get(), i),
                           names.value(i));
        const Slot& s = prepared[i];
        // The odd type code is the nullable form, so every rebuilt item gets a null flag.
        builder->setType(status.get(), i, s.type | 1);
        builder->setLength(status.get(), i, s.length);
        builder->setScale(status.get(), i, s.scale);
        builder->setSubType(status.get(), i, s.subType);
        if (s.type == SQL_VARYING)
            builder->setCharSet(status.get(), i, s.charset);
    }
    // Offsets and message length exist only once all items are set, hence a second loop.
    m_metadata.reset(builder->getMetadata(status.get()));
    // Zero-filled, so unused room in VARYING slots holds no stray bytes.
    m_buffer = QByteArray(qsizetype(m_metadata->getMessageLength(status.get())), '\0');

    for (unsigned i = 0; i < count; ++i) {
        auto* nullFlag = reinterpret_cast<short*>(buffer() + m_metadata->getNullOffset(status.get(), i));
        *nullFlag = isNull(values[i]) ? -1 : 0;
        if (!isNull(values[i]))
            store(status, attachment, transaction, prepared[i], values[i], buffer() + m_metadata->getOffset(status.get(), i));
    }
}
