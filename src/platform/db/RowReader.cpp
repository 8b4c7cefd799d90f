/*
 * The constructor reads the output metadata once, storing for each column its type, subtype,
 * scale, length, charset and offsets in a Column plus a FieldDef from describe, and allocates a
 * zeroed buffer of the full message length. The caller fetches each row into buffer() and then
 * calls row(), which checks each column's null indicator and decodes the bytes at its offset. Blob
 * columns hold only an id; readBlob opens the blob in the attachment and transaction given at
 * construction and reads it whole, counting each call in fbCallCounts.
 */
#include "platform/db/RowReader.h"

#include "platform/db/DbError.h"
#include "platform/db/Decimal.h"
#include "platform/db/FbCallCounts.h"
#include "platform/db/FbTime.h"
#include "platform/text/Win1252.h"

#include <cstring>

using namespace Firebird;

namespace {

constexpr unsigned kCharsetOctets = 1;
constexpr unsigned kCharsetUnicodeFss = 3;
constexpr unsigned kCharsetUtf8 = 4;

// UNICODE_FSS is decoded the same way as UTF8.
bool isUtf8(unsigned charset)
{
    return charset == kCharsetUtf8 || charset == kCharsetUnicodeFss;
}

QString decodeText(QByteArrayView bytes, unsigned charset)
{
    // Every charset other than those two is decoded as Windows-1252.
    return isUtf8(charset) ? QString::fromUtf8(bytes) : fromWin1252(bytes);
}

template <class T>
T read(const unsigned char* at)
{
    T v;
    // memcpy reads the value from any offset, whatever its alignment in the message buffer.
    std::memcpy(&v, at, sizeof v);
    return v;
}

// Digits a stored integer type can hold; the engine does not send a column's declared precision.
int precisionOf(unsigned type)
{
    // Example: a SQL_LONG column with scale -2 is described as Decimal with precision 9 and scale
    // 2.
    return type == SQL_SHORT ? 4 : type == SQL_LONG ? 9 : 18;
}

FieldDef describe(FbStatus& status, IMessageMetadata* meta, unsigned i, unsigned type, int scale, unsigned charset)
{
    FieldDef f;
    f.name = QString::fromUtf8(meta->getAlias(status.get(), i));
    f.required = !meta->isNullable(status.get(), i);
    // The metadata length is in bytes, not characters.
    const unsigned length = meta->getLength(status.get(), i);
    switch (type) {
    case SQL_TEXT:
    case SQL_VARYING:
        // Text in the octets charset is raw bytes, so it is reported as Blob with its size in
        // bytes.
        if (charset == kCharsetOctets) {
            f.type = FieldType::Blob;
            f.size = int(length);
        } else {
            f.type = FieldType::String;
            // Bytes are divided by the charset's width per character: a UTF8 column of length 40
            // gives size 10, an FSS one of length 30 gives 10.
            f.size = int(length / (charset == kCharsetUtf8 ? 4 : charset == kCharsetUnicodeFss ? 3 : 1));
        }
        break;
    case SQL_SHORT:
    case SQL_LONG:
    case SQL_INT64:
        // A negative scale marks a scaled integer; scale zero maps to LargeInt or Integer by
        // storage width.
        if (scale < 0) {
            f.type = FieldType::Decimal;
            f.precision = precisionOf(type);
            f.scale = -scale;
        } else {
            f.type = type == SQL_INT64 ? FieldType::LargeInt : FieldType::Integer;
        }
        break;
    case SQL_FLOAT:
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
        f.type = FieldType::Float;
        break;
    case SQL_TYPE_DATE:
        f.type = FieldType::Date;
        break;
    case SQL_TYPE_TIME:
        f.type = FieldType::Time;
        break;
    case SQL_TIMESTAMP:
        f.type = FieldType::DateTime;
        break;
    case SQL_BOOLEAN:
        f.type = FieldType::Boolean;
        break;
    case SQL_BLOB:
        // Only the text subtype becomes Memo; every other blob subtype is Blob.
        f.type = meta->getSubType(status.get(), i) == isc_blob_text ? FieldType::Memo : FieldType::Blob;
        break;
    // A column typed as null is described as String; value() reads it as null through its default
    // case.
    case SQL_NULL:
        f.type = FieldType::String;
        break;
    default:
        // The throw happens in the constructor, so a statement whose output has such a column
        // yields no rows at all.
        throw DbError(QStringLiteral("Tipo de coluna não suportado (%1) em \"%2\"").arg(type).arg(f.name));
    }
    return f;
}

} // namespace

