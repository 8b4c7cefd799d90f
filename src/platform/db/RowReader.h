#pragma once
#include "platform/FieldType.h"
#include "platform/db/FbClient.h"

#include <QByteArray>
#include <QList>
#include <QVariant>
#include <QVector>

// Turns a statement's output message into field definitions and rows of QVariant. Text arrives in the connection's
// Windows-1252 (UTF-8 columns as UTF-8); CHAR values lose their trailing blanks; blobs are read whole, so rows must be
// read before the transaction ends.
class RowReader
{
public:
    RowReader(FbStatus& status, Firebird::IAttachment* attachment, Firebird::ITransaction* transaction,
              Firebird::IMessageMetadata* output);

    const QList<FieldDef>& fields() const { return m_fields; }
    unsigned char* buffer() { return reinterpret_cast<unsigned char*>(m_buffer.data()); }
    QVector<QVariant> row();   // the values the buffer holds now

private:
    struct Column {
        unsigned type;
        int subType;
        int scale;
        unsigned length;
        unsigned charset;
        unsigned offset;
        unsigned nullOffset;
    };

    QVariant value(const Column& c, const unsigned char* at);
    QByteArray readBlob(ISC_QUAD id);

    FbStatus& m_status;
    Firebird::IAttachment* m_attachment;
    Firebird::ITransaction* m_transaction;
    QList<Column> m_columns;
    QList<FieldDef> m_fields;
    QByteArray m_buffer;
};
