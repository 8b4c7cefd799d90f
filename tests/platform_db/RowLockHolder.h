#pragma once
#include <QString>

namespace Firebird {
class IAttachment;
class ITransaction;
}

// Another station in the middle of a change: its own attachment and transaction, which has run `sql` (an update)
// and neither commits nor rolls back until the holder goes away.
class RowLockHolder
{
public:
    RowLockHolder(const QString& database, const QString& sql);
    ~RowLockHolder();
    RowLockHolder(const RowLockHolder&) = delete;
    RowLockHolder& operator=(const RowLockHolder&) = delete;

private:
    void end();   // rolls back and detaches

    Firebird::IAttachment* m_attachment = nullptr;
    Firebird::ITransaction* m_transaction = nullptr;
};