RowReader::RowReader(FbStatus& status, IAttachment* attachment, ITransaction* transaction, IMessageMetadata* output)
    : m_status(status), m_attachment(attachment), m_transaction(transaction)
{
    const unsigned count = output->getCount(status.get());
    for (unsigned i = 0; i < count; ++i) {
        // The per-column values are copied once so row() never queries the metadata again.
        Column c{output->getType(status.get(), i), output->getSubType(status.get(), i), output->getScale(status.get(), i),
                 output->getLength(status.get(), i), output->getCharSet(status.get(), i),
                 output->getOffset(status.get(), i), output->getNullOffset(status.get(), i)};
        m_fields.append(describe(status, output, i, c.type, c.scale, c.charset));
        m_columns.append(c);
    }
    // The fetch writes each row into this buffer, at the offsets taken from the same metadata.
    m_buffer = QByteArray(qsizetype(output->getMessageLength(status.get())), '\0');
}

QVector<QVariant> RowReader::row()
{
    QVector<QVariant> values;
    values.reserve(m_columns.size());
    for (const Column& c : m_columns) {
        // The null indicator is a short at nullOffset; when it is nonzero the value bytes are not
        // read.
        const bool null = read<short>(buffer() + c.nullOffset) != 0;
        values.append(null ? QVariant() : value(c, buffer() + c.offset));
    }
    return values;
}

QVariant RowReader::value(const Column& c, const unsigned char* at)
{
    switch (c.type) {
    case SQL_TEXT: {
        // CHAR occupies its full byte length; for UTF-8 that is the bytes of the widest case, so
        // it is decoded whole and then trimmed.
        const QByteArrayView bytes(at, c.length);
        if (c.charset == kCharsetOctets)
            return bytes.toByteArray();
        QString s = decodeText(bytes, c.charset);
        // CHAR values come padded to the column size; the station compares them unpadded.
        qsizetype end = s.size();
        while (end > 0 && s[end - 1] == u' ')
            --end;
        s.truncate(end);
        return s;
    }
    case SQL_VARYING: {
        // VARCHAR data starts with a two-byte length, followed by that many bytes.
        const QByteArrayView bytes(at + sizeof(ISC_USHORT), read<ISC_USHORT>(at));
        if (c.charset == kCharsetOctets)
            return bytes.toByteArray();
        return decodeText(bytes, c.charset);
    }
    case SQL_SHORT:
        // The stored integer and the scale's digit count go to Decimal unchanged: 12345 with scale
        // -2 becomes Decimal(12345, 2), so no binary rounding occurs.
        return c.scale < 0 ? QVariant::fromValue(Decimal(read<ISC_SHORT>(at), -c.scale)) : QVariant(int(read<ISC_SHORT>(at)));
    case SQL_LONG:
        return c.scale < 0 ? QVariant::fromValue(Decimal(read<ISC_LONG>(at), -c.scale)) : QVariant(int(read<ISC_LONG>(at)));
    case SQL_INT64:
        return c.scale < 0 ? QVariant::fromValue(Decimal(read<ISC_INT64>(at), -c.scale))
                           : QVariant(qlonglong(read<ISC_INT64>(at)));
    case SQL_FLOAT:
        return double(read<float>(at));
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
        return read<double>(at);
    case SQL_TYPE_DATE:
        return dateFromFb(read<ISC_DATE>(at));
    case SQL_TYPE_TIME:
        return timeFromFb(read<ISC_TIME>(at));
    case SQL_TIMESTAMP:
        return dateTimeFromFb(read<ISC_TIMESTAMP>(at));
    case SQL_BOOLEAN:
        // Any nonzero byte reads as true.
        return *at != FB_FALSE;
    case SQL_BLOB: {
        // The message holds only the blob id; its content is read now, within the transaction
        // given at construction.
        const QByteArray bytes = readBlob(read<ISC_QUAD>(at));
        if (c.subType == isc_blob_text)
            return decodeText(bytes, c.charset);
        return bytes;
    }
    default:
        return QVariant();
    }
}

QByteArray RowReader::readBlob(ISC_QUAD id)
{
    FbCallCounts& calls = fbCallCounts();
    // Each counter is raised before its call, so it also counts calls that fail.
    ++calls.blobOpen;
    FbRef<IBlob> blob(m_attachment->openBlob(m_status.get(), m_transaction, &id, 0, nullptr));
    QByteArray bytes;
    // getSegment fills at most this buffer per call; longer segments arrive over several calls,
    // and all are appended until NO_DATA.
    char segment[32768];
    for (;;) {
        unsigned length = 0;
        ++calls.blobSegment;
        const int result = blob->getSegment(m_status.get(), sizeof segment, segment, &length);
        if (result == IStatus::RESULT_NO_DATA)
            break;
        bytes.append(segment, length);
    }
    ++calls.blobClose;
    blob->close(m_status.get());
    // close ends the blob, so forget() keeps FbRef from releasing it a second time.
    blob.forget();
    return bytes;
}
