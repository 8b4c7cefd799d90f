#pragma once
#include "platform/db/DbError.h"

#include <QString>
#include <functional>

// The message of the DbError that `run` throws; empty when it throws none.
inline QString errorOf(const std::function<void()>& run)
{
    try {
        run();
    } catch (const DbError& e) {
        return e.message();
    }
    return QString();
}
