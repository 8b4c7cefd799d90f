#include "RowLockHolder.h"

#include "platform/db/DatabaseAddress.h"
#include "platform/db/FbClient.h"

#include <stdexcept>

using namespace Firebird;

RowLockHolder::RowLockHolder(const QString& database, const QString& sql)
{
    FbStatus status;
    try {
        FbRef<IXpbBuilder> dpb(fbUtil()->getXpbBuilder(status.get(), IXpbBuilder::DPB, nullptr, 0));
        dpb->insertString(status.get(), isc_dpb_user_name, "SYSDBA");
        dpb->insertString(status.get(), isc_dpb_password, "plumtreex");
        if (!isServerDatabase(database))
            dpb->insertString(status.get(), isc_dpb_config, "Providers = Engine12");
        FbRef<IProvider> provider(fbMaster()->getDispatcher());
        m_attachment = provider->attachDatabase(status.get(), database.toUtf8().constData(),
                                                dpb->getBufferLength(status.get()), dpb->getBuffer(status.get()));
        m_transaction = m_attachment->startTransaction(status.get(), 0, nullptr);
        const QByteArray text = sql.toUtf8();
        m_attachment->execute(status.get(), m_transaction, unsigned(text.size()), text.constData(), 3, nullptr,
                              nullptr, nullptr, nullptr);
    } catch (const FbException& e) {
        const std::string why = fbErrorText(e.getStatus()).toStdString();
        end();
        throw std::runtime_error(why);
    }
}

RowLockHolder::~RowLockHolder()
{
    end();
}

void RowLockHolder::end()
{
    IStatus* raw = fbMaster()->getStatus();
    CheckStatusWrapper status(raw);
    if (m_transaction)
        m_transaction->rollback(&status);
    if (m_attachment)
        m_attachment->detach(&status);
    raw->dispose();
    m_transaction = nullptr;
    m_attachment = nullptr;
}
