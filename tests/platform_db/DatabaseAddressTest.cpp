#include "platform/db/DatabaseAddress.h"

#include <gtest/gtest.h>

namespace {

TEST(DbAddress, TellsServerFormsFromFiles)
{
    struct Case { const char* database; bool server; };
    const Case cases[] = {
        {"/var/lib/firebird/3.0/data/erp.fdb", false},
        {"erp", false},                          // an alias of the local engine
        {"C:\\Dados\\ERP.FDB", false},           // a drive letter
        {"/dados/a:b.fdb", false},
        {"127.0.0.1:/dados/erp.fdb", true},
        {"servidor:C:\\Dados\\ERP.FDB", true},
        {"servidor/3051:/dados/erp.fdb", true},
        {"localhost:erp", true},
        {"inet://servidor/dados/erp.fdb", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.database);
        EXPECT_EQ(isServerDatabase(QString::fromLatin1(c.database)), c.server);
    }
}

} // namespace
