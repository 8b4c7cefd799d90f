/*
 * Tells servers from files by a "://" scheme or a first colon past index one.
 */
#include "platform/db/DatabaseAddress.h"

bool isServerDatabase(const QString& database)
{
    if (database.contains(u"://"))
        return true;
    const qsizetype colon = database.indexOf(u':');
    if (colon < 0 || database.startsWith(u'/'))
        return false;
    return colon > 1;
}
