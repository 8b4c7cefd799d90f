#pragma once
#include "platform/db/FbClient.h"

#include <QByteArray>
#include <QStringList>
#include <QVariantList>

// The input message of a prepared statement: one slot per '?', typed after the value bound to it (the engine
// converts to the column's type), so that strings are never cut to the described length and decimals stay exact.
// A null keeps the described type. Values for BLOB parameters are written into new blobs of the transaction.
class ParameterMessage
{
public:
    // `names` name each value for error messages.
    ParameterMessage(FbStatus& status, Firebird::IAttachment* attachment, Firebird::ITransaction* transaction,
                     Firebird::IMessageMetadata* described, const QStringList& names, const QVariantList& values);

    Firebird::IMessageMetadata* metadata() const { return m_metadata.get(); }
    unsigned char* buffer() { return reinterpret_cast<unsigned char*>(m_buffer.data()); }

private:
    FbRef<Firebird::IMessageMetadata> m_metadata;
    QByteArray m_buffer;
};
