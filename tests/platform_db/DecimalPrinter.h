#pragma once
#include "platform/db/Decimal.h"

#include <ostream>

// Lets test failures show decimals as text.
inline void PrintTo(const Decimal& d, std::ostream* out)
{
    *out << d.toString().toStdString();
}
